/*
 * Turns counters into the number texts of list markers and turns marker characters of symbol fonts
 * into ordinary text. FormatListNumber chooses the numbering by list type and passes roman types
 * on to FormatRomanNumber. FormatMarkerString puts finished argument texts into a format string
 * and raises EConvertError on a bad one. The functions keep no state between calls, so a result
 * depends on the arguments alone.
 */
#include "richtext/model/items/markers/list_numbering.h"

#include "richtext/model/streaming/persistent.h"

#include <utility>

namespace dv {

QByteArray FormatRomanNumber(int number)
{
    // Values descend and the subtractive pairs have entries of their own, so taking the largest
    // fitting value each time gives the usual spelling: 1994 takes 1000, 900, 90 and 4, "MCMXCIV".
    // Reordering the table would break this.
    static const std::pair<int, const char *> Numerals[] = {
        {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
        {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
    if (number < 1)
        return "?";
    QByteArray text;
    for (const auto &[value, numeral] : Numerals)
        while (number >= value) {
            text += numeral;
            number -= value;
        }
    return text;
}

QByteArray FormatListNumber(int number, TDVListType listType)
{
    switch (listType) {
    case dvlstDecimal:
    case dvlstImageListCounter:
        return QByteArray::number(number);
    case dvlstLowerAlpha:
    case dvlstUpperAlpha: {
        const char first = listType == dvlstLowerAlpha ? 'a' : 'A';
        QByteArray text;
        // This base 26 has no zero digit, hence the - 1 before both the remainder and the
        // division. 28 gives 'b' (27 % 26 = 1) and leaves 27 / 26 = 1, which gives 'a': "ab". 26
        // gives 'z' and leaves 0.
        while (number > 0) {
            text.prepend(static_cast<char>(first + (number - 1) % 26));
            number = (number - 1) / 26;
        }
        return text;
    }
    case dvlstLowerRoman:
        return FormatRomanNumber(number).toLower();
    case dvlstUpperRoman:
        return FormatRomanNumber(number);
    default:
        return {};
    }
}

namespace {

[[noreturn]] void RaiseFormatError(const QByteArray &format)
{
    throw EConvertError("Format '" + QString::fromLatin1(format) + "' invalid or incompatible with argument");
}

// Digits at pos as a number; -1 when there are none.
int ReadNumber(const QByteArray &format, qsizetype &pos)
{
    int value = -1;
    while (pos < format.size() && format[pos] >= '0' && format[pos] <= '9') {
        value = (value < 0 ? 0 : value) * 10 + (format[pos] - '0');
        // The limit is tested after each digit, so the next multiplication by 10 cannot overflow
        // an int.
        if (value > 1'000'000)
            RaiseFormatError(format);
        ++pos;
    }
    return value;
}

} // namespace

QByteArray FormatMarkerString(const QByteArray &format, const TDVMarkerArguments &arguments)
{
    QByteArray text;
    // An explicit index also moves this counter, so "%1:s%s" takes arguments 1 and 2.
    int nextArgument = 0;
    for (qsizetype pos = 0; pos < format.size(); ++pos) {
        if (format[pos] != '%') {
            text += format[pos];
            continue;
        }
        ++pos;
        if (pos < format.size() && format[pos] == '%') {
            text += '%';
            continue;
        }
        const qsizetype specStart = pos;
        // The first digits can be an index or a width, and only a colon after them decides.
        // "%2:5s" is argument 2 at width 5; "%5s" goes back and reads the 5 again as the width.
        const int index = ReadNumber(format, pos);
        if (pos < format.size() && format[pos] == ':') {
            // A colon without digits before it selects argument 0.
            nextArgument = std::max(index, 0);
            ++pos;
        } else {
            // No index: the digits are the width.
            pos = specStart;
        }
        const bool leftJustify = pos < format.size() && format[pos] == '-';
        if (leftJustify)
            ++pos;
        const int width = ReadNumber(format, pos);
        int precision = -1;
        if (pos < format.size() && format[pos] == '.') {
            ++pos;
            // A dot without digits counts as precision 0, which cuts the argument to nothing; -1
            // means that no precision was given.
            precision = std::max(ReadNumber(format, pos), 0);
        }
        // A '%' at the very end of the format fails here too, as pos is already past the last
        // character.
        if (pos >= format.size() || (format[pos] != 's' && format[pos] != 'S'))
            RaiseFormatError(format);
        if (nextArgument >= static_cast<int>(arguments.size()))
            RaiseFormatError(format);
        QByteArray argument = arguments[static_cast<size_t>(nextArgument++)];
        if (precision >= 0)
            argument.truncate(precision);
        // Cutting comes before padding: "%-5.2s" turns "abc" into "ab" and three spaces. A missing
        // width is -1 and pads nothing.
        if (width > argument.size())
            argument = leftJustify ? argument.leftJustified(width) : argument.rightJustified(width);
        text += argument;
    }
    return text;
}

char16_t WingdingsToUnicode(uint8_t code)
{
    struct Range
    {
        uint8_t First;
        uint8_t Last;
        char16_t CodePoint;
    };
    static const Range Table[] = {
        {40, 40, 9742},   {69, 69, 9756},   {70, 70, 9758},   {74, 74, 9786},   {82, 82, 9788},   {92, 92, 2384},
        {107, 107, 38},   {108, 108, 9679}, {109, 109, 9675}, {161, 163, 9675}, {166, 166, 9675}, {110, 110, 9632},
        {111, 114, 9633}, {120, 122, 9633}, {127, 127, 9633}, {168, 168, 9633}, {253, 255, 9633}, {115, 116, 9830},
        {119, 119, 9830}, {117, 118, 9670}, {158, 158, 183},  {160, 160, 9642}, {167, 167, 9642}, {164, 165, 9678},
        {183, 194, 9678}, {169, 182, 9733}, {213, 213, 9668}, {215, 215, 9668}, {219, 219, 9668}, {223, 223, 9668},
        {231, 231, 9668}, {239, 239, 9668}, {214, 214, 9658}, {216, 216, 9658}, {220, 220, 9658}, {224, 224, 9658},
        {232, 232, 9658}, {240, 240, 9658}, {217, 217, 9650}, {221, 221, 9650}, {225, 225, 9650}, {233, 233, 9650},
        {241, 241, 9650}, {218, 218, 9660}, {222, 222, 9660}, {226, 226, 9660}, {234, 234, 9660}, {242, 242, 9660},
        {249, 250, 9643}};
    if (code >= 128 && code <= 138)
        return static_cast<char16_t>(code - 80);
    if (code >= 139 && code <= 149)
        return static_cast<char16_t>(code - 91);
    // The ranges do not overlap, so their order has no effect on the result; a new range must keep
    // to that.
    for (const Range &range : Table)
        if (code >= range.First && code <= range.Last)
            return range.CodePoint;
    return 8226;
}

QByteArray SymbolMarkerToText(const QByteArray &text)
{
    QByteArray result = text;
    // One-for-one replacements are made in place here. The arrows follow separately because they
    // lengthen the text.
    for (char &c : result)
        switch (static_cast<uint8_t>(c)) {
        case 0xA7:
        case 0xA8:
        case 0xA9:
        case 0xAA:
        case 0xB7:
        case 0xD7:
        case 0xE0:
            c = '*';
            break;
        default:
            break;
        }
    static const std::pair<char, const char *> Arrows[] = {{'\xDB', "<=>"}, {'\xDC', "<="}, {'\xDE', "=>"},
                                                           {'\xAB', "<->"}, {'\xAC', "<-"}, {'\xAE', "->"}};
    for (const auto &[from, to] : Arrows)
        result.replace(from, to);
    return result;
}

} // namespace dv
