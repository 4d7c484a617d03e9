/*
 * Translates text in the Symbol font into HTML that shows the same signs in an ordinary font.
 * HTMLSymbolFontText splits the text into codes, from bytes or from UTF-16 units, and joins what
 * SymbolCharacter returns for each. SymbolCharacter deals with the degree sign and the markup
 * characters itself and looks the other codes up in SymbolTable. The table is constant and must
 * stay sorted by code, since it is searched by halves.
 */
#include "richtext/model/writers/html_symbol.h"

#include <QString>

#include <algorithm>
#include <iterator>

namespace dv {

namespace {

struct SymbolEntry
{
    // The character code in the Symbol font, which is the sort key of the table.
    int Code;
    // The entity without its "&" and ";", either a name or a form such as "#977". Text of at most
    // one character is written as it is instead, and then CodePoint is not used.
    const char *Entry;
    // The code point of a symbol written as an entity, for a numeric character reference; 0 for a plain
    // character.
    int CodePoint;
};

// What the Symbol font shows for a code, by code; a code not listed shows its own character. The degree sign
// (code 176) is the one character beyond ASCII and is written by SymbolCharacter.
constexpr SymbolEntry SymbolTable[] = {
    {34, "forall", 8704},   {36, "exist", 8707},   {39, "?", 0},          {64, "cong", 8773},    {65, "Alpha", 913},
    {66, "Beta", 914},      {67, "Chi", 935},      {68, "Delta", 916},    {69, "Epsilon", 917},  {70, "Phi", 934},
    {71, "Gamma", 915},     {72, "Eta", 919},      {73, "Iota", 921},     {74, "#977", 977},     {75, "Kappa", 922},
    {76, "Lambda", 923},    {77, "Mu", 924},       {78, "Nu", 925},       {79, "Omicron", 927},  {80, "Pi", 928},
    {81, "Theta", 920},     {82, "Rho", 929},      {83, "Sigma", 931},    {84, "Tau", 932},      {85, "Upsilon", 933},
    {86, "sigmaf", 962},    {87, "Omega", 937},    {88, "Xi", 926},       {89, "Psi", 936},      {90, "Zeta", 918},
    {92, "there4", 8756},   {94, "perp", 8869},    {96, "-", 0},          {97, "alpha", 945},    {98, "beta", 946},
    {99, "chi", 967},       {100, "delta", 948},   {101, "epsilon", 949}, {102, "#981", 981},    {103, "gamma", 947},
    {104, "eta", 951},      {105, "iota", 953},    {106, "phi", 966},     {107, "kappa", 954},   {108, "lambda", 955},
    {109, "mu", 956},       {110, "nu", 957},      {111, "omicron", 959}, {112, "pi", 960},      {113, "theta", 952},
    {114, "rho", 961},      {115, "sigma", 963},   {116, "tau", 964},     {117, "upsilon", 965}, {118, "#982", 982},
    {119, "omega", 969},    {120, "xi", 958},      {121, "psi", 968},     {122, "zeta", 950},    {161, "#978", 978},
    {162, "prime", 8242},   {163, "le", 8804},     {164, "frasl", 8260},  {165, "infin", 8734},  {166, "fnof", 402},
    {167, "clubs", 9827},   {168, "diams", 9830},  {169, "hearts", 9829}, {170, "spades", 9824}, {171, "harr", 8596},
    {172, "larr", 8592},    {173, "uarr", 8593},   {174, "rarr", 8594},   {175, "darr", 8595},   {176, "", 0},
    {177, "plusmn", 177},   {178, "Prime", 8243},  {179, "ge", 8805},     {180, "times", 215},   {181, "prop", 8733},
    {182, "part", 8706},    {183, "bull", 8226},   {184, "divide", 247},  {185, "ne", 8800},     {186, "equiv", 8801},
    {187, "asymp", 8776},   {188, "hellip", 8230}, {189, "|", 0},         {190, "-", 0},         {191, "crarr", 8629},
    {192, "alefsym", 8501}, {193, "image", 8465},  {194, "real", 8476},   {195, "weierp", 8472}, {196, "otimes", 8855},
    {197, "oplus", 8853},   {198, "empty", 8709},  {199, "cap", 8745},    {200, "cup", 8746},    {201, "sup", 8835},
    {202, "supe", 8839},    {203, "nsub", 8836},   {204, "sub", 8834},    {205, "sube", 8838},   {206, "isin", 8712},
    {207, "notin", 8713},   {208, "ang", 8736},    {209, "nabla", 8711},  {210, "reg", 174},     {211, "copy", 169},
    {212, "trade", 8482},   {213, "prod", 8719},   {214, "radic", 8730},  {215, "sdot", 8901},   {216, "not", 172},
    {217, "and", 8743},     {218, "or", 8744},     {219, "hArr", 8660},   {220, "lArr", 8656},   {221, "uArr", 8657},
    {222, "rArr", 8658},    {223, "dArr", 8659},   {224, "loz", 9674},    {225, "lang", 9001},   {226, "reg", 174},
    {227, "copy", 169},     {228, "trade", 8482},  {229, "sum", 8721},    {230, "/", 0},         {231, "|", 0},
    {232, "\\", 0},         {233, "/", 0},         {234, "|", 0},         {235, "\\", 0},        {236, "/", 0},
    {237, "{", 0},          {238, "\\", 0},        {239, "|", 0},         {240, "euro", 8364},   {241, "rang", 9002},
    {242, "int", 8747},     {243, "#8992", 8992},  {244, "|", 0},         {245, "#8993", 8993},  {246, "\\", 0},
    {247, "|", 0},          {248, "/", 0},         {249, "\\", 0},        {250, "|", 0},         {251, "/", 0},
    {252, "\\", 0},         {253, "}", 0},         {254, "/", 0},
};

QByteArray NumericReference(int codePoint)
{
    return "&#" + QByteArray::number(codePoint) + ';';
}

QByteArray SymbolCharacter(int code, bool utf8, bool xml)
{
    // UTF-16 units can give codes far above a byte; this test also guarantees that the code fits
    // the single byte made from it further down.
    if (code < 32 || code > 254 || (code >= 127 && code <= 160))
        return {};
    // The degree sign must be handled before the search, because its table entry is empty and
    // would give nothing. The numeric reference is plain ASCII and so reads the same in any page
    // encoding based on ASCII.
    if (code == 176 && xml)
        return NumericReference(176);
    if (code == 176)
        return utf8 ? "\xC2\xB0" : "\xB0";
    // Markup characters the table leaves as they are would be read as markup.
    if (code == '&')
        return "&amp;";
    if (code == '<')
        return "&lt;";
    if (code == '>')
        return "&gt;";
    // Finds the first entry whose code is not below the one wanted, which need not be equal: code
    // 35 is not listed and lands on the entry for 36. The comparison after the search tells the
    // two cases apart, and 35 is written as its own character "#".
    const auto found = std::lower_bound(std::begin(SymbolTable), std::end(SymbolTable), code,
                                        [](const SymbolEntry &entry, int value) { return entry.Code < value; });
    if (found == std::end(SymbolTable) || found->Code != code)
        return QByteArray(1, static_cast<char>(code));
    const QByteArray entry = found->Entry;
    // Plain characters have no code point in the table, so they must leave here, before a
    // reference is built: code 96 gives "-".
    if (entry.size() <= 1)
        return entry;
    // Code 97 gives "&#945;" for XML and "&alpha;" otherwise. An entry such as "#977" gives
    // "&#977;" both ways.
    return xml ? NumericReference(found->CodePoint) : '&' + entry + ';';
}

} // namespace

// The result is finished page text: its markup characters are already entities, so escaping it
// again would damage them.
QByteArray HTMLSymbolFontText(const QByteArray &text, bool unicode, bool utf8, bool xml)
{
    QByteArray out;
    if (unicode) {
        // Two bytes make one unit, read in the byte order of the machine; an odd last byte is
        // dropped by the division.
        const QString units(reinterpret_cast<const QChar *>(text.constData()), text.size() / 2);
        for (const QChar unit : units) {
            // Symbol text may be stored in the private range that starts at F000: unit F061
            // becomes 61 hexadecimal, which is 97, and is written as alpha. A higher unit such as
            // FFFF still lies above 254 after the subtraction and gives nothing.
            const int code = unit.unicode() >= 0xF000 ? unit.unicode() - 0xF000 : unit.unicode();
            out += SymbolCharacter(code, utf8, xml);
        }
    } else {
        // The cast to unsigned matters where char is signed: byte B0 would otherwise become -80
        // and be dropped by the range test instead of giving the degree sign.
        for (const char c : text)
            out += SymbolCharacter(static_cast<unsigned char>(c), utf8, xml);
    }
    return out;
}

} // namespace dv
