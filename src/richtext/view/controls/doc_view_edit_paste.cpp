// Paste and cut: the editor takes one format from the clipboard (DVF, else RTF, else text or a picture) and
// inserts it at the caret.
#include "base/code_page.h"
#include "richtext/model/draw/graphic.h"
#include "richtext/model/draw/metafile.h"
#include "richtext/model/items/dvf_extra_properties.h"
#include "richtext/model/items/kinds/graphic_item_info.h"
#include "richtext/model/text/item_text.h"
#include "richtext/view/controls/doc_view_edit.h"
#include "richtext/view/controls/doc_view_edit_paste_formats.h"
#include "richtext/view/controls/drag_drop_target.h"
#include "richtext/view/controls/key_event_guard.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/rtfimport/rtf_reader_properties.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <memory>

namespace dv {

namespace {

// The clipboard's data; nullptr when the clipboard holds nothing.
const QMimeData *ClipboardData()
{
    return QGuiApplication::clipboard()->mimeData();
}

bool ClipboardHas(TDVPasteFormat format)
{
    const QMimeData *data = ClipboardData();
    return data != nullptr && HasPasteFormat(*data, format);
}

// The clipboard's plain text up to the first zero character.
QString ClipboardText()
{
    const QMimeData *data = ClipboardData();
    return data != nullptr ? TDVDropTarget::GetUnicodeString(*data) : QString();
}

// Clears the RTF import's folder of linked files when the insertion is over, also after an error.
class TBasePathScope
{
public:
    TBasePathScope(TDVRTFReaderProperties &properties, const QString &basePath) : FProperties(properties)
    {
        FProperties.BasePath = basePath;
    }
    // The path is cleared, not restored: a BasePath set before the paste is gone afterwards.
    ~TBasePathScope() { FProperties.BasePath.clear(); }
    TBasePathScope(const TBasePathScope &) = delete;
    TBasePathScope &operator=(const TBasePathScope &) = delete;

private:
    TDVRTFReaderProperties &FProperties;
};

} // namespace

// While a table cell is being edited the call goes to the cell's editor, which tests again, so
// with nested tables it reaches the innermost one. CutToClipboard and the paste methods for a
// single format forward in the same way.
void TCustomDocViewEdit::Paste()
{
    if (TCustomDocViewEdit *cell = ActiveCellEditor()) {
        cell->Paste();
        return;
    }
    if (!BeforeChange(false))
        return;
    bool doDefault = true;
    // The handler gets the root editor as sender, even for a paste into a cell, and clears
    // doDefault to stop the built-in paste.
    if (OnPaste)
        OnPaste(&GetRootEditor(), doDefault);
    if (!doDefault)
        return;
    RunInputHandler(EditData(), [this] {
        // Read only now, so that clipboard contents changed by the OnPaste handler are the ones
        // pasted.
        const QMimeData *data = ClipboardData();
        if (data == nullptr)
            return;
        switch (ChoosePasteFormat(*data, CurTextStyleIsUnicode())) {
        case TDVPasteFormat::DVF:
            PasteDVF();
            break;
        case TDVPasteFormat::RTF:
            // RTF that is offered but comes back empty falls back to text or a picture. DVF has no
            // second try: a block that cannot be read pastes nothing.
            if (!PasteRTF())
                PasteTextStep();
            break;
        default:
            PasteTextStep();
        }
    });
}

// Second choice, limited to text and pictures, used when the first choice was neither DVF nor RTF,
// or was RTF without content. With no suitable format it does nothing.
void TCustomDocViewEdit::PasteTextStep()
{
    const QMimeData *data = ClipboardData();
    if (data == nullptr)
        return;
    switch (ChoosePasteTextFormat(*data, CurTextStyleIsUnicode())) {
    case TDVPasteFormat::UnicodeText:
        PasteTextW();
        break;
    case TDVPasteFormat::Text:
        PasteText();
        break;
    case TDVPasteFormat::Bitmap:
        PasteBitmap(false);
        break;
    case TDVPasteFormat::Metafile:
        PasteMetafile(false);
        break;
    default:
        break;
    }
}

void TCustomDocViewEdit::CutToClipboard()
{
    if (TCustomDocViewEdit *cell = ActiveCellEditor()) {
        cell->CutToClipboard();
        return;
    }
    // The order protects the text: a refused change leaves the clipboard as it was, and the
    // selection is deleted only after CopyDef reported success, so a failed copy loses nothing.
    if (BeforeChange(false) && CopyDef())
        DeleteSelection();
}

// Answers only for what the clipboard offers. BeforeChange is not asked, so true does not promise
// that the editor will accept the change.
bool TCustomDocViewEdit::CanPaste()
{
    if (TCustomDocViewEdit *cell = ActiveCellEditor())
        return cell->CanPaste();
    return ClipboardHas(TDVPasteFormat::Text) || ClipboardHas(TDVPasteFormat::Bitmap) ||
           ClipboardHas(TDVPasteFormat::Metafile) || ClipboardHas(TDVPasteFormat::RTF) ||
           ClipboardHas(TDVPasteFormat::DVF);
}

bool TCustomDocViewEdit::CanPasteDVF()
{
    if (TCustomDocViewEdit *cell = ActiveCellEditor())
        return cell->CanPasteDVF();
    return ClipboardHas(TDVPasteFormat::DVF);
}

bool TCustomDocViewEdit::CanPasteRTF()
{
    if (TCustomDocViewEdit *cell = ActiveCellEditor())
        return cell->CanPasteRTF();
    return ClipboardHas(TDVPasteFormat::RTF);
}

void TCustomDocViewEdit::PasteDVF()
{
    if (TCustomDocViewEdit *cell = ActiveCellEditor()) {
        cell->PasteDVF();
        return;
    }
    const QMimeData *data = ClipboardData();
    if (data == nullptr)
        return;
    // The block's length prefix comes from another program: one that announces more than the block holds
    // gives nothing to insert.
    std::optional<QByteArray> dvf = TDVDropTarget::GetDataStream(*data, PasteFormatMimeType(TDVPasteFormat::DVF));
    if (!dvf)
        return;
    // The buffer reads dvf in place, so dvf has to stay alive and unchanged until the insertion is
    // over.
    QBuffer stream(&*dvf);
    stream.open(QIODevice::ReadOnly);
    InsertDVFFromStream(stream);
}

// The result says whether there was RTF to insert, not whether the import went well: false for no
// data or an empty block, true once InsertRTFFromStream has run.
bool TCustomDocViewEdit::PasteRTF()
{
    if (TCustomDocViewEdit *cell = ActiveCellEditor())
        return cell->PasteRTF();
    const QMimeData *data = ClipboardData();
    if (data == nullptr)
        return false;
    QByteArray rtf = data->data(OfferedMimeType(*data, TDVPasteFormat::RTF));
    if (rtf.isEmpty())
        return false;
    QBuffer stream(&rtf);
    stream.open(QIODevice::ReadOnly);
    // This must be a named object declared before the import, so that the folder stays set while
    // the stream is read. It comes from the HTML on the same clipboard and is empty when there is
    // none.
    const TBasePathScope basePath(GetRTFReadProperties(), GetHTMLSourceBase());
    InsertRTFFromStream(stream);
    return true;
}

void TCustomDocViewEdit::PasteText()
{
    if (TCustomDocViewEdit *cell = ActiveCellEditor()) {
        cell->PasteText();
        return;
    }
    if (BeforeChange(false) && ClipboardHas(TDVPasteFormat::Text))
        InsertPlainText(ClipboardText());
}

void TCustomDocViewEdit::PasteTextW()
{
    if (TCustomDocViewEdit *cell = ActiveCellEditor()) {
        cell->PasteTextW();
        return;
    }
    if (!BeforeChange(false) || !ClipboardHas(TDVPasteFormat::UnicodeText))
        return;
    // The text ends at the first zero character, so a text that begins with one inserts nothing.
    const QString text = ClipboardText();
    if (!text.isEmpty())
        InsertTextW(WideStringToRawUnicode(text));
}

// With textAsName the clipboard's text, converted to ANSI, becomes the picture's name. Paste
// itself passes false.
void TCustomDocViewEdit::PasteBitmap(bool textAsName)
{
    if (TCustomDocViewEdit *cell = ActiveCellEditor()) {
        cell->PasteBitmap(textAsName);
        return;
    }
    if (!BeforeChange(false))
        return;
    const QMimeData *data = ClipboardData();
    const std::optional<QImage> image = data != nullptr ? TDVDropTarget::GetBitmap(*data) : std::nullopt;
    if (!image)
        return;
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetImage(*image);
    const QByteArray name = textAsName ? bv::WideToAnsi(ClipboardText()) : QByteArray();
    InsertPicture(name, std::move(bitmap), 0);
}

void TCustomDocViewEdit::PasteMetafile(bool textAsName)
{
    if (TCustomDocViewEdit *cell = ActiveCellEditor()) {
        cell->PasteMetafile(textAsName);
        return;
    }
    if (!BeforeChange(false))
        return;
    const QMimeData *data = ClipboardData();
    if (data == nullptr)
        return;
    std::unique_ptr<TMetafile> metafile = TDVDropTarget::GetMetafile(*data);
    if (!metafile)
        return;
    const QByteArray name = textAsName ? bv::WideToAnsi(ClipboardText()) : QByteArray();
    // The size is read before the move, because InsertPicture takes over the ownership. Afterwards
    // the plain pointer serves only to recognise the graphic and is not dereferenced.
    const TMetafile *pasted = metafile.get();
    const int width = pasted->Width();
    const int height = pasted->Height();
    InsertPicture(name, std::move(metafile), 0);
    // The picture keeps the metafile's own size, saved with it.
    auto *picture = dynamic_cast<TDVGraphicItemInfo *>(GetCurrentItem());
    // The size is written only if the current item holds this very graphic; otherwise, say when
    // nothing was inserted, an unrelated picture would get it.
    if (picture == nullptr || picture->GetGraphic() != pasted)
        return;
    picture->SetIntProperty(dvepWidth, width);
    picture->SetIntProperty(dvepHeight, height);
}

QString TCustomDocViewEdit::GetHTMLSourceBase()
{
    if (TCustomDocViewEdit *cell = ActiveCellEditor())
        return cell->GetHTMLSourceBase();
    const QMimeData *data = ClipboardData();
    if (data == nullptr || !HasPasteFormat(*data, TDVPasteFormat::HTML))
        return {};
    return HTMLSourceBase(data->data(PasteFormatMimeType(TDVPasteFormat::HTML)));
}

} // namespace dv
