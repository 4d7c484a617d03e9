#include "support/temp_dir.h"

#include "richtext/model/styles/style_sheet.h"
#include "richtext/view/controls/doc_view.h"
#include "richtext/view/controls/doc_view_data.h"

#include <QFile>
#include <QProcess>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The texts of the document's items, with "|" before each item that starts a paragraph.
QByteArray Outline(dv::TCustomDocView &view)
{
    QByteArray outline;
    for (int i = 0; i < view.ItemCount(); ++i)
        outline += (view.IsLineStart(i) ? "|" : "") + view.DVData().GetItemTextA(i);
    return outline;
}

// The README's example writes three files that read back to its document. It is a command-line program:
// it runs without a display.
TEST(SaveDocumentExample, WritesRTFXHTMLAndDVFThatReadBack)
{
    bvtest::TempDir dir;
    QProcess example;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    example.setProcessEnvironment(environment);
    example.start(QStringLiteral(BV_SAVE_DOCUMENT), {dir.path()});
    ASSERT_TRUE(example.waitForFinished(30000));
    ASSERT_EQ(example.exitStatus(), QProcess::NormalExit) << example.readAllStandardError().toStdString();
    ASSERT_EQ(example.exitCode(), 0) << example.readAllStandardError().toStdString();

    const QByteArray expected = "|Moving house|Tell the bank, the insurance and the post office."
                                "|Change the address in every account of the vault.";
    using TLoader = std::function<bool(dv::TDocView &, QIODevice &)>;
    const std::pair<const char *, TLoader> formats[] = {
        {"note.rtf", [](dv::TDocView &view, QIODevice &file) { return view.LoadRTFFromStream(file); }},
        {"note.dvf", [](dv::TDocView &view, QIODevice &file) { return view.LoadDVFFromStream(file); }},
    };
    for (const auto &[name, load] : formats) {
        SCOPED_TRACE(name);
        QFile file(dir.file(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        dv::TDVStyle style;
        dv::TDocView view;
        view.SetStyle(&style);
        ASSERT_TRUE(load(view, file));
        // Runs of one style may come back joined or split: compare the paragraphs' texts.
        QByteArray outline = Outline(view);
        EXPECT_EQ(outline, expected);
    }

    QFile html(dir.file(QStringLiteral("note.html")));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&html);
    QString text;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::Characters)
            text += xml.text();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Tell the bank, the insurance and the post office.")));
}

// The README shows the example's code as it stands.
TEST(SaveDocumentExample, TheReadmeShowsTheExamplesCode)
{
    QFile readme(QStringLiteral(BV_SOURCE_DIR "/README.md"));
    QFile example(QStringLiteral(BV_SOURCE_DIR "/examples/save_document.cpp"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    ASSERT_TRUE(example.open(QIODevice::ReadOnly));
    const QByteArray code = example.readAll().trimmed();
    ASSERT_FALSE(code.isEmpty());
    EXPECT_TRUE(readme.readAll().contains("```cpp\n" + code + "\n```"));
}

TEST(SaveDocumentExample, AFolderThatCannotBeWrittenIsReported)
{
    bvtest::TempDir dir;
    QProcess example;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    example.setProcessEnvironment(environment);
    example.start(QStringLiteral(BV_SAVE_DOCUMENT), {dir.file(QStringLiteral("missing/folder"))});
    ASSERT_TRUE(example.waitForFinished(30000));
    EXPECT_EQ(example.exitCode(), 1);
    EXPECT_TRUE(example.readAllStandardError().contains("could not write"));
}

} // namespace
