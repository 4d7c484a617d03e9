#include "richtext/model/writers/html_symbol.h"

#include <QString>

#include <algorithm>
#include <iterator>

namespace dv {

namespace {

struct SymbolEntry
{
    int Code;
    const char *Entry;
};

// What the Symbol font shows for a code, by code; a code not listed shows its own character. The degree sign
// (code 176) is the one character beyond ASCII and is written by SymbolCharacter.
constexpr SymbolEntry SymbolTable[] = {
    {34, "forall"},   {36, "exist"},    {39, "?"},       {64, "cong"},    {65, "Alpha"},   {66, "Beta"},
    {67, "Chi"},      {68, "Delta"},    {69, "Epsilon"}, {70, "Phi"},     {71, "Gamma"},   {72, "Eta"},
    {73, "Iota"},     {74, "#977"},     {75, "Kappa"},   {76, "Lambda"},  {77, "Mu"},      {78, "Nu"},
    {79, "Omicron"},  {80, "Pi"},       {81, "Theta"},   {82, "Rho"},     {83, "Sigma"},   {84, "Tau"},
    {85, "Upsilon"},  {86, "sigmaf"},   {87, "Omega"},   {88, "Xi"},      {89, "Psi"},     {90, "Zeta"},
    {92, "there4"},   {94, "perp"},     {96, "-"},       {97, "alpha"},   {98, "beta"},    {99, "chi"},
    {100, "delta"},   {101, "epsilon"}, {102, "#981"},   {103, "gamma"},  {104, "eta"},    {105, "iota"},
    {106, "phi"},     {107, "kappa"},   {108, "lambda"}, {109, "mu"},     {110, "nu"},     {111, "omicron"},
    {112, "pi"},      {113, "theta"},   {114, "rho"},    {115, "sigma"},  {116, "tau"},    {117, "upsilon"},
    {118, "#982"},    {119, "omega"},   {120, "xi"},     {121, "psi"},    {122, "zeta"},   {161, "#978"},
    {162, "prime"},   {163, "le"},      {164, "frasl"},  {165, "infin"},  {166, "fnof"},   {167, "clubs"},
    {168, "diams"},   {169, "hearts"},  {170, "spades"}, {171, "harr"},   {172, "larr"},   {173, "uarr"},
    {174, "rarr"},    {175, "darr"},    {176, ""},       {177, "plusmn"}, {178, "Prime"},  {179, "ge"},
    {180, "times"},   {181, "prop"},    {182, "part"},   {183, "bull"},   {184, "divide"}, {185, "ne"},
    {186, "equiv"},   {187, "asymp"},   {188, "hellip"}, {189, "|"},      {190, "-"},      {191, "crarr"},
    {192, "alefsym"}, {193, "image"},   {194, "real"},   {195, "weierp"}, {196, "otimes"}, {197, "oplus"},
    {198, "empty"},   {199, "cap"},     {200, "cup"},    {201, "sup"},    {202, "supe"},   {203, "nsub"},
    {204, "sub"},     {205, "sube"},    {206, "isin"},   {207, "notin"},  {208, "ang"},    {209, "nabla"},
    {210, "reg"},     {211, "copy"},    {212, "trade"},  {213, "prod"},   {214, "radic"},  {215, "sdot"},
    {216, "not"},     {217, "and"},     {218, "or"},     {219, "hArr"},   {220, "lArr"},   {221, "uArr"},
    {222, "rArr"},    {223, "dArr"},    {224, "loz"},    {225, "lang"},   {226, "reg"},    {227, "copy"},
    {228, "trade"},   {229, "sum"},     {230, "/"},      {231, "|"},      {232, "\\"},     {233, "/"},
    {234, "|"},       {235, "\\"},      {236, "/"},      {237, "{"},      {238, "\\"},     {239, "|"},
    {240, "euro"},    {241, "rang"},    {242, "int"},    {243, "#8992"},  {244, "|"},      {245, "#8993"},
    {246, "\\"},      {247, "|"},       {248, "/"},      {249, "\\"},     {250, "|"},      {251, "/"},
    {252, "\\"},      {253, "}"},       {254, "/"},
};

QByteArray SymbolCharacter(int code, bool utf8)
{
    if (code < 32 || code > 254 || (code >= 127 && code <= 160))
        return {};
    if (code == 176)
        return utf8 ? "\xC2\xB0" : "\xB0";
    // Markup characters the table leaves as they are would be read as markup.
    if (code == '&')
        return "&amp;";
    if (code == '<')
        return "&lt;";
    if (code == '>')
        return "&gt;";
    const auto found = std::lower_bound(std::begin(SymbolTable), std::end(SymbolTable), code,
                                        [](const SymbolEntry &entry, int value) { return entry.Code < value; });
    if (found == std::end(SymbolTable) || found->Code != code)
        return QByteArray(1, static_cast<char>(code));
    const QByteArray entry = found->Entry;
    return entry.size() > 1 ? '&' + entry + ';' : entry;
}

} // namespace

QByteArray HTMLSymbolFontText(const QByteArray &text, bool unicode, bool utf8)
{
    QByteArray out;
    if (unicode) {
        const QString units(reinterpret_cast<const QChar *>(text.constData()), text.size() / 2);
        for (const QChar unit : units) {
            const int code = unit.unicode() >= 0xF000 ? unit.unicode() - 0xF000 : unit.unicode();
            out += SymbolCharacter(code, utf8);
        }
    } else {
        for (const char c : text)
            out += SymbolCharacter(static_cast<unsigned char>(c), utf8);
    }
    return out;
}

} // namespace dv
