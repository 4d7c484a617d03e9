#include "base/code_page.h"
#include "richtext/model/items/markers/list_numbering.h"
#include "richtext/model/rtf/rtf_reader.h"
#include "richtext/model/styles/font_info_types.h"
#include "richtext/model/text/code_page_conversion.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace dv {

uint8_t TDVRTFReader::Deliver(uint8_t &breakValue, bool syncTables)
{
    if (!FForceFlush && FPendingText.isEmpty() && FPendingTextW.isEmpty()) {
        if (FPosition == rtf_ts_ContinuePara)
            return rtf_ec_OK;
        if (breakValue == 0) {
            breakValue = FPosition;
            return rtf_ec_OK;
        }
    }
    if (syncTables)
        SyncTables(true);
    const auto position = static_cast<TDVRTFPosition>(FPosition);
    try {
        StartParagraphContent();
        if (OnNewUnicodeText && !FPendingTextW.isEmpty())
            OnNewUnicodeText(this, FPendingTextW, position);
        else if (OnNewText)
            OnNewText(this, FPendingText, position);
    } catch (...) {
        return rtf_ec_HandlerException;
    }
    FPendingText.clear();
    FPendingTextW.clear();
    FListText.reset();
    FPosition = rtf_ts_ContinuePara;
    return rtf_ec_OK;
}

uint8_t TDVRTFReader::DeliverPending(bool syncTables)
{
    uint8_t breakValue = 0;
    return Deliver(breakValue, syncTables);
}

uint8_t TDVRTFReader::AddMainChar(uint8_t ch)
{
    const bool isBreak = ch == '\n' || ch == '\r';
    if (ch != 0)
        FFieldShowsNothing = false;
    if (isBreak)
        UpdateMarker();
    SyncTables(true);
    uint8_t result = rtf_ec_OK;
    if (TabsAsSeparateText && ch == '\t') {
        result = DeliverPending(false);
        if (result == rtf_ec_OK) {
            FPendingText.append('\t');
            result = DeliverPending(false);
        }
    } else if (ch == 0 || isBreak) {
        uint8_t breakValue = ch == '\n' ? rtf_ts_NewPara : (ch == '\r' ? rtf_ts_NewLine : rtf_ts_ContinuePara);
        result = Deliver(breakValue, false);
        FPosition = breakValue;
        FBreakSinceCellEnd = isBreak;
    } else if (!FPendingTextW.isEmpty() && ch < 0x80) {
        // ASCII reads the same in every code page: it joins the Unicode run it stands in, so that words written
        // as \uN between blanks and punctuation come back as one run.
        FPendingTextW.append(QChar(ch));
    } else {
        if (!FPendingTextW.isEmpty())
            result = DeliverPending(false);
        FPendingText.append(static_cast<char>(ch));
    }
    if (isBreak && result == rtf_ec_OK)
        UpdateMarker();
    return result;
}

uint8_t TDVRTFReader::AddMainText(const QByteArray &text)
{
    for (const char ch : text) {
        const uint8_t result = AddMainChar(static_cast<uint8_t>(ch));
        if (result != rtf_ec_OK)
            return result;
    }
    return rtf_ec_OK;
}

uint8_t TDVRTFReader::AddFootnoteMark()
{
    // The mark inside a footnote's own text is skipped with the footnote; the marks of the main text number
    // the footnotes in their order.
    if (FState->Destination != rtf_ds_Main)
        return rtf_ec_OK;
    ++FFootnoteCount;
    return AddMainText(QByteArray::number(FFootnoteCount));
}

uint8_t TDVRTFReader::AddPageNumber()
{
    // A header or footer repeats on every page, where one number would be wrong on all pages but one.
    if (FState->Destination != rtf_ds_Main || FState->HFType != rtf_hf_MainText)
        return rtf_ec_OK;
    const int64_t page = std::clamp<int64_t>(int64_t{FState->DocProps.PageNumberStart} + FPageBreaks,
                                             std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    static constexpr TDVListType formats[] = {dvlstDecimal, dvlstUpperRoman, dvlstLowerRoman, dvlstUpperAlpha,
                                              dvlstLowerAlpha};
    const uint8_t formatIndex = FState->SectProps.PageNumberFormat;
    TDVListType format = formatIndex < std::size(formats) ? formats[formatIndex] : dvlstDecimal;
    // Letters and roman numerals count from 1, and roman numerals grow with the number: outside what they
    // are written for the number stays decimal.
    if (page < 1 || (page > 3999 && (format == dvlstUpperRoman || format == dvlstLowerRoman)))
        format = dvlstDecimal;
    return AddMainText(FormatListNumber(static_cast<int>(page), format));
}

uint8_t TDVRTFReader::AddMainWideChar(char16_t ch)
{
    SyncTables(true);
    if (!OnNewUnicodeText)
        return rtf_ec_OK;
    if (!FPendingText.isEmpty()) {
        // ASCII before the character joins its run (see AddMainChar); other 8-bit text is a run of its own.
        if (std::all_of(FPendingText.cbegin(), FPendingText.cend(), [](char c) { return (c & 0x80) == 0; })) {
            FPendingTextW = QString::fromLatin1(FPendingText);
            FPendingText.clear();
        } else if (const uint8_t result = DeliverPending(false); result != rtf_ec_OK) {
            return result;
        }
    }
    if (ch != 0) {
        FPendingTextW.append(QChar(ch));
        FFieldShowsNothing = false;
    }
    return rtf_ec_OK;
}

uint8_t TDVRTFReader::SetHidden(bool hidden)
{
    TDVRTFCharProperties &chars = FState->CharProps;
    if (hidden != chars.Hidden) {
        // A run always carries one hidden state, and the start of hidden text is reported even when
        // the hidden text turns out empty.
        if (hidden) {
            FForceFlush = true;
            if (FPendingText.isEmpty() && FPendingTextW.isEmpty())
                chars.Hidden = true;
        }
        const uint8_t result = DeliverPending(true);
        FForceFlush = false;
        if (result != rtf_ec_OK)
            return result;
    }
    chars.Hidden = hidden;
    return rtf_ec_OK;
}

int32_t TDVRTFReader::TableLevelOf(const TDVRTFParaProperties &para) const
{
    // Some writers give the cells of a row no \intbl: a paragraph after \trowd belongs to the row unless
    // \itap0 says it stands outside any table.
    return para.InTable || FRowDefined ? std::clamp(para.NestingLevel, 0, rtf_MaxTableNesting) : 0;
}

void TDVRTFReader::SyncTables(bool closingAllowed)
{
    const TDVRTFParaProperties &para = FState->ParaProps;
    const int32_t level = TableLevelOf(para);
    while (FTableLevels < level) {
        FireTable(rtf_te_Start);
        ++FTableLevels;
    }
    // Levels that may not be closed now stay open (and counted): a consumer is never told of more table
    // starts than ends it will get, and tables opened later nest no deeper than the paragraph says.
    if (closingAllowed && !para.NoTableEv) {
        while (FTableLevels > level) {
            FireTable(rtf_te_End);
            --FTableLevels;
        }
    }
}

void TDVRTFReader::FireTable(TDVRTFTableEventKind kind)
{
    UpdateMarker();
    if (OnTable)
        OnTable(this, kind);
    // The consumer reads the alignment of the first row at the start of its table; the next table
    // starts without one.
    if (kind == rtf_te_Start)
        RowAlignmentGiven = false;
}

void TDVRTFReader::UpdateMarker()
{
    if (!OnUpdateMarker)
        return;
    FState->ParaProps.UpdateMarker(FState->CharProps);
    OnUpdateMarker(this);
}

bool TDVRTFReader::EndsCellOfOpenTable() const
{
    // Writers that put each cell in a group of its own leave \intbl inside that group: the \cell or \row
    // after it still belongs to the open table, which only text outside a table closes.
    return FTableLevels > 0 && TableLevelOf(FState->ParaProps) == 0;
}

uint8_t TDVRTFReader::EndRow(bool nested)
{
    FState->GetRowProps()->Finish();
    if (!EndsCellOfOpenTable())
        SyncTables(true);
    if (!nested)
        FRowDefined = false;
    FireTable(rtf_te_EndRow);
    return rtf_ec_OK;
}

uint8_t TDVRTFReader::EndCell()
{
    const bool syncTables = !EndsCellOfOpenTable();
    if (syncTables)
        SyncTables(true);
    // The cell's end also ends its last paragraph: one that a \par or \line began and left empty is a line
    // of the cell. What follows a nested table up to the cell's end is the end mark its writer had to put
    // there, not a paragraph, unless our own writer marked it as one (\docviewcellpar).
    uint8_t breakValue = FBreakSinceCellEnd ? rtf_ts_NewPara : 0;
    FBreakSinceCellEnd = false;
    const uint8_t result = Deliver(breakValue, syncTables);
    if (result != rtf_ec_OK)
        return result;
    FPosition = rtf_ts_NewPara;
    FireTable(rtf_te_EndCell);
    return rtf_ec_OK;
}

void TDVRTFReader::StartParagraphContent()
{
    FState->ParaProps.Finish();
    if (FPosition != rtf_ts_NewPara || !FState->ParaProps.PageBreakBefore)
        return;
    if (FState->HFType == rtf_hf_MainText)
        ++FPageBreaks;
    if (OnRequiredPageBreak)
        OnRequiredPageBreak(this);
}

uint8_t TDVRTFReader::PageBreak()
{
    if (FState->HFType == rtf_hf_MainText)
        ++FPageBreaks;
    if (!OnRequiredPageBreak)
        return rtf_ec_OK;
    const uint8_t result = DeliverPending(true);
    if (result != rtf_ec_OK)
        return result;
    OnRequiredPageBreak(this);
    return rtf_ec_OK;
}

namespace {

// The code page as the conversions take it; 0 and unknown pages are tried as the ANSI code page.
int SupportedCodePage(uint32_t codePage)
{
    const auto page = static_cast<int>(codePage);
    return codePage <= 0x7FFFFFFFu && bv::IsSupportedCodePage(page) ? page : -1;
}

} // namespace

const TDVRTFFont *TDVRTFReader::TextFont() const
{
    const int fontIndex = FState->CharProps.FontIndex;
    return fontIndex >= 0 && fontIndex < FFonts.Count() ? FFonts.GetFont(fontIndex) : nullptr;
}

int TDVRTFReader::TextCodePage() const
{
    const TDVRTFFont *font = TextFont();
    if (font != nullptr && font->CodePage != 0)
        return font->CodePage;
    if (font != nullptr && font->Charset != DEFAULT_CHARSET)
        return CharsetCodePage(font->Charset);
    const int page = SupportedCodePage(CurrentCodePage);
    return page >= 0 ? page : EffectiveCodePage(static_cast<int>(DefCodePage & 0x7FFFFFFFu));
}

int TDVRTFReader::TextCharsetCodePage() const
{
    const uint8_t charset = TextCharset();
    return charset == DEFAULT_CHARSET ? EffectiveCodePage(static_cast<int>(DefCodePage & 0x7FFFFFFFu))
                                      : CharsetCodePage(charset);
}

bool TDVRTFReader::TextNeedsDecoding() const
{
    const auto ansi = [](int codePage) { return codePage == bv::CP_ACP ? bv::CP_WINDOWS_1252 : codePage; };
    return ansi(TextCharsetCodePage()) != ansi(TextCodePage());
}

QByteArray TDVRTFReader::RecodeTextForCharset(const QByteArray &text) const
{
    return bv::WideToCodePage(ConvertAnsiToWide(text, static_cast<uint32_t>(TextCodePage())), TextCharsetCodePage());
}

uint8_t TDVRTFReader::TextCharset() const
{
    const TDVRTFFont *font = TextFont();
    if (font != nullptr && font->TextCharset() != DEFAULT_CHARSET)
        return font->TextCharset();
    // Text in no font or in a font without a charset is written in the document's code page.
    const auto ansi = [](uint32_t codePage) { return codePage == 0 ? uint32_t{bv::CP_WINDOWS_1252} : codePage; };
    if (ansi(CurrentCodePage) == ansi(DefCodePage) || CurrentCodePage > 0x7FFFFFFFu)
        return DEFAULT_CHARSET;
    return CharsetOfCodePage(static_cast<int>(CurrentCodePage));
}

QByteArray TDVRTFReader::ConvertWideToAnsi(const QString &text) const
{
    if (text.isEmpty())
        return {};
    const int page = SupportedCodePage(CurrentCodePage);
    QByteArray result;
    if (page >= 0)
        result = bv::WideToCodePage(text, page);
    if (result.isEmpty() && page != bv::CP_ACP)
        result = bv::WideToCodePage(text, bv::CP_ACP);
    if (result.isEmpty())
        result = QByteArray(text.size(), '?');
    return result;
}

QString TDVRTFReader::ConvertAnsiToWide(const QByteArray &text, uint32_t codePage)
{
    if (text.isEmpty())
        return {};
    const int page = SupportedCodePage(codePage);
    QString result;
    if (page >= 0)
        result = bv::CodePageToWide(text, page);
    if (result.isEmpty() && page != bv::CP_ACP)
        result = bv::CodePageToWide(text, bv::CP_ACP);
    if (result.isEmpty())
        result = QString(text.size(), QChar(u'?'));
    return result;
}

QByteArray TDVRTFReader::ExtractFieldArgument(const QByteArray &instruction, int &position)
{
    const int length = static_cast<int>(instruction.size());
    position = length + 1;
    if (length < 2)
        return {};
    // The argument starts at the first character after a blank that is neither a blank nor a backslash,
    // which passes over the field name and its switches.
    int start = 1;
    while (start < length &&
           !(instruction[start - 1] == ' ' && instruction[start] != ' ' && instruction[start] != '\\'))
        ++start;
    if (start >= length)
        return {};
    if (instruction[start] == '"') {
        for (int end = start + 1; end < length; ++end) {
            if (instruction[end] == '"' && (end + 1 == length || instruction[end + 1] == ' ')) {
                position = end + 2;
                return instruction.mid(start + 1, end - start - 1);
            }
        }
        return instruction.mid(start + 1);
    }
    int end = static_cast<int>(instruction.indexOf(' ', start));
    if (end < 0)
        end = length;
    position = end + 1;
    return instruction.mid(start, end - start);
}

} // namespace dv
