#include "base/code_page.h"

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

namespace bv {

namespace {

// Windows-1252 bytes 0x80..0x9F; the unassigned five map to the C1 control of the same value.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The byte for a UTF-16 unit, or -1 when Windows-1252 lacks it.
int Cp1252Byte(char16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return unit;
    for (int i = 0; i < 32; ++i)
        if (Cp1252High[i] == unit)
            return 0x80 + i;
    return -1;
}

bool IsAnsiCodePage(int codePage)
{
    return codePage == CP_ACP || codePage == CP_WINDOWS_1252;
}

const char *IcuConverterName(int codePage)
{
    switch (codePage) {
    case 437:
        return "ibm-437";
    case 850:
        return "ibm-850";
    case 866:
        return "ibm-866";
    case 874:
        return "windows-874-2000";
    case 932:
        return "windows-31j";
    case 936:
        return "windows-936-2000";
    case 949:
        return "windows-949-2000";
    case 950:
        return "windows-950-2000";
    case 1250:
        return "windows-1250";
    case 1251:
        return "windows-1251";
    case 1252:
        return "windows-1252";
    case 1253:
        return "windows-1253";
    case 1254:
        return "windows-1254";
    case 1255:
        return "windows-1255";
    case 1256:
        return "windows-1256";
    case 1257:
        return "windows-1257";
    case 1258:
        return "windows-1258";
    // Mac code pages: the European ones have converters of their own; the East Asian ones encode as the
    // standard encodings of their scripts.
    case 10000:
        return "macos-0_2-10.2";
    case 10001:
        return "Shift_JIS";
    case 10002:
        return "windows-950-2000";
    case 10003:
        return "EUC-KR";
    case 10006:
        return "macos-6_2-10.4";
    case 10007:
        return "macos-7_3-10.2";
    case 10008:
        return "GB2312";
    case 10029:
        return "macos-29-10.2";
    case 10081:
        return "macos-35-10.2";
    case CP_UTF8:
        return "UTF-8";
    default:
        return nullptr;
    }
}

struct ConverterCloser
{
    void operator()(UConverter *converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

void CheckIcu(UErrorCode error, int codePage, const char *what)
{
    if (U_FAILURE(error))
        throw std::runtime_error(std::string("Code page ") + std::to_string(codePage) + ": " + what + " failed (" +
                                 u_errorName(error) + ")");
}

// ICU counts in 32-bit lengths; the buffers below hold up to three times the input.
void CheckLength(qsizetype length, int codePage)
{
    if (length > std::numeric_limits<int32_t>::max() / 4)
        throw std::invalid_argument("Text too long for code page " + std::to_string(codePage) + " conversion");
}

Converter OpenConverter(int codePage)
{
    const char *name = IcuConverterName(codePage);
    if (!name)
        throw std::invalid_argument("Unsupported code page " + std::to_string(codePage));
    UErrorCode error = U_ZERO_ERROR;
    Converter converter(ucnv_open(name, &error));
    CheckIcu(error, codePage, "opening the converter");
    if (codePage != CP_UTF8) {
        // Windows writes "?" for a character the code page lacks (UTF-8 lacks none but lone surrogates,
        // which keep ICU's U+FFFD as Windows does).
        ucnv_setSubstChars(converter.get(), "?", 1, &error);
        CheckIcu(error, codePage, "setting the substitute character");
    }
    return converter;
}

// Substitutes like ICU's standard callback and remembers that something was substituted.
void U_CALLCONV SubstituteAndMark(const void *context, UConverterFromUnicodeArgs *args, const UChar *units,
                                  int32_t length, UChar32 codePoint, UConverterCallbackReason reason, UErrorCode *error)
{
    if (reason <= UCNV_IRREGULAR)
        *static_cast<bool *>(const_cast<void *>(context)) = true;
    UCNV_FROM_U_CALLBACK_SUBSTITUTE(nullptr, args, units, length, codePoint, reason, error);
}

// Converts one piece of text on an open converter; *lossy is set when something was substituted.
QByteArray Encode(UConverter *converter, int codePage, QStringView text, bool &lossy)
{
    CheckLength(text.size(), codePage);
    UErrorCode error = U_ZERO_ERROR;
    ucnv_setFromUCallBack(converter, SubstituteAndMark, &lossy, nullptr, nullptr, &error);
    CheckIcu(error, codePage, "setting the conversion callback");
    // No supported code page writes more than three bytes per UTF-16 unit.
    QByteArray out(text.size() * 3 + 4, Qt::Uninitialized);
    const int32_t written =
        ucnv_fromUChars(converter, out.data(), static_cast<int32_t>(out.size()),
                        reinterpret_cast<const UChar *>(text.data()), static_cast<int32_t>(text.size()), &error);
    CheckIcu(error, codePage, "conversion from Unicode");
    out.truncate(written);
    return out;
}

void Report(bool *lossy, bool value)
{
    if (lossy)
        *lossy = value;
}

// Length of the first code point of text in UTF-16 units (a surrogate pair counts as one).
qsizetype CodePointLength(QStringView text)
{
    return text.size() >= 2 && text[0].isHighSurrogate() && text[1].isLowSurrogate() ? 2 : 1;
}

} // namespace

QString AnsiToWide(const QByteArray &bytes)
{
    QString result(bytes.size(), Qt::Uninitialized);
    QChar *out = result.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = QChar(byte >= 0x80 && byte < 0xA0 ? Cp1252High[byte - 0x80] : char16_t(byte));
    }
    return result;
}

QByteArray WideToAnsi(const QString &text, bool *lossy)
{
    QByteArray result;
    result.reserve(text.size());
    bool lost = false;
    for (qsizetype i = 0; i < text.size(); i += CodePointLength(QStringView(text).mid(i))) {
        const int byte = Cp1252Byte(text[i].unicode());
        lost |= byte < 0;
        result.append(byte < 0 ? '?' : static_cast<char>(byte));
    }
    Report(lossy, lost);
    return result;
}

bool IsSupportedCodePage(int codePage)
{
    return IsAnsiCodePage(codePage) || IcuConverterName(codePage);
}

bool IsMultiByteCodePage(int codePage)
{
    if (IsAnsiCodePage(codePage) || !IcuConverterName(codePage))
        return false;
    static std::mutex mutex;
    static std::map<int, bool> known;
    const std::lock_guard<std::mutex> lock(mutex);
    const auto found = known.find(codePage);
    if (found != known.end())
        return found->second;
    const bool multiByte = ucnv_getMaxCharSize(OpenConverter(codePage).get()) > 1;
    known.emplace(codePage, multiByte);
    return multiByte;
}

TCodePageText CodePageText(QByteArrayView bytes, int codePage)
{
    TCodePageText d;
    const qsizetype count = bytes.size();
    if (IsAnsiCodePage(codePage)) {
        d.Text = AnsiToWide(bytes.toByteArray());
        d.UnitEnd.resize(count);
        for (qsizetype b = 0; b < count; ++b)
            d.UnitEnd[b] = b + 1;
        return d;
    }
    const Converter converter = OpenConverter(codePage);
    if (count == 0)
        return d;
    CheckLength(count, codePage);
    // One byte never gives more than two UTF-16 units.
    d.Text = QString(count * 2 + 1, Qt::Uninitialized);
    std::vector<int32_t> sources(d.Text.size());
    UChar *const begin = reinterpret_cast<UChar *>(d.Text.data());
    UChar *target = begin;
    const char *source = bytes.data();
    UErrorCode error = U_ZERO_ERROR;
    ucnv_toUnicode(converter.get(), &target, begin + d.Text.size(), &source, bytes.data() + count, sources.data(), true,
                   &error);
    CheckIcu(error, codePage, "conversion to Unicode");
    const qsizetype units = target - begin;
    d.Text.truncate(units);
    // The unit end of the character starting at each byte (0: no character starts there). A unit ICU gives no
    // source for belongs to the character before it.
    std::vector<qsizetype> ends(count, 0);
    qsizetype start = 0;
    for (qsizetype u = 0; u < units; ++u) {
        const qsizetype from = sources[u];
        if (from > start && from < count)
            start = from;
        ends[start] = u + 1;
    }
    // A byte belongs to the last character that starts at or before it; bytes before the first character
    // belong to it.
    d.UnitEnd.resize(count);
    const auto first = std::find_if(ends.begin(), ends.end(), [](qsizetype end) { return end != 0; });
    qsizetype current = first != ends.end() ? *first : 0;
    for (qsizetype b = 0; b < count; ++b) {
        if (ends[b] != 0)
            current = ends[b];
        d.UnitEnd[b] = current;
    }
    if (units == 0 && count > 0) {
        // Nothing read at all: a replacement character for every byte.
        d.Text = QString(count, QChar::ReplacementCharacter);
        for (qsizetype b = 0; b < count; ++b)
            d.UnitEnd[b] = b + 1;
    }
    return d;
}

std::optional<TCodePageText> MultiByteCharacters(QByteArrayView bytes, int codePage)
{
    if (!IsMultiByteCodePage(codePage))
        return std::nullopt;
    return CodePageText(bytes, codePage);
}

bool TCodePageText::IsBoundary(qsizetype position) const
{
    const auto count = static_cast<qsizetype>(UnitEnd.size());
    return position <= 0 || position >= count || UnitEnd[position] != UnitEnd[position - 1];
}

qsizetype TCodePageText::Next(qsizetype position) const
{
    const auto count = static_cast<qsizetype>(UnitEnd.size());
    qsizetype next = std::max<qsizetype>(position, 0) + 1;
    while (next < count && !IsBoundary(next))
        ++next;
    return std::min(next, count);
}

qsizetype TCodePageText::Previous(qsizetype position) const
{
    qsizetype previous = std::min(position, static_cast<qsizetype>(UnitEnd.size())) - 1;
    while (previous > 0 && !IsBoundary(previous))
        --previous;
    return std::max<qsizetype>(previous, 0);
}

QString CodePageToWide(const QByteArray &bytes, int codePage)
{
    if (IsAnsiCodePage(codePage))
        return AnsiToWide(bytes);
    const Converter converter = OpenConverter(codePage);
    CheckLength(bytes.size(), codePage);
    // One byte never gives more than two UTF-16 units.
    QString result(bytes.size() * 2 + 1, Qt::Uninitialized);
    UErrorCode error = U_ZERO_ERROR;
    const int32_t written =
        ucnv_toUChars(converter.get(), reinterpret_cast<UChar *>(result.data()), static_cast<int32_t>(result.size()),
                      bytes.constData(), static_cast<int32_t>(bytes.size()), &error);
    CheckIcu(error, codePage, "conversion to Unicode");
    result.truncate(written);
    return result;
}

QByteArray WideToCodePage(const QString &text, int codePage, bool *lossy)
{
    if (IsAnsiCodePage(codePage))
        return WideToAnsi(text, lossy);
    const Converter converter = OpenConverter(codePage);
    bool lost = false;
    QByteArray result = Encode(converter.get(), codePage, text, lost);
    Report(lossy, lost);
    return result;
}

QByteArray WideToAnsiCut(const QString &text, int maxBytes, bool *lossy)
{
    // One byte per code point: keep the first maxBytes code points.
    qsizetype units = 0;
    for (int kept = 0; kept < maxBytes && units < text.size(); ++kept)
        units += CodePointLength(QStringView(text).mid(units));
    return WideToAnsi(text.left(units), lossy);
}

QByteArray WideToCodePageCut(const QString &text, int codePage, int maxBytes, bool *lossy)
{
    if (IsAnsiCodePage(codePage))
        return WideToAnsiCut(text, maxBytes, lossy);
    const Converter converter = OpenConverter(codePage);
    QByteArray result;
    bool lost = false;
    for (qsizetype i = 0; i < text.size();) {
        const QStringView codePoint = QStringView(text).mid(i, CodePointLength(QStringView(text).mid(i)));
        bool pieceLost = false;
        const QByteArray piece = Encode(converter.get(), codePage, codePoint, pieceLost);
        if (result.size() + piece.size() > maxBytes)
            break;
        result += piece;
        lost |= pieceLost;
        i += codePoint.size();
    }
    Report(lossy, lost);
    return result;
}

namespace {

struct CharsetCodePageEntry
{
    std::uint8_t charset;
    int codePage;
};

// Charsets 77 to 89 are those of text written on the Macintosh, each with the Mac code page of its script.
constexpr CharsetCodePageEntry CharsetCodePages[] = {
    {0, 1252},   {77, 10000}, {78, 10001}, {79, 10003}, {80, 10008}, {81, 10002}, {83, 10005},
    {84, 10004}, {85, 10006}, {86, 10081}, {87, 10021}, {88, 10029}, {89, 10007}, {128, 932},
    {129, 949},  {130, 1361}, {134, 936},  {136, 950},  {161, 1253}, {162, 1254}, {163, 1258},
    {177, 1255}, {178, 1256}, {186, 1257}, {204, 1251}, {222, 874},  {238, 1250}, {255, 1},
};

} // namespace

int CharsetToCodePage(std::uint8_t charset)
{
    for (const CharsetCodePageEntry &entry : CharsetCodePages)
        if (entry.charset == charset)
            return entry.codePage;
    return 0;
}

std::uint8_t CodePageToCharset(int codePage)
{
    for (const CharsetCodePageEntry &entry : CharsetCodePages)
        if (entry.codePage == codePage)
            return entry.charset;
    return 0;
}

} // namespace bv
