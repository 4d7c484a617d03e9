// Builds a small document with the rich-text library and saves it as RTF, as XHTML and in the library's own
// format (DVF):
//   save-document <folder>     writes note.rtf, note.html and note.dvf into the folder
#include "base/file_error.h"
#include "platform/replacing_file.h"
#include "richtext/model/items/html_save_context.h"
#include "richtext/model/styles/font_infos.h"
#include "richtext/model/styles/para_infos.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/writers/html_css_writer.h"
#include "richtext/view/controls/doc_view.h"
#include "richtext/view/controls/doc_view_data.h"

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <functional>

namespace {

enum TextStyle { Normal, Heading, Bold };
enum ParaStyle { Body, Centred };

// Writes a file through write. The file takes its name only once it is complete, so a failure (a
// full disk) leaves what stood there; false, with the reason on the error output, when it could not
// be written completely.
bool Save(const QDir &folder, const QString &name, const std::function<bool(QIODevice &)> &write)
{
    try {
        bv::platform::TReplacingFile file(folder.filePath(name));
        if (!write(file.Device()))
            return false;
        file.Commit();
        return true;
    } catch (const bv::EFileError &error) {
        std::fprintf(stderr, "save-document: %s\n", error.what());
        return false;
    }
}

} // namespace

int main(int argc, char **argv)
{
    // The document lives in a view control, which needs an application but never shows a window: the offscreen
    // platform lets the program run where there is no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: save-document <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));

    // The style sheet: text styles and paragraph styles, referred to by their numbers.
    dv::TDVStyle style;
    style.TextStyles().Clear();
    style.TextStyles().Add()->FontName = QStringLiteral("DejaVu Sans"); // Normal
    dv::TFontInfo &heading = *style.TextStyles().Add();                 // Heading
    heading.FontName = QStringLiteral("DejaVu Sans");
    heading.Size = 16;
    heading.Style = {dv::fsBold};
    dv::TFontInfo &bold = *style.TextStyles().Add(); // Bold
    bold.FontName = QStringLiteral("DejaVu Sans");
    bold.Style = {dv::fsBold};
    style.ParaStyles().Clear();
    style.ParaStyles().Add()->SpaceAfter = 6;            // Body
    style.ParaStyles().Add()->Alignment = dv::dvaCenter; // Centred

    // The document: a paragraph starts with the paragraph style's number; -1 continues the paragraph.
    dv::TDocView view;
    view.SetStyle(&style);
    dv::TDocViewDVData &document = view.DVData();
    document.AddTextItem("Moving house", Heading, Centred);
    document.AddTextItem("Tell the bank, the ", Normal, Body);
    document.AddTextItem("insurance", Bold, -1);
    document.AddTextItem(" and the post office.", Normal, -1);
    document.AddTextItem("Change the address in every account of the vault.", Normal, Body);

    dv::TDVHTMLPageSettings page;
    page.Title = "Moving house";
    dv::TDVHTMLSaveContext html;
    html.Options = dv::dvsoXHTML | dv::dvsoUTF8;
    const bool saved =
        Save(folder, QStringLiteral("note.rtf"), [&](QIODevice &file) { return view.SaveRTFToStream(file, false); }) &&
        Save(folder, QStringLiteral("note.dvf"), [&](QIODevice &file) { return view.SaveDVFToStream(file, false); }) &&
        Save(folder, QStringLiteral("note.html"),
             [&](QIODevice &file) { return dv::SaveHTMLToStreamEx(document, file, page, html); });
    if (!saved) {
        std::fprintf(stderr, "save-document: could not write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
