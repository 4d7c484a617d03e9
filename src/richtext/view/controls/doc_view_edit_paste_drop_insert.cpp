// What a drop into the editor inserts: one format of the dropped data (the first that can be read, or the one
// the editor's own drag prepared), as one undoable insertion that ends up selected.
#include "richtext/model/document/graphic_formats.h"
#include "richtext/model/draw/graphic.h"
#include "richtext/model/draw/metafile.h"
#include "richtext/model/draw/picture_file.h"
#include "richtext/model/text/item_text.h"
#include "richtext/view/controls/doc_view_edit.h"
#include "richtext/view/controls/doc_view_edit_paste_formats.h"
#include "richtext/view/controls/drag_drop_target.h"
#include "richtext/view/controls/key_event_guard.h"
#include "richtext/view/edit/edit_data.h"

#include <QBuffer>
#include <QMimeData>

#include <memory>
#include <vector>

namespace dv {

namespace {

// The item styles from 0 on are text styles.
bool IsTextStyle(int styleNo)
{
    return styleNo >= 0;
}

} // namespace

// Returns true when the handler or the first format that DropFormat accepts has dealt with the
// drop; on false OleDrop reports that nothing was taken. Without an OnOleDrop handler effect stays
// 0, and OleDrop derives the action from move.
bool TCustomDocViewEdit::DoDrop(const QMimeData &dataObject, bool move, Qt::DropActions possibleEffects, QPoint pt,
                                uint32_t keyState, TDVPasteFormat preferred, TDVOleDropEffects &effect)
{
    if (OnOleDrop) {
        effect = move ? Qt::MoveAction : Qt::CopyAction;
        // Called before the handler, so that what the handler inserts is in the drop's undo group
        // and FinishDrop can select it. If the default goes on, later PrepareDrop calls do nothing
        // and the start position stays the one from here.
        PrepareDrop();
        bool doDefault = true;
        const QPoint point = RootClientPoint(pt);
        OnOleDrop(&GetRootEditor(), &dataObject, ShiftOfKeyState(keyState), point.x(), point.y(),
                  BitsOfEffects(possibleEffects), effect, doDefault);
        if (!doDefault) {
            FinishDrop();
            return true;
        }
    }
    // The caret may be in a table cell, so the style that counts is the innermost editor's.
    const bool unicode = GetInnermostEditor().CurTextStyleIsUnicode();
    for (const TDVPasteFormat format : DropFormatOrder(dataObject, AcceptDragDropFormats, unicode, preferred))
        if (DropFormat(dataObject, format))
            return true;
    return false;
}

// Where reading can fail it comes before PrepareDrop: a format that gives nothing returns false
// without opening an undo group, and DoDrop tries the next one.
bool TCustomDocViewEdit::DropFormat(const QMimeData &dataObject, TDVPasteFormat format)
{
    switch (format) {
    case TDVPasteFormat::DVF:
    case TDVPasteFormat::RTF: {
        std::optional<QByteArray> bytes = TDVDropTarget::GetDataStream(dataObject, OfferedMimeType(dataObject, format));
        if (!bytes)
            return false;
        QBuffer stream(&*bytes);
        stream.open(QIODevice::ReadOnly);
        PrepareDrop();
        format == TDVPasteFormat::DVF ? InsertDVFFromStream(stream) : InsertRTFFromStream(stream);
        break;
    }
    case TDVPasteFormat::Text:
        PrepareDrop();
        InsertPlainText(TDVDropTarget::GetUnicodeString(dataObject));
        break;
    case TDVPasteFormat::UnicodeText:
        PrepareDrop();
        InsertTextW(WideStringToRawUnicode(TDVDropTarget::GetUnicodeString(dataObject)));
        break;
    case TDVPasteFormat::Bitmap: {
        const std::optional<QImage> image = TDVDropTarget::GetBitmap(dataObject);
        if (!image)
            return false;
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->SetImage(*image);
        PrepareDrop();
        InsertPicture(QByteArray(), std::move(bitmap), 0);
        break;
    }
    case TDVPasteFormat::Metafile: {
        std::unique_ptr<TMetafile> metafile = TDVDropTarget::GetMetafile(dataObject);
        if (!metafile)
            return false;
        PrepareDrop();
        InsertPicture(QByteArray(), std::move(metafile), 0);
        break;
    }
    case TDVPasteFormat::URL:
        PrepareDrop();
        InsertDroppedURL(dataObject);
        break;
    case TDVPasteFormat::Files:
        // DropFiles calls PrepareDrop and FinishDrop itself, so this case returns; with a break
        // FinishDrop would run twice.
        return DropFiles(dataObject);
    default:
        return false;
    }
    FinishDrop();
    return true;
}

void TCustomDocViewEdit::InsertDroppedURL(const QMimeData &dataObject)
{
    const QByteArray url = TDVDropTarget::GetAnsiString(dataObject, PasteFormatMimeType(TDVPasteFormat::URL));
    QByteArray title = url;
    if (const std::optional<QByteArray> descriptor =
            TDVDropTarget::GetDataStream(dataObject, PasteFormatMimeType(TDVPasteFormat::FileGroupDescriptor)))
        title = ShortcutTitle(*descriptor).value_or(url);
    if (!OnReadHyperlink) {
        InsertText(url, false);
        return;
    }
    TCustomDocViewEdit &editor = GetInnermostEditor();
    int styleNo = editor.EditData().GetActualCurTextStyleNo();
    TDVTag tag;
    // The style number, tag and title are used below as they stand after the handler. The style is
    // made current first, so that the title is inserted in it.
    OnReadHyperlink(this, url, QByteArray(), 4, styleNo, tag, title);
    editor.EditData().SetCurTextStyleNo(styleNo);
    InsertStringTag(title, tag);
}

bool TCustomDocViewEdit::DropFiles(const QMimeData &dataObject)
{
    const QStringList files = TDVDropTarget::GetFileNames(dataObject);
    if (files.isEmpty())
        return false;
    PrepareDrop();
    int fileAction = 0;
    bool doDefault = true;
    // A handler that clears doDefault reports through fileAction whether it took the files, 0
    // meaning no. With doDefault still true fileAction is ignored and the files inserted here
    // decide.
    if (OnDropFiles)
        OnDropFiles(&GetRootEditor(), files, fileAction, doDefault);
    bool result = fileAction != 0;
    if (doDefault) {
        result = false;
        for (const QString &file : files)
            result = InsertDroppedFile(file) || result;
    }
    FinishDrop();
    return result;
}

bool TCustomDocViewEdit::InsertDroppedFile(const QString &fileName)
{
    bool inserted = false;
    // A file that cannot be read is left out; the other files still go in.
    RunInputHandler(EditData(), [&] {
        // The picture loader is tried first, whatever the file's name; only a file it returns
        // nothing for is sorted by FileKindOfName.
        if (std::unique_ptr<TGraphic> picture = LoadPictureFile(fileName, RTFPNGGraphicClass)) {
            InsertPicture(QByteArray(), std::move(picture), 0);
            inserted = true;
            return;
        }
        switch (FileKindOfName(fileName)) {
        case TDVFileKind::RTF:
            // Set before the read, so a file of a known kind counts as inserted whatever comes of
            // the reading.
            inserted = true;
            InsertRTFFromFile(fileName);
            break;
        case TDVFileKind::DVF:
            inserted = true;
            InsertDVFFromFile(fileName);
            break;
        case TDVFileKind::Text:
            inserted = true;
            InsertTextFromFile(fileName);
            break;
        case TDVFileKind::None:
            break;
        }
    });
    return inserted;
}

// Takes effect once per drop, as OleDrop resets FDropRun at its start. After a move the group is
// already open from deleting the selection, so OpenedByInsertion stays false and OleDrop, not
// FinishDrop, closes it.
void TCustomDocViewEdit::PrepareDrop()
{
    if (FDropRun.Prepared)
        return;
    FDropRun.Prepared = true;
    if (!FDropRun.RedrawOff) {
        BeginDropGroup();
        FDropRun.OpenedByInsertion = true;
    }
    TCustomDocViewEdit &editor = GetInnermostEditor();
    FDropRun.StartItemNo = editor.CaretItemNo();
    FDropRun.StartOffs = editor.CaretOffset();
    FDropRun.CaretAtItemStart =
        FDropRun.StartItemNo >= 0 && FDropRun.StartOffs <= editor.GetItemStartOffset(FDropRun.StartItemNo);
    FDropRun.StartItemIsText = FDropRun.CaretAtItemStart && IsTextStyle(editor.GetItemStyle(FDropRun.StartItemNo));
}

void TCustomDocViewEdit::FinishDrop()
{
    // Content dropped into a table cell went into the history of the cell's editor: it joins the drop's group
    // here, the innermost editor's history first, so that one undo takes the whole drop back (with the deletion
    // a move made outside the cell).
    std::vector<TCustomDocViewEdit *> outerEditors;
    // Collects the editors that have a cell editor open, the outermost first. For a cell inside a
    // cell the list is this editor, then the outer cell's; walked backwards, the outer cell's
    // editor flushes first and this one last.
    for (TCustomDocViewEdit *editor = this; editor->ActiveCellEditor() != nullptr; editor = editor->ActiveCellEditor())
        outerEditors.push_back(editor);
    for (auto editor = outerEditors.rbegin(); editor != outerEditors.rend(); ++editor)
        (*editor)->EditData().FlushCellEditorUndo();
    if (FDropRun.OpenedByInsertion) {
        SetUndoGroupMode(false);
        Change();
    }
    TCustomDocViewEdit &editor = GetInnermostEditor();
    if (FDropRun.StartItemNo >= 0 && FDropRun.StartItemNo < editor.ItemCount()) {
        // The start item may have changed kind: a text item that became another item starts at 0, another item
        // that became text at 1.
        int startOffs = FDropRun.StartOffs;
        // For example, the caret stood at offset 1, the start of a text item, and a picture took
        // that item's number: the selection then begins at 0, before the picture. In reverse,
        // offset 0 at an item that became text turns into 1.
        const bool nowText = IsTextStyle(editor.GetItemStyle(FDropRun.StartItemNo));
        if (FDropRun.CaretAtItemStart && FDropRun.StartItemIsText && !nowText)
            startOffs = 0;
        else if (FDropRun.CaretAtItemStart && !FDropRun.StartItemIsText && nowText && startOffs == 0)
            startOffs = 1;
        editor.SetSelectionBounds(FDropRun.StartItemNo, startOffs, editor.CaretItemNo(), editor.CaretOffset());
    }
    // Redrawing is switched on last, so that the view is painted with the selection already set.
    // Clearing the flag keeps another FinishDrop from closing the group again.
    if (FDropRun.OpenedByInsertion) {
        EndDropRedraw();
        FDropRun.OpenedByInsertion = false;
    }
}

} // namespace dv
