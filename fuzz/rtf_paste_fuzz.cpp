// Pastes arbitrary bytes as RTF into an editor that holds text, at a caret the first byte picks, as Ctrl+V of RTF
// from another program does (clipboard RTF is often cut short or damaged); then undoes and redoes the paste.
// Whatever the bytes, nothing crashes, the document lays out and is written again, undo gives back the text
// before the paste, and redo the text after it.
#include "fuzz_support.h"
#include "plain_text_model.h"
#include "richtext/model/styles/font_infos.h"
#include "richtext/model/styles/para_infos.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/view/controls/doc_view_edit.h"
#include "richtext/view/edit/edit_data.h"

#include <QApplication>
#include <QBuffer>

namespace {

QString PlainText(dv::TDocViewEdit &editor)
{
    return dv_run::TPlainDocument::Read(editor.EditData()).Text;
}

void UndoAll(dv::TDocViewEdit &editor)
{
    while (editor.UndoAction() != 0)
        editor.Undo();
}

void RedoAll(dv::TDocViewEdit &editor)
{
    while (editor.RedoAction() != 0)
        editor.Redo();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static int argc = 1;
    static char name[] = "rtf_paste_fuzz";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication *app = new QApplication(argc, argv);
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    dv::TDVStyle style;
    style.TextStyles().Clear();
    for (const bool unicode : {false, true}) {
        dv::TFontInfo &font = *style.TextStyles().Add();
        font.FontName = QStringLiteral("DejaVu Sans");
        font.Unicode = unicode;
    }
    style.ParaStyles().Clear();
    style.ParaStyles().Add();
    dv::TDocViewEdit editor;
    editor.SetTextMetricsSource(bv::platform::TextMetricsSource::Fixed);
    editor.SetStyle(&style);
    editor.EditData().AddTextItem("Hello world", 0, 0);
    editor.EditData().AddTextItem("second line", 0, 0);
    editor.resize(300, 200);
    editor.show();
    editor.Format();
    const int itemNo = data[0] & 1;
    const int offs = 1 + (data[0] >> 1) % 12;
    editor.SetSelectionBounds(itemNo, offs, itemNo, offs);
    const QString before = PlainText(editor);

    fuzz::TInputDevice rtf(fuzz::Bytes(data + 1, size - 1));
    editor.InsertRTFFromStream(rtf);
    editor.Format();
    const QString pasted = PlainText(editor);
    QBuffer written;
    written.open(QIODevice::WriteOnly);
    fuzz::Check(editor.SaveDVFToStream(written, false));
    fuzz::Check(editor.SaveRTFToStream(written, false));

    UndoAll(editor);
    fuzz::Check(PlainText(editor) == before);
    RedoAll(editor);
    fuzz::Check(PlainText(editor) == pasted);
    return 0;
}
