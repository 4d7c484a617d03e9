/*
 * Turns incoming text into items and answers questions about characters, code pages, direction and
 * delimiters in item text. The adding methods meet in AddText, which picks the text form from the
 * resolved style, converts, expands tabs and then adds the item; AddMultilineText cuts text at
 * breaks and feeds the pieces to them. Caret offsets are 1-based, while the TTextSteps helper
 * behind them counts from 0. Most lookups go through the style sheet and have a fallback for a
 * document without one.
 */
#include "richtext/model/document/custom_dv_data.h"

#include "base/code_page.h"
#include "richtext/model/document/document_beep.h"
#include "richtext/model/document/text_helpers.h"
#include "richtext/model/items/item_registry.h"
#include "richtext/model/items/kinds/tab_item_info.h"
#include "richtext/model/items/style_sheet_queries.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/text/caret_clusters.h"
#include "richtext/model/text/code_page_conversion.h"
#include "richtext/model/text/nt_platform.h"

#include <algorithm>
#include <exception>
#include <optional>

namespace dv {

// While this is empty, Beep stays silent.
std::function<void()> DVBeepHook;

namespace {

constexpr int SpacesInTabWithoutStyleSheet = 8;
// The user's default locale and language.
constexpr uint16_t LangUserDefault = 0x0400;

enum class TextForm { ItemForm, SingleByte };

// Where the caret stops in the text of an item, in 0-based positions: a Unicode item's text (seen as UTF-16)
// between its character clusters, 8-bit text of a multi-byte code page (that of the style's charset, as the
// text is measured and drawn) between its characters, any other text after every byte.
class TTextSteps
{
public:
    TTextSteps(const TCustomDVData &document, const QByteArray &text, int itemNo)
    {
        if (document.GetItem(itemNo)->StyleNo < 0)
            return;
        if (IsUnicodeItem(document.GetItemOptions(itemNo))) {
            // Without the NT platform both members stay empty, and a Unicode item is stepped one
            // position at a time.
            if (DVIsNTPlatform)
                FClusters.emplace(RawUnicodeToWideString(text));
            return;
        }
        const TDVStyle *style = document.GetStyle();
        const int styleNo = document.GetItemStyle(itemNo);
        if (style == nullptr || styleNo < 0 || styleNo >= style->TextStyles().Count())
            return;
        FCharacters = bv::MultiByteCharacters(text, CharsetCodePage(style->TextStyles()[styleNo]->Charset));
    }

    bool IsBoundary(qsizetype position) const
    {
        // At most one of the two members is set; with neither, every position is a boundary.
        return FClusters ? FClusters->IsBoundary(position) : !FCharacters || FCharacters->IsBoundary(position);
    }
    qsizetype Next(qsizetype position) const
    {
        return FClusters ? FClusters->Next(position) : FCharacters ? FCharacters->Next(position) : position + 1;
    }
    qsizetype Previous(qsizetype position) const
    {
        return FClusters ? FClusters->Previous(position) : FCharacters ? FCharacters->Previous(position) : position - 1;
    }

private:
    std::optional<TCaretClusters> FClusters;
    std::optional<bv::TCodePageText> FCharacters;
};

// Creates a text item for this document and adds it: the text style of the paragraph the item joins decides
// whether its text is raw Unicode.
void AddText(TCustomDVData &document, const QByteArray &text, int styleNo, const TDVTag &tag, int paraNo, TextForm form,
             bool expandTabs)
{
    // A negative style number becomes the paragraph default, which ResolveStyleNo below turns into
    // a real text style.
    std::unique_ptr<TCustomDVItemInfo> item = CreateItem(styleNo < 0 ? DVStyleNoParaDefault : styleNo, &document);
    item->ParaNo = paraNo;
    item->SetTag(tag);
    const int count = document.GetItemCount();
    // A paraNo of -1 continues the paragraph of the last item, so that paragraph decides the
    // style; in an empty document paragraph 0 is used.
    const int joinedParaNo = paraNo != -1 ? paraNo : count > 0 ? document.GetItemPara(count - 1) : 0;
    const int textStyleNo = document.ResolveStyleNo(item->StyleNo, joinedParaNo);
    const TDVStyleSheetQueries *style = document.GetStyleSheetQueries();
    const bool unicode = style != nullptr && style->TextStyleUnicode(textStyleNo);
    // Only single-byte input is converted; ItemForm text must already be in the form the style
    // asks for. This comes before tab expansion, which treats the text as UTF-16 when the style is
    // Unicode.
    QByteArray itemText = unicode && form == TextForm::SingleByte
                              ? ConvertAnsiToUnicode(document.GetStyleCodePage(textStyleNo), text)
                              : text;
    if (unicode)
        item->ItemOptions |= dvioUnicode;
    if (expandTabs) {
        QByteArray expanded;
        // The false matches the item: without a style sheet it is not marked Unicode, so its tabs
        // are expanded as 8-bit text.
        document.ExpandTabsForStyle(itemText, textStyleNo, expanded, false);
        itemText = expanded;
    }
    document.AddItem(itemText, std::move(item));
}

} // namespace

void TCustomDVData::AddTextTagged(const QByteArray &text, int styleNo, const TDVTag &tag, int paraNo)
{
    AddText(*this, text, styleNo, tag, paraNo, TextForm::ItemForm, true);
}

void TCustomDVData::AddAnsiTextTagged(const QByteArray &text, int styleNo, const TDVTag &tag, int paraNo)
{
    AddText(*this, text, styleNo, tag, paraNo, TextForm::SingleByte, true);
}

void TCustomDVData::AddTextKeepTabs(const QByteArray &text, int styleNo, const TDVTag &tag, int paraNo)
{
    AddText(*this, text, styleNo, tag, paraNo, TextForm::ItemForm, false);
}

void TCustomDVData::AddAnsiTextKeepTabs(const QByteArray &text, int styleNo, const TDVTag &tag, int paraNo)
{
    AddText(*this, text, styleNo, tag, paraNo, TextForm::SingleByte, false);
}

// The first piece goes to firstParaNo, or continues the last paragraph if that is negative, and
// each later paragraph uses paraNo. With tab items on, "a\r\nb\tc" and paragraph numbers 0 and 1
// give "a" in 0, "b" in 1, then a tab and "c" that both carry -1 and so continue the line.
bool TCustomDVData::AddMultilineText(const QByteArray &text, int styleNo, int firstParaNo, int paraNo,
                                     const TDVTag &tag)
{
    const TDVStyleSheetQueries *style = GetStyleSheetQueries();
    const bool tabItems = style != nullptr && style->SpacesInTab() < 1;
    const bool tagsAreStrings = TagsAreStrings();
    bool newPara = firstParaNo >= 0;
    int currentParaNo = firstParaNo;
    bool pageBreak = false;

    const auto flush = [&](qsizetype start, qsizetype end) {
        // An empty piece is dropped unless it opens a paragraph, so the blank line in "a\n\nb"
        // still gets its own empty item.
        if (start == end && !newPara)
            return;
        const int itemParaNo = newPara || pageBreak ? currentParaNo : -1;
        const QByteArray segment = text.mid(start, end - start);
        const TDVTag itemTag = CopyTag(tag, tagsAreStrings);
        if (tabItems)
            AddAnsiTextKeepTabs(segment, styleNo, itemTag, itemParaNo);
        else
            AddAnsiTextTagged(segment, styleNo, itemTag, itemParaNo);
        newPara = false;
        if (pageBreak) {
            // The flag is set on the last item, so the piece after the form feed has to be added
            // first.
            SetPageBreakBefore(GetItemCount() - 1, true);
            pageBreak = false;
        }
    };
    const auto startParagraph = [&] {
        newPara = true;
        currentParaNo = paraNo;
    };

    try {
        qsizetype start = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char ch = text[i];
            if (ch != '\r' && ch != '\n' && ch != '\f' && !(ch == '\t' && tabItems))
                continue;
            flush(start, i);
            if (ch == '\r' || ch == '\n') {
                startParagraph();
                // "\r\n" and "\n\r" each count as one break, while "\n\n" counts as two.
                const char pair = ch == '\r' ? '\n' : '\r';
                if (i + 1 < text.size() && text[i + 1] == pair)
                    ++i;
            } else if (ch == '\f') {
                startParagraph();
                pageBreak = AllowsPageBreaks();
            } else {
                auto tab = std::make_unique<TDVTabItemInfo>(this);
                tab->TextStyleNo = styleNo;
                tab->ParaNo = newPara ? currentParaNo : -1;
                AddItem(QByteArray(), std::move(tab));
                newPara = false;
            }
            start = i + 1;
        }
        flush(start, text.size());
    } catch (const std::exception &) {
        // Items added before the failure stay in the document.
        return false;
    }
    return true;
}

int TCustomDVData::GetNextCharOffset(const QByteArray &text, int itemNo, int offset) const
{
    // At or after the end the step stays on the terminating zero character.
    return static_cast<int>(TTextSteps(*this, text, itemNo).Next(static_cast<qsizetype>(offset) - 1)) + 1;
}

int TCustomDVData::GetPrevCharOffset(const QByteArray &text, int itemNo, int offset) const
{
    return static_cast<int>(TTextSteps(*this, text, itemNo).Previous(static_cast<qsizetype>(offset) - 1)) + 1;
}

// Returns an offset already on a boundary unchanged. Inside a character it moves to that
// character's end or start: for a two-byte character at the beginning of the text, offset 2
// becomes 3 forward and 1 backward.
int TCustomDVData::SnapToCharBoundary(const QByteArray &text, int itemNo, int offset, bool forward) const
{
    const TTextSteps steps(*this, text, itemNo);
    const auto position = static_cast<qsizetype>(offset) - 1;
    if (steps.IsBoundary(position))
        return offset;
    return static_cast<int>(forward ? steps.Next(position) : steps.Previous(position)) + 1;
}

int TCustomDVData::GetStyleCodePage(int styleNo) const
{
    const TDVStyleSheetQueries *style = GetStyleSheetQueries();
    return style != nullptr ? style->TextStyleCodePage(styleNo) : 0;
}

uint32_t TCustomDVData::GetStyleLocale(int styleNo) const
{
    const TDVStyle *style = GetStyle();
    if (style == nullptr || styleNo < 0)
        return LangUserDefault;
    // A charset that yields language 0 falls back to the user's default language.
    const uint16_t language = CharsetToLanguage(style->TextStyles()[styleNo]->Charset);
    return MakeLcid(language != 0 ? language : LangUserDefault, 0);
}

int TCustomDVData::GetDefCodePage() const
{
    // A negative text style number answers the sheet's default code page.
    return GetStyleCodePage(-1);
}

void TCustomDVData::ExpandTabsForStyle(const QByteArray &text, int styleNo, QByteArray &result,
                                       bool unicodeIfNoStyle) const
{
    const TDVStyleSheetQueries *style = GetStyleSheetQueries();
    const int spaces = style != nullptr ? style->SpacesInTab() : SpacesInTabWithoutStyleSheet;
    // The caller's unicodeIfNoStyle counts only without a style sheet; otherwise the text style
    // decides, and text must be in that form.
    const bool unicode = style != nullptr ? style->TextStyleUnicode(styleNo) : unicodeIfNoStyle;
    result = unicode ? ExpandTabsW(text, spaces) : ExpandTabs(text, spaces);
}

// The first specified direction wins: the text style, then the paragraph style, then the document.
// Items with a negative StyleNo have no text style and start at the paragraph.
TDVBiDiMode TCustomDVData::GetItemBiDiMode(int itemNo) const
{
    const TCustomDVItemInfo *item = GetItem(itemNo);
    const TDVStyle *style = GetStyle();
    if (style != nullptr && item->StyleNo >= 0) {
        const TDVBiDiMode mode = style->TextStyles()[ResolveItemStyle(*item)]->BiDiMode;
        if (mode != dvbdUnspecified)
            return mode;
    }
    return GetParaBiDiMode(item->ParaNo);
}

TDVBiDiMode TCustomDVData::GetParaBiDiMode(int paraNo) const
{
    if (const TDVStyle *style = GetStyle()) {
        const TDVBiDiMode mode = style->ParaStyles()[paraNo]->BiDiMode;
        if (mode != dvbdUnspecified)
            return mode;
    }
    return GetBiDiMode();
}

bool TCustomDVData::IsDelimiterA(char ch)
{
    QByteArray delimiters;
    GetDelimiters(delimiters);
    return delimiters.contains(ch);
}

bool TCustomDVData::IsDelimiterW(char16_t ch)
{
    // Delimiters are kept as single bytes, so a unit above 255 cannot be one; lower units are
    // looked up by value, without a code page conversion.
    return ch <= 255 && IsDelimiterA(static_cast<char>(ch));
}

bool TCustomDVData::IsDelimiterAt(const QByteArray &text, int position, uint8_t itemOptions)
{
    // The position is 1-based and counts UTF-16 units in a Unicode item, bytes otherwise.
    // Positions 0 and length + 1 answer false, so a caller may probe just past either end.
    if (position < 1 || position > GetItemTextLength(text, itemOptions))
        return false;
    if (IsUnicodeItem(itemOptions))
        return IsDelimiterW(RawUnicodeUnit(text, position - 1));
    return IsDelimiterA(text[position - 1]);
}

void TCustomDVData::Beep() const
{
    const TDVStyle *style = GetStyle();
    if (style != nullptr && style->UseSound && DVBeepHook)
        DVBeepHook();
}

} // namespace dv
