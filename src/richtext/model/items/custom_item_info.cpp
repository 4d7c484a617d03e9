/*
 * Gives document items their shared state and default behaviour, and text items their few
 * differences. Style numbers, break options, the tag and hint record and the word painters are
 * kept in the base class. Many of its other methods answer for an item that draws nothing, saves
 * nothing and holds no nested document, so a derived class replaces just what it needs. A property
 * line being loaded is split, matched to a known name and handed to the matching setter, which is
 * how a hint comes back. Edits to the text move or drop word painters through one removal helper.
 */
#include "richtext/model/items/custom_item_info.h"

#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/draw/color_mode.h"
#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/draw/draw_line_info.h"
#include "richtext/model/items/dvf_extra_properties.h"
#include "richtext/model/items/store_sub_dv_data.h"
#include "richtext/model/items/style_usage.h"
#include "richtext/model/styles/int_text.h"
#include "richtext/model/styles/style_sheet.h"

namespace dv {

// The root of the class chain has no parent and no constructor function, so unlike the text item
// below it cannot be created from its class info.
const TDVItemClassInfo TCustomDVItemInfo::ClassInfo{"TCustomDVItemInfo", nullptr, nullptr};
const TDVItemClassInfo TDVTextItemInfo::ClassInfo{"TDVTextItemInfo", &TCustomDVItemInfo::ClassInfo,
                                                  &ConstructItem<TDVTextItemInfo>};

TCustomDVItemInfo::TCustomDVItemInfo(TCustomDVData *) {}

TCustomDVItemInfo::~TCustomDVItemInfo() = default;

const TDVTag &TCustomDVItemInfo::Tag() const
{
    // One shared empty tag answers for items without a record, so reading does not allocate. A
    // reference into the record is good only until the record is dropped.
    static const TDVTag none;
    return FTagAndHint ? FTagAndHint->Tag : none;
}

void TCustomDVItemInfo::SetTag(TDVTag tag)
{
    // Storing nothing where nothing is stored must not allocate: a null FTagAndHint marks an item
    // with neither tag nor hint.
    if (!FTagAndHint && tag.Value == 0 && tag.IsNil())
        return;
    if (!FTagAndHint)
        FTagAndHint = std::make_unique<TTagAndHint>();
    FTagAndHint->Tag = std::move(tag);
    DropEmptyTagAndHint();
}

const QByteArray &TCustomDVItemInfo::Hint() const
{
    static const QByteArray none;
    return FTagAndHint ? FTagAndHint->Hint : none;
}

void TCustomDVItemInfo::SetHint(const QByteArray &hint)
{
    if (!FTagAndHint && hint.isEmpty())
        return;
    if (!FTagAndHint)
        FTagAndHint = std::make_unique<TTagAndHint>();
    FTagAndHint->Hint = hint;
    DropEmptyTagAndHint();
}

// Frees the record once both halves are empty; a tag whose Value is zero still counts if it is not
// nil. FTagAndHint must not be null here, so both setters create it first.
void TCustomDVItemInfo::DropEmptyTagAndHint()
{
    const TDVTag &tag = FTagAndHint->Tag;
    if (tag.Value == 0 && tag.IsNil() && FTagAndHint->Hint.isEmpty())
        FTagAndHint.reset();
}

// A continuing item cannot also start a new page or line, so switching this on clears both break
// options. Switching it off clears just its own bit and brings neither break back.
void TCustomDVItemInfo::SetContinuesPara(bool value)
{
    if (value)
        ItemOptions =
            static_cast<uint8_t>((ItemOptions & ~(dvioPageBreakBefore | dvioLineBreakBefore)) | dvioContinuesPara);
    else
        ItemOptions &= static_cast<uint8_t>(~dvioContinuesPara);
}

void TCustomDVItemInfo::SetLineBreakBefore(bool value)
{
    // A full-width item refuses the line break: the request takes the else branch and clears the
    // option instead. A page break already set is left alone, whereas SetPageBreakBefore clears
    // the line break.
    if (value && !GetBoolProperty(dvbpFullWidth))
        ItemOptions = static_cast<uint8_t>((ItemOptions & ~dvioContinuesPara) | dvioLineBreakBefore);
    else
        ItemOptions &= static_cast<uint8_t>(~dvioLineBreakBefore);
}

void TCustomDVItemInfo::SetPageBreakBefore(bool value)
{
    if (value)
        ItemOptions =
            static_cast<uint8_t>((ItemOptions & ~(dvioContinuesPara | dvioLineBreakBefore)) | dvioPageBreakBefore);
    else
        ItemOptions &= static_cast<uint8_t>(~dvioPageBreakBefore);
}

int TCustomDVItemInfo::ResolveStyleNo(const TDVStyle &style) const
{
    if (StyleNo != DVStyleNoParaDefault)
        return StyleNo;
    // The paragraph style supplies the text style, and a negative DefStyleNo falls back to style
    // 0. ParaNo must be a valid index here.
    const int defStyleNo = style.ParaStyles()[ParaNo]->DefStyleNo;
    return defStyleNo < 0 ? 0 : defStyleNo;
}

namespace {

// Removes the painters for which remove answers true, from the last to the first; frees an emptied list.
template <class Remove> void RemovePainters(std::unique_ptr<TDVWordPainterList> &painters, Remove remove)
{
    if (!painters)
        return;
    // Walking backwards keeps the indexes still to be visited valid after a Delete. Each painter
    // is passed to remove exactly once, which matters because some callbacks also move StartOffs.
    for (int i = painters->Count() - 1; i >= 0; --i)
        if (remove(*painters->GetPainter(i)))
            painters->Delete(i);
    if (painters->IsEmpty())
        painters.reset();
}

bool IsWordDelimiter(char16_t ch, TCustomDVData *document)
{
    // Delimiters are compared as single bytes, so a character above 0xFF counts as part of a word,
    // as does any character when there is no document.
    if (document == nullptr || ch > 0xFF)
        return false;
    QByteArray delimiters;
    document->GetDelimiters(delimiters);
    return delimiters.contains(static_cast<char>(ch));
}

} // namespace

void TCustomDVItemInfo::AddMisspelling(int start, int length)
{
    if (!WordPainters)
        WordPainters = std::make_unique<TDVWordPainterList>();
    // Painters are appended without a look for overlaps, so adding the same range twice gives two
    // painters.
    WordPainters->Add(std::make_unique<TDVWordMisspellPainter>(start, length));
}

void TCustomDVItemInfo::ClearMisspellings()
{
    // The flag is cleared even when there are no painters, so the item no longer counts as
    // checked. Painters of other kinds stay.
    ItemState &= static_cast<uint8_t>(~dvisSpellChecked);
    RemovePainters(WordPainters, [](const TDVWordPainter &painter) {
        return dynamic_cast<const TDVWordMisspellPainter *>(&painter) != nullptr;
    });
}

void TCustomDVItemInfo::ClearWordPaintersAfter(int offset)
{
    ItemState &= static_cast<uint8_t>(~dvisSpellChecked);
    if (offset <= 1) {
        WordPainters.reset();
        return;
    }
    // A painter survives if its end does not pass offset. With offset 7, one at 3 with length 4
    // ends at 7 and stays, while one at 5 with length 4 ends at 9 and goes.
    RemovePainters(WordPainters,
                   [offset](const TDVWordPainter &painter) { return offset < painter.StartOffs + painter.Length; });
}

// Adjusts the painters for one inserted character. True means that a delimiter was typed or a
// painter was dropped; false means that painters moved at most.
bool TCustomDVItemInfo::ShiftWordPaintersOnInsert(int offset, char16_t ch, TCustomDVData *document)
{
    const bool delimiter = IsWordDelimiter(ch, document);
    // A letter typed against the edge of a word changes that word, a delimiter does not, so d
    // widens the tests by one for letters. Take a painter at 3 with length 4: a letter at 7 fails
    // 8 <= 7 and meets 3 < 8, so the painter is dropped; a delimiter at 7 meets 7 <= 7 and it
    // stays.
    const int d = delimiter ? 0 : 1;
    bool result = delimiter;
    RemovePainters(WordPainters, [&](TDVWordPainter &painter) {
        if (painter.StartOffs + painter.Length + d <= offset)
            return false;
        if (painter.StartOffs < offset + d) {
            result = true;
            return true;
        }
        // The word lies wholly behind the new character: a delimiter inserted at 3 moves a painter
        // from 3 to 4.
        ++painter.StartOffs;
        return false;
    });
    return result;
}

// True only if a painter was dropped; painters that just moved by count leave it false, as does an
// item without painters.
bool TCustomDVItemInfo::ShiftWordPaintersOnDelete(int offset, int count)
{
    bool result = false;
    RemovePainters(WordPainters, [&](TDVWordPainter &painter) {
        if (painter.StartOffs + painter.Length + 1 <= offset + count - 1)
            return false;
        if (painter.StartOffs > offset + 1) {
            painter.StartOffs -= count;
            return false;
        }
        result = true;
        return true;
    });
    return result;
}

// Searches from the last painter back and writes start and length only on success. The end is
// inclusive: a painter at 3 with length 4 is found for offset 7, where HasWordPainterAt answers
// false.
bool TCustomDVItemInfo::FindWordPainterAt(int offset, int &start, int &length) const
{
    if (!WordPainters)
        return false;
    for (int i = WordPainters->Count() - 1; i >= 0; --i) {
        const TDVWordPainter &painter = *WordPainters->GetPainter(i);
        if (painter.StartOffs <= offset && offset <= painter.StartOffs + painter.Length) {
            start = painter.StartOffs;
            length = painter.Length;
            return true;
        }
    }
    return false;
}

bool TCustomDVItemInfo::HasWordPainterAt(int offset) const
{
    if (!WordPainters)
        return false;
    for (int i = 0; i < WordPainters->Count(); ++i) {
        const TDVWordPainter &painter = *WordPainters->GetPainter(i);
        // The exclusive end limits the match to the painted characters themselves, 3 to 6 for a
        // start of 3 and a length of 4.
        if (painter.StartOffs <= offset && offset < painter.StartOffs + painter.Length)
            return true;
    }
    return false;
}

void TCustomDVItemInfo::ReadDVFExtraProperty(const QByteArray &line)
{
    const qsizetype equals = line.indexOf('=');
    if (equals < 0)
        return;
    // The split is at the first equals sign, so a value may contain more of them: name=a=b gives
    // the value a=b.
    const QByteArray name = line.left(equals);
    const QByteArray value = line.mid(equals + 1);
    // Integer names are tried first, then string names, and the rest goes to the custom setter. A
    // number that cannot be parsed becomes 0. The setters' answers are ignored, so a property the
    // item refuses does not stop the reading.
    if (const int number = FindIntPropertyName(name); number != dvepUnknown)
        SetIntProperty(number, StrToIntDef(QString::fromLatin1(value), 0));
    else if (const int strNumber = FindStrPropertyName(name); strNumber != dvespUnknown)
        SetStringProperty(strNumber, value);
    else
        SetCustomProperty(name, value);
}

void TCustomDVItemInfo::SetAssociatedTextStyleNo(int) {}

bool TCustomDVItemInfo::GetBoolProperty(int code) const
{
    // Codes 1, 2 and 13 on are True for every item unless a class says otherwise.
    return code == dvbpValid || code == dvbpRequiresDVFLines || code >= 13;
}

int TCustomDVItemInfo::GetMinWidth(const TDVDeviceResolution *res, bv::platform::Canvas *, TCustomDVData *) const
{
    constexpr int MinWidth = 20;
    // Without a resolution the width stays at 20 unscaled.
    return res != nullptr ? ScaleXToDevice(MinWidth, *res) : MinWidth;
}

bool TCustomDVItemInfo::GetBoolPropertyEx(int code, const TDVStyle *) const
{
    return code == dvbpPrintToBMP;
}

void TCustomDVItemInfo::PaintFullWidth(int, int, int, bv::platform::Canvas &, int, const TDVStyle *, TCustomDVData *) {}

void TCustomDVItemInfo::Paint(int, int, bv::platform::Canvas &, int, const TDVStyle *, TDVDrawLineInfo &) {}

bool TCustomDVItemInfo::PrintToBitmap(QImage &, bool, TCustomDVData *, TDVColorMode, int, TDVDrawLineInfo *)
{
    return false;
}

void TCustomDVItemInfo::Print(bv::platform::Canvas &, int, int, int, bool, bool, const TDVDeviceResolution &,
                              TDVDrawLineInfo *, int, TDVColorMode, TCustomDVData *)
{
}

int TCustomDVItemInfo::GetImageWidth(const TDVStyle *) const
{
    return 0;
}

int TCustomDVItemInfo::GetImageHeight(const TDVStyle *) const
{
    return 0;
}

std::unique_ptr<TDVDrawLineInfo> TCustomDVItemInfo::CreatePrintingDrawItem(TCustomDVData *, const TDVDeviceResolution &)
{
    return std::make_unique<TDVDrawLineInfo>();
}

void TCustomDVItemInfo::UpdateSize(int, TDVDrawLineInfo &, uint8_t, uint8_t, int &descent, int &shift,
                                   const TDVDeviceResolution *, TCustomDVData *, bv::platform::Canvas *, bool)
{
    // Fixed values, not measured ones; the draw info is left as it was passed in.
    descent = 1;
    shift = 0;
}

void TCustomDVItemInfo::PrintBackground(bv::platform::Canvas &, const bv::platform::TRect &, int, TDVColorMode,
                                        const bv::platform::TRect &)
{
}

void TCustomDVItemInfo::Inserting(TCustomDVData *document, QByteArray &text, bool)
{
    if (document != nullptr)
        document->ItemAction(dviaInserting, this, text, document);
}

void TCustomDVItemInfo::Inserted(TCustomDVData *document, int)
{
    if (document == nullptr)
        return;
    UpdateAnimator(document);
    // The event gets an empty text here, and whatever is put into this local variable is lost on
    // return.
    QByteArray text;
    document->ItemAction(dviaInserted, this, text, document);
}

void TCustomDVItemInfo::GetDVFHeaderExtra(TCustomDVData *, QByteArray &text) const
{
    text.clear();
}

// Must agree with what SaveDVFExtraProperties writes, hence the same test on the hint; a class
// that adds a property has to extend both.
int TCustomDVItemInfo::GetDVFExtraPropertyCount() const
{
    return Hint().isEmpty() ? 0 : 1;
}

void TCustomDVItemInfo::SaveDVFExtraProperties(QIODevice &stream) const
{
    if (!Hint().isEmpty())
        WriteDVFStringProperty(stream, dvespHint, Hint());
}

// Tag, word painters and item state are not taken over. The hint goes through SetHint, so an empty
// source hint also clears the one held here.
void TCustomDVItemInfo::AssignProperties(const TCustomDVItemInfo &source)
{
    StyleNo = source.StyleNo;
    ParaNo = source.ParaNo;
    ItemOptions = source.ItemOptions;
    SetHint(source.Hint());
}

void TCustomDVItemInfo::TakeOverFrom(TCustomDVItemInfo &, TCustomDVData *) {}

TCustomDVData *TCustomDVItemInfo::GetNestedDocumentAt(int, int) const
{
    return nullptr;
}

bool TCustomDVItemInfo::OwnsControl(const QObject *) const
{
    return false;
}

bool TCustomDVItemInfo::OwnsInplaceEditor(const QObject *) const
{
    return false;
}

void TCustomDVItemInfo::SaveHTML(QIODevice &, TCustomDVData *, int, const QByteArray &, TDVHTMLSaveContext &) const {}

void TCustomDVItemInfo::AsText(int, TCustomDVData *, QByteArray &text, bool, bool, int, const QByteArray &) const
{
    text.clear();
}

void TCustomDVItemInfo::SaveHTMLPart(QIODevice &stream, TCustomDVData *document, int itemNo, const QByteArray &itemText,
                                     TDVHTMLSaveContext &context, const TDVNestedRange &) const
{
    // The nested range is dropped, because without a nested document a partial selection can only
    // mean the whole item.
    SaveHTML(stream, document, itemNo, itemText, context);
}

void TCustomDVItemInfo::AsTextPart(int lineWidth, TCustomDVData *document, QByteArray &text, bool unicode,
                                   bool textOnly, int itemNo, const QByteArray &itemText, const TDVNestedRange &) const
{
    AsText(lineWidth, document, text, unicode, textOnly, itemNo, itemText);
}

void TCustomDVItemInfo::UpdatePaletteInfo(TDVPaletteAction, bool, const TDVLogPalette *) {}

// True with the position unmoved: this class takes nothing from the header line.
bool TCustomDVItemInfo::ReadDVFHeaderExtra(const QByteArray &, int &, TCustomDVData *)
{
    return true;
}

// Each line is treated as a name=value property, and the answer is true even for a line that sets
// nothing.
bool TCustomDVItemInfo::ReadDVFLine(const QByteArray &line, TCustomDVData *, int, int, int, QByteArray &, int &, int &)
{
    ReadDVFExtraProperty(line);
    return true;
}

void TCustomDVItemInfo::SaveDVF(QIODevice &, TCustomDVData *, int, int, const QByteArray &, int, bool) const {}

void TCustomDVItemInfo::FillRTFTables(TDVColorList &, TDVIntegerList &, TCustomDVData *) {}

bool TCustomDVItemInfo::SaveRTF(QIODevice &, TCustomDVData &, const QByteArray &, TDVRTFTables &, int) const
{
    return false;
}

bool TCustomDVItemInfo::SaveRTFPart(QIODevice &stream, TCustomDVData &document, const QByteArray &path,
                                    TDVRTFTables &tables, int level, const TDVNestedRange &) const
{
    return SaveRTF(stream, document, path, tables, level);
}

bool TCustomDVItemInfo::MouseDown(int, int, int, int, int, TCustomDVData *)
{
    return false;
}

bool TCustomDVItemInfo::MouseUp(int, int, int, int, int, TCustomDVData *)
{
    return false;
}

// Needs a real document, unlike Inserting and Inserted, which accept null. The painters are
// released after the event, so the item goes to undo without them.
void TCustomDVItemInfo::BeforeMoveToUndo(int itemNo, TCustomDVData *document)
{
    QByteArray text = document->GetItemTextRaw(itemNo);
    document->ItemAction(dviaMovingToUndo, this, text, document);
    WordPainters.reset();
}

void TCustomDVItemInfo::AfterMoveFromUndo(int, TCustomDVData *) {}

void TCustomDVItemInfo::BeforeLoading(TDVLoadingKind) {}

void TCustomDVItemInfo::AfterLoading(TDVLoadingKind) {}

bool TCustomDVItemInfo::ApplyStyleConversionToNested(TCustomDVData *, int, bool, TDVConversionMode)
{
    return false;
}

void TCustomDVItemInfo::ApplyStyleConversion(TCustomDVData *document, int, int userData)
{
    // Reaches nested documents only; the item's own StyleNo stays as it is, and the answer is
    // ignored.
    ApplyStyleConversionToNested(document, userData, false, cmTextConversion);
}

bool TCustomDVItemInfo::MoveCaret(int, int)
{
    return false;
}

void TCustomDVItemInfo::BuildJumps(int, int, int &, TDVList<TDVJumpInfo> &) {}

bool TCustomDVItemInfo::FindFocusableInside(bool, TCustomDVData *&, int &)
{
    return false;
}

TCursor TCustomDVItemInfo::GetJumpCursor(const TDVStyle &style) const
{
    return style.JumpCursor;
}

void TCustomDVItemInfo::Focus() {}

bool TCustomDVItemInfo::EnterFocus(bool)
{
    return false;
}

void TCustomDVItemInfo::LeaveFocus() {}

void TCustomDVItemInfo::Execute(TCustomDVData *) {}

bool TCustomDVItemInfo::FindControl(const QObject *, TCustomDVData *&, int &)
{
    return false;
}

// Marks the style that RenumberStyles rewrites, so the two must cover the same fields. A style
// left unmarked would look unused while the item still refers to it.
void TCustomDVItemInfo::MarkUsedStyles(TDVStyleUsage &usage) const
{
    MarkStyleUsed(usage.ParaStyles, ParaNo);
}

void TCustomDVItemInfo::RenumberStyles(const TDVStyleRenumbering &renumbering)
{
    ParaNo = RenumberedStyle(renumbering.ParaStyles, ParaNo);
}

bool TDVTextItemInfo::GetBoolPropertyEx(int code, const TDVStyle *style) const
{
    const bool hyperlinkQuestion =
        code == dvbpJump || code == dvbpAllowsFocus || code == dvbpHotColdJump || code == dvbpXORFocus;
    // Hyperlink questions depend on the style sheet; without one, or for other codes, the base
    // answer holds.
    if (style == nullptr || !hyperlinkQuestion)
        return TCustomDVItemInfo::GetBoolPropertyEx(code, style);
    // Resolving comes first because StyleNo may be the paragraph-default marker, which is no index
    // into the text styles.
    const int styleNo = ResolveStyleNo(*style);
    if (!style->TextStyles()[styleNo]->Jump)
        return false;
    // Asking the sheet about hovering may raise its event, which is why the question is not const.
    return code != dvbpHotColdJump || const_cast<TDVStyle *>(style)->IsStyleHoverSensitive(styleNo);
}

bool TDVTextItemInfo::ReadDVFHeaderExtra(const QByteArray &line, int &position, TCustomDVData *)
{
    qsizetype at = position;
    while (at < line.size() && line[at] == ' ')
        ++at;
    // Nothing but blanks means there is no hint to read, so the current hint and position both
    // stay unchanged.
    if (at >= line.size() || line[at] == '\r' || line[at] == '\n' || line[at] == '\0')
        return true;
    // The class library's quoted-string extraction: no opening quote gives an empty text, a missing
    // closing quote takes the rest of the line.
    QByteArray hint;
    // A doubled quote stands for one quote inside the text. From position 0, two blanks followed
    // by "a""b" give the hint a"b, and the position ends at 8, just past the closing quote.
    if (line[at] == '"') {
        for (++at; at < line.size(); ++at) {
            if (line[at] != '"') {
                hint.append(line[at]);
            } else if (at + 1 < line.size() && line[at + 1] == '"') {
                hint.append('"');
                ++at;
            } else {
                ++at;
                break;
            }
        }
    }
    // This also runs for unquoted text: the empty result clears an earlier hint, and position
    // stops at that first character.
    SetHint(hint);
    position = static_cast<int>(at);
    return true;
}

void TDVTextItemInfo::MarkUsedStyles(TDVStyleUsage &usage) const
{
    // DVStyleNoParaDefault is a marker, not an index, so it must not reach the usage table.
    if (StyleNo != DVStyleNoParaDefault)
        MarkStyleUsed(usage.TextStyles, StyleNo);
    TCustomDVItemInfo::MarkUsedStyles(usage);
}

void TDVTextItemInfo::RenumberStyles(const TDVStyleRenumbering &renumbering)
{
    // The marker has to survive renumbering, or the item would stop following its paragraph's
    // default style.
    if (StyleNo != DVStyleNoParaDefault)
        StyleNo = RenumberedStyle(renumbering.TextStyles, StyleNo);
    TCustomDVItemInfo::RenumberStyles(renumbering);
}

TCustomDVData *TCustomDVItemInfo::GetNestedDocument(std::unique_ptr<TDVStoreSubDVData> &store, int) const
{
    // Emptying store keeps a caller that reuses it from holding on to what an earlier call left
    // there.
    store.reset();
    return nullptr;
}

bool TCustomDVItemInfo::SetIntProperty(int, int)
{
    return false;
}

bool TCustomDVItemInfo::GetIntProperty(int, int &) const
{
    return false;
}

bool TCustomDVItemInfo::SetStringProperty(int number, const QByteArray &value)
{
    if (number != dvespHint)
        return false;
    SetHint(value);
    return true;
}

// On false value is left untouched, so the answer must be tested before value is used.
bool TCustomDVItemInfo::GetStringProperty(int number, QByteArray &value) const
{
    if (number != dvespHint)
        return false;
    value = Hint();
    return true;
}

bool TCustomDVItemInfo::SetCustomProperty(const QByteArray &, const QByteArray &)
{
    return false;
}

void TCustomDVItemInfo::UpdateAnimator(TCustomDVData *) {}

} // namespace dv
