/*
 * Turns the selection of a formatted document into the clipboard formats that its options ask for.
 * CopySelectionToClipboard goes down to an open in-place editor first, then clears the clipboard,
 * lets the document's copy handler run and gathers everything in one QMimeData that it hands over
 * at the end. The single-format functions only add to the QMimeData they are given and leave the
 * system clipboard alone.
 */
#include "richtext/view/controls/clipboard_copy.h"

#include "base/code_page.h"
#include "platform/clipboard_formats.h"
#include "richtext/model/draw/graphic.h"
#include "richtext/model/dvf/dvf_writer.h"
#include "richtext/model/text/nt_platform.h"
#include "richtext/model/writers/rtf_writer.h"
#include "richtext/view/controls/editor_document.h"
#include "richtext/view/controls/view_options.h"
#include "richtext/view/format/formatted_data.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QtEndian>

#include <cstdint>
#include <exception>
#include <memory>

namespace dv {

namespace {

constexpr TDVOptions AutoCopyOptions =
    dvoAutoCopyText | dvoAutoCopyDVF | dvoAutoCopyUnicodeText | dvoAutoCopyRTF | dvoAutoCopyImage;
constexpr int LengthPrefixSize = 4;

bool HasSelection(TCustomDVFormattedData &document)
{
    return document.SelectionExists(false, true);
}

// A copy of every format of source (what an OnCopy handler put on the clipboard).
std::unique_ptr<QMimeData> CopyOfMimeData(const QMimeData *source)
{
    // The clipboard owns the object it returns and discards it when new data is set, so the
    // formats must be copied out to survive. A null source gives an empty object.
    auto copy = std::make_unique<QMimeData>();
    if (source != nullptr)
        for (const QString &format : source->formats())
            copy->setData(format, source->data(format));
    return copy;
}

} // namespace

QString DVFMimeType()
{
    return bv::platform::ClipboardFormatMimeType(
        bv::platform::RegisterClipboardFormat(QStringLiteral("DocView Format")));
}

QByteArray LengthPrefixedDVF(const std::function<void(QIODevice &)> &writeDVF)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // Reserves room for the length, which is known only after writeDVF has run.
    buffer.write(QByteArray(LengthPrefixSize, '\0'));
    writeDVF(buffer);
    QByteArray data = buffer.data();
    // The length leaves out the prefix itself: 10 bytes of DVF make 14 bytes of data that begin
    // with 0A 00 00 00.
    qToLittleEndian<uint32_t>(static_cast<uint32_t>(data.size() - LengthPrefixSize), data.data());
    return data;
}

void CopyDVF(TCustomDVFormattedData &document, QMimeData &mime, bv::TColor color, const TDVBackground *background)
{
    if (!HasSelection(document))
        return;
    mime.setData(DVFMimeType(), LengthPrefixedDVF([&](QIODevice &stream) {
                     SaveDVF(document, stream, true, nullptr, background, color);
                 }));
}

void CopyText(TCustomDVFormattedData &document, QMimeData &mime)
{
    if (HasSelection(document))
        mime.setText(bv::AnsiToWide(document.GetSelText(false)));
}

void CopyImage(TCustomDVFormattedData &document, QMimeData &mime)
{
    const TGraphic *graphic = document.GetSelectedImage();
    if (graphic == nullptr)
        return;
    try {
        const QImage image = graphic->DrawnImage();
        if (!image.isNull())
            mime.setImageData(image);
    } catch (const std::exception &) {
        // The other formats are still written.
    }
}

QString SelectedTextW(TCustomDVFormattedData &document)
{
    if (!HasSelection(document))
        return {};
    const QByteArray utf16 = document.GetSelText(true);
    // The byte array holds two bytes per UTF-16 unit, so 6 bytes give a length of 3. fromUtf16
    // copies them, so the local array may go away.
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(utf16.constData()), utf16.size() / 2);
}

void CopyTextW(TCustomDVFormattedData &document, QMimeData &mime)
{
    // setText fills the same plain text entry as CopyText does, so the later call wins.
    if (HasSelection(document))
        mime.setText(SelectedTextW(document));
}

void CopyRTF(TCustomDVFormattedData &document, QMimeData &mime, bv::TColor color)
{
    if (!HasSelection(document))
        return;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    SaveRTFToStream(document, buffer, QByteArray(), true, color);
    mime.setData(QStringLiteral("text/rtf"), buffer.data());
}

bool CopySelectionToClipboard(TCustomDVFormattedData &document, bv::TColor color, const TDVBackground *background)
{
    // The recursion repeats this test on the editor's document, so with nested editors the
    // innermost selection is copied.
    if (TCustomDVFormattedData *editorDocument = OpenEditorDocument(document))
        return CopySelectionToClipboard(*editorDocument, bv::clNone, nullptr);
    // Read before DoCopy, so a handler that changes the options does not affect the copy in
    // progress.
    const TDVOptions options = document.GetOptions();
    // Worked out before the selection is looked at, because the caller is told true even when
    // nothing is selected.
    const bool result = (options & AutoCopyOptions) != 0 || document.IsCopyAssigned();
    if (!result || !HasSelection(document))
        return result;
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Clearing must come before DoCopy: whatever is on the clipboard after the handler is taken
    // over into the new data, and older content would be taken along.
    clipboard->clear();
    document.DoCopy();
    std::unique_ptr<QMimeData> mime = CopyOfMimeData(clipboard->mimeData());
    if ((options & dvoAutoCopyDVF) != 0)
        CopyDVF(document, *mime, color, background);
    // Where wide text is the norm, the single-byte text would only be replaced by the wide one.
    if ((options & dvoAutoCopyText) != 0 && !(DVIsNTPlatform && (options & dvoAutoCopyUnicodeText) != 0))
        CopyText(document, *mime);
    if ((options & dvoAutoCopyImage) != 0)
        CopyImage(document, *mime);
    if ((options & dvoAutoCopyUnicodeText) != 0)
        CopyTextW(document, *mime);
    if ((options & dvoAutoCopyRTF) != 0)
        CopyRTF(document, *mime, color);
    // The clipboard takes ownership, hence the release.
    clipboard->setMimeData(mime.release());
    return true;
}

} // namespace dv
