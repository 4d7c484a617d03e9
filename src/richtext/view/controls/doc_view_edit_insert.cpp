/*
 * Inserts text, single items and whole streams at the caret, replacing the selection, with each
 * insertion inside an undo group. The public methods pass the call to an open cell editor first,
 * so the content lands in the innermost document. They then give a callback to one of three
 * runners, for text, items or streams, which prepares the document, calls it and finishes. The
 * text and item runners share StartInserting and EndInserting, which must be paired whenever the
 * first returns true; the stream runner does its own preparation. All three also end the undo
 * group mode when the callback throws, then pass the exception on.
 */
#include "richtext/model/document/text_helpers.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/model/items/item_registry.h"
#include "richtext/model/items/kinds/control_item_info.h"
#include "richtext/model/items/kinds/graphic_item_info.h"
#include "richtext/model/items/kinds/tab_item_info.h"
#include "richtext/model/items/style_sheet_queries.h"
#include "richtext/model/text/code_page_conversion.h"
#include "richtext/model/text/item_text.h"
#include "richtext/view/controls/doc_view_edit.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/rtfimport/rtf_reader_properties.h"

#include <QFile>
#include <QFileInfo>

#include <exception>

namespace dv {

namespace {

// The last result code of an RTF import whose file could not be read.
constexpr uint8_t RTFFileReadError = 8;

// The characters of UTF-16 text that items keep: a byte-order mark and the line and paragraph separators
// become no character.
QString StoredCharacters(QString text)
{
    text.remove(QChar(0xFEFF));
    text.remove(QChar::LineSeparator);
    text.remove(QChar::ParagraphSeparator);
    return text;
}

} // namespace

void TCustomDocViewEdit::InsertText(const QByteArray &text, bool caretBefore)
{
    if (TCustomDocViewEdit *cell = ActiveCellEditor()) {
        cell->InsertText(text, caretBefore);
        return;
    }
    InsertTextRun([&text, caretBefore](TDVEditDVData &data) { data.InsertAnsiText(text, caretBefore); });
}

// Takes raw UTF-16 bytes, and checks their count before the run begins, so a length that is
// rejected by an exception leaves the document and its undo list as they were.
void TCustomDocViewEdit::InsertTextW(const QByteArray &text)
{
    if (TCustomDocViewEdit *cell = ActiveCellEditor()) {
        cell->InsertTextW(text);
        return;
    }
    CheckUnicodeByteLength(text.size());
    InsertTextRun([&text](TDVEditDVData &data) {
        // The current style is adapted inside the run, after StartInserting has agreed: a refused
        // insertion leaves the style alone. Both adjustments come before the insertion because the
        // text is inserted in the current style.
        data.EnsureUnicodeCurStyle();
        data.EnsureCurStyleHolds(StoredCharacters(RawUnicodeToWideString(text)));
        data.InsertUnicodeText(text, false);
    });
}

// Picks the narrowest form that loses nothing: 8-bit text when the current style can hold all the
// characters, raw UTF-16 otherwise. Cyrillic text under a style that holds just Western
// characters, for example, goes through InsertTextW, which changes the style to fit.
void TCustomDocViewEdit::InsertPlainText(const QString &text)
{
    TDVEditDVData &data = EditData();
    if (!data.CurTextStyleHolds(text)) {
        InsertTextW(WideStringToRawUnicode(text));
        return;
    }
    // 8-bit text in the current style's own code page.
    InsertText(
        ConvertUnicodeToAnsi(data.GetStyleCodePage(data.GetActualCurTextStyleNo()), WideStringToRawUnicode(text)),
        false);
}

bool TCustomDocViewEdit::InsertTextFromFile(const QString &fileName)
{
    if (TCustomDocViewEdit *cell = ActiveCellEditor())
        return cell->InsertTextFromFile(fileName);
    bool inserted = false;
    // Two things can fail separately: the run may be refused, in which case the callback is not
    // called and inserted stays false, or the run starts and the file cannot be inserted.
    const bool started = InsertTextRun(
        [&fileName, &inserted](TDVEditDVData &data) { inserted = data.InsertTextFromFile(fileName, false, false); });
    return started && inserted;
}

bool TCustomDocViewEdit::InsertTextRun(const std::function<void(TDVEditDVData &)> &insertion)
{
    TDVEditDVData &data = EditData();
    // While this flag is set, Changed() does not reset CurrentTag, so the tag survives the change
    // reports of the insertion. It is set before StartInserting, which clears it again when it
    // refuses.
    data.State |= dvstInsertingText;
    if (!StartInserting())
        return false;
    const auto finish = [this, &data] {
        data.State &= ~dvstInsertingText;
        EndInserting();
    };
    try {
        insertion(data);
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return true;
}

// Builds a text item in the current text and paragraph styles that carries the given tag. Tabs are
// expanded while the text is still 8-bit, and then the text is converted from the style's code
// page if that style is Unicode. The dvioUnicode option must go with the conversion, since it
// marks which form the item's bytes have.
bool TCustomDocViewEdit::InsertStringTag(const QByteArray &text, const TDVTag &tag)
{
    if (TCustomDocViewEdit *cell = ActiveCellEditor())
        return cell->InsertStringTag(text, tag);
    return InsertItemRun([&text, &tag](TDVEditDVData &data, QByteArray &itemText) {
        std::unique_ptr<TCustomDVItemInfo> item = TextItemClass->Construct(&data);
        item->StyleNo = data.CurTextStyleNo;
        item->ParaNo = data.CurParaStyleNo;
        item->SetTag(tag);
        const TDVStyleSheetQueries *style = data.GetStyleSheetQueries();
        itemText = ExpandTabs(text, style->SpacesInTab());
        const int styleNo = data.ResolveItemStyle(*item);
        if (style->TextStyleUnicode(styleNo)) {
            itemText = ConvertAnsiToUnicode(data.GetStyleCodePage(styleNo), itemText);
            item->ItemOptions |= dvioUnicode;
        }
        return item;
    });
}

bool TCustomDocViewEdit::InsertTab()
{
    if (TCustomDocViewEdit *cell = ActiveCellEditor())
        return cell->InsertTab();
    // The text argument is left untouched, so the tab item is inserted with an empty text.
    return InsertItemRun([](TDVEditDVData &data, QByteArray &) {
        auto tab = std::make_unique<TDVTabItemInfo>(&data);
        tab->TextStyleNo = data.CurTextStyleNo;
        return std::unique_ptr<TCustomDVItemInfo>(std::move(tab));
    });
}

// Takes ownership of the graphic whatever the outcome: if the run is refused, the maker is not
// called and the graphic is destroyed with the parameter.
bool TCustomDocViewEdit::InsertPicture(const QByteArray &name, std::unique_ptr<TGraphic> graphic, uint8_t vAlign)
{
    if (TCustomDocViewEdit *cell = ActiveCellEditor())
        return cell->InsertPicture(name, std::move(graphic), vAlign);
    return InsertItemRun([&name, &graphic, vAlign](TDVEditDVData &data, QByteArray &text) {
        auto item = std::make_unique<TDVGraphicItemInfo>(&data, std::move(graphic), vAlign);
        item->UpdatePaletteInfo(data.GetDoInPaletteMode(), false, data.GetLogPalette());
        text = name;
        return std::unique_ptr<TCustomDVItemInfo>(std::move(item));
    });
}

bool TCustomDocViewEdit::InsertControl(const QByteArray &name, QWidget *control, uint8_t vAlign)
{
    if (TCustomDocViewEdit *cell = ActiveCellEditor())
        return cell->InsertControl(name, control, vAlign);
    // Wrapped before the run, so a control that cannot be wrapped returns false without deleting
    // the selection or opening an undo group.
    std::unique_ptr<TDVItemControl> wrapped = WrapItemControl(control);
    if (wrapped == nullptr)
        return false;
    const bool inserted = InsertItemRun([&name, &wrapped, vAlign](TDVEditDVData &data, QByteArray &text) {
        text = name;
        return std::make_unique<TDVControlItemInfo>(&data, std::move(wrapped), vAlign);
    });
    if (inserted) {
        TDVEditDVData &data = EditData();
        // The item now belongs to the document, so it is found again through its control. This
        // happens after the run has ended and the change was reported; a negative number means the
        // control is not in the document, and no action is sent.
        const int itemNo = data.FindControlItemNo(control);
        if (itemNo >= 0)
            data.DoControlAction(dvcaAfterInsert, itemNo, data.GetItem(itemNo));
    }
    return inserted;
}

bool TCustomDocViewEdit::InsertItem(const QByteArray &text, std::unique_ptr<TCustomDVItemInfo> item)
{
    if (TCustomDocViewEdit *cell = ActiveCellEditor())
        return cell->InsertItem(text, std::move(item));
    // The maker moves the item out and so works once; InsertItemRun calls it at most once.
    return InsertItemRun([&text, &item](TDVEditDVData &, QByteArray &itemText) {
        itemText = text;
        return std::move(item);
    });
}

// The maker runs after StartInserting, so it sees the document with the selection gone and the
// current text style restored; InsertTab and InsertStringTag read CurTextStyleNo at that point. It
// also fills in the text that goes with the item.
bool TCustomDocViewEdit::InsertItemRun(const TDVItemMaker &makeItem)
{
    if (!StartInserting())
        return false;
    TDVEditDVData &data = EditData();
    bool inserted = false;
    try {
        QByteArray text;
        std::unique_ptr<TCustomDVItemInfo> item = makeItem(data, text);
        inserted = data.InsertItemAtCaret(item, text, false, false);
    } catch (...) {
        EndInserting();
        throw;
    }
    EndInserting();
    return inserted;
}

// Returns true with the undo group open and the selection deleted, and the caller must then call
// EndInserting, also on an exception. When it returns false nothing was opened, and EndInserting
// must not be called.
bool TCustomDocViewEdit::StartInserting()
{
    TDVEditDVData &data = EditData();
    const bool deletable = data.SelectionHolder == nullptr && GetInnermostEditor().EditData().CanDeleteSelection();
    if (!deletable)
        data.Beep();
    // BeforeChange beeps itself when it refuses.
    if (!deletable || !BeforeChange(false)) {
        data.State &= ~dvstInsertingText;
        return false;
    }
    data.OpenUndoGroup(dvugInsertion, QString(), true);
    data.SetUndoGroupMode(true);
    // Deleting the selection and deselecting can change the current text style. The number is kept
    // and set again afterwards: if style 3 was current and the caret ends up in text of style 0,
    // the insertion still uses 3.
    const int textStyleNo = data.CurTextStyleNo;
    data.CaptureCurTag();
    data.DeleteSelection();
    data.Deselect(nullptr, false);
    data.SetCurTextStyleNo(textStyleNo);
    return true;
}

void TCustomDocViewEdit::EndInserting()
{
    EditData().SetUndoGroupMode(false);
    // The layout marked what the insertion changed for the next paint. The frame is not marked: its client
    // area is opaque, so that would paint only the border and the scroll bars again, which paint themselves
    // when they change.
    Change();
}

bool TCustomDocViewEdit::InsertDVFFromStream(QIODevice &stream)
{
    if (TCustomDocViewEdit *cell = ActiveCellEditor())
        return cell->InsertDVFFromStream(stream);
    return InsertStreamRun([&stream](TDVEditDVData &data) { return data.InsertDVFAtCaret(stream); });
}

bool TCustomDocViewEdit::InsertRTFFromStream(QIODevice &stream)
{
    if (TCustomDocViewEdit *cell = ActiveCellEditor())
        return cell->InsertRTFFromStream(stream);
    GetRTFReadProperties();
    return InsertStreamRun([&stream](TDVEditDVData &data) { return data.InsertRTFAtCaret(stream); });
}

// Differs from StartInserting in that it neither captures the tag nor restores the current text
// style after deleting the selection. The selection goes before the stream is read, so a result of
// false can still come with a changed document, and Change() is called in that case too.
bool TCustomDocViewEdit::InsertStreamRun(const std::function<bool(TDVEditDVData &)> &insertion)
{
    TDVEditDVData &data = EditData();
    if (!BeforeChange(false))
        return false;
    if (data.SelectionHolder != nullptr || !data.CanDeleteSelection()) {
        data.Beep();
        return false;
    }
    data.OpenUndoGroup(dvugInsertion, QString(), true);
    data.SetUndoGroupMode(true);
    bool inserted = false;
    try {
        data.DeleteSelection();
        inserted = insertion(data);
    } catch (...) {
        data.SetUndoGroupMode(false);
        Change();
        throw;
    }
    data.SetUndoGroupMode(false);
    Change();
    return inserted;
}

bool TCustomDocViewEdit::InsertDVFFromFile(const QString &fileName)
{
    if (TCustomDocViewEdit *cell = ActiveCellEditor())
        return cell->InsertDVFFromFile(fileName);
    // Failures of opening and of reading both end as false. InsertStreamRun has already closed its
    // undo group by the time an exception gets here.
    try {
        QFile file(fileName);
        return file.open(QIODevice::ReadOnly) && InsertDVFFromStream(file);
    } catch (const std::exception &) {
        return false;
    }
}

// Reports failure through LastResult as well as the return value: a file that cannot be opened and
// an import that throws both give RTFFileReadError. An import that simply returns false leaves
// LastResult untouched here.
bool TCustomDocViewEdit::InsertRTFFromFile(const QString &fileName)
{
    if (TCustomDocViewEdit *cell = ActiveCellEditor())
        return cell->InsertRTFFromFile(fileName);
    TDVRTFReaderProperties &properties = GetRTFReadProperties();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        properties.LastResult = RTFFileReadError;
        return false;
    }
    // For /docs/a/letter.rtf this is /docs/a. It has to be set before the import and is cleared
    // afterwards, so that a later import from a plain stream does not work with this file's
    // folder.
    properties.BasePath = QFileInfo(fileName).absolutePath();
    bool inserted = false;
    try {
        inserted = InsertRTFFromStream(file);
    } catch (const std::exception &) {
        properties.LastResult = RTFFileReadError;
    }
    properties.BasePath.clear();
    return inserted;
}

} // namespace dv
