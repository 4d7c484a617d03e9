#include "../rtfimport/rtf_table_test_helpers.h"
#include "support/first_difference.h"
#include "support/whole_rich_document.h"

#include "platform/sys_color.h"
#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/items/checkpoint_info.h"
#include "richtext/model/text/code_page_conversion.h"
#include "richtext/view/controls/doc_view.h"
#include "richtext/view/controls/doc_view_data.h"
#include "richtext/view/rtfimport/rtf_reader_properties.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace dv {
namespace {

using bvtest::FirstDifference;
using Lines = std::vector<std::string>;

// A view with its own style sheet, as a user of the library has one.
struct RoundTripView
{
    TDVStyle Style;
    TDocView Control;

    RoundTripView()
    {
        Control.SetTextMetricsSource(bv::platform::TextMetricsSource::Fixed);
        Control.SetStyle(&Style);
    }
    TDocViewDVData &Data() { return Control.DVData(); }
};

// A text item's text: UTF-16 as it is, 8-bit text in its style's code page.
QString RoundTripItemText(const TCustomDVData &doc, const TDVStyle &style, int itemNo)
{
    const QByteArray raw = doc.GetItemTextRaw(itemNo);
    if (doc.GetItem(itemNo)->ItemOptions & dvioUnicode)
        return RawUnicodeToWideString(raw);
    const int codePage = CharsetToCodePage(style.TextStyles()[doc.GetItem(itemNo)->StyleNo]->Charset);
    return RawUnicodeToWideString(ConvertAnsiToUnicode(codePage, raw));
}

std::string RoundTripFont(const TDVStyle &style, int styleNo)
{
    const TFontInfo &font = *style.TextStyles()[styleNo];
    std::string text = font.FontName.toStdString() + "," + std::to_string(font.Size);
    if (font.Style.Contains(fsBold))
        text += ",bold";
    if (font.Style.Contains(fsUnderline))
        text += ",underline";
    if (font.Jump)
        text += ",link";
    return text;
}

struct DescribeOptions
{
    // RTF bookmarks do not come back as checkpoints.
    bool Checkpoints = true;
    // RTF has runs of characters, not items: a run the import reads as two items (where 8-bit text meets
    // Unicode text) is one text of one font.
    bool JoinRuns = false;
};

// One line per item: what it is and holds, how it joins the item before, its paragraph alignment and the font
// of text items.
Lines Describe(TCustomDVData &doc, const TDVStyle &style, DescribeOptions options)
{
    Lines lines;
    std::string lastRunFont;
    for (int i = 0; i < doc.GetItemCount(); ++i) {
        TCustomDVItemInfo &item = *doc.GetItem(i);
        const bool continues = item.GetContinuesPara();
        if (options.JoinRuns && continues && item.StyleNo >= 0 && !lines.empty() &&
            RoundTripFont(style, item.StyleNo) == lastRunFont) {
            std::string &line = lines.back();
            const size_t closing = line.rfind('"');
            line.insert(closing, RoundTripItemText(doc, style, i).toStdString());
            continue;
        }
        lastRunFont.clear();
        std::string line = item.GetPageBreakBefore() ? "!" : "";
        line += continues ? "+ " : "P" + std::to_string(style.ParaStyles()[item.ParaNo]->Alignment) + " ";
        if (options.Checkpoints && item.Checkpoint != nullptr)
            line += "@" + item.Checkpoint->Name.toStdString() + " ";
        if (item.StyleNo >= 0) {
            lastRunFont = RoundTripFont(style, item.StyleNo);
            line += lastRunFont + " \"" + RoundTripItemText(doc, style, i).toStdString() + "\"";
        } else if (const auto *marker = dynamic_cast<const TDVMarkerItemInfo *>(&item)) {
            const TDVListLevel *level = marker->GetLevelInfo(style);
            line += "marker type " + std::to_string(level != nullptr ? level->ListType() : -1) + " level " +
                    std::to_string(marker->Level) + " number " + std::to_string(marker->Counter) + " \"" +
                    marker->MarkerText.toStdString() + "\"";
        } else if (const auto *picture = dynamic_cast<const TDVGraphicItemInfo *>(&item)) {
            const TGraphic *graphic = picture->GetGraphic();
            line += "picture " + (graphic != nullptr ? graphic->ClassName().toStdString() : std::string("none")) + " " +
                    std::to_string(picture->GetImageWidth(&style)) + "x" +
                    std::to_string(picture->GetImageHeight(&style));
        } else if (const auto *table = dynamic_cast<const TDVTableItemInfo *>(&item)) {
            line += "table";
            for (const std::string &row : testing::Grid(*table))
                line += " [" + row + "]";
            for (int r = 0; r < table->Rows->Count(); ++r)
                for (int c = 0; c < table->Rows->GetColCount(); ++c)
                    if (const TDVTableCellData *cell = table->GetCell(r, c);
                        cell != nullptr && cell->Color != bv::clNone)
                        line += " colour(" + std::to_string(r) + "," + std::to_string(c) +
                                ")=" + std::to_string(cell->Color);
        } else if (dynamic_cast<const TDVBreakItemInfo *>(&item) != nullptr) {
            line += "line " + std::to_string(static_cast<const TDVBreakItemInfo &>(item).LineWidth);
        } else if (dynamic_cast<const TDVTabItemInfo *>(&item) != nullptr) {
            line += "tab";
        } else {
            line += "item " + std::to_string(item.StyleNo);
        }
        lines.push_back(line);
    }
    return lines;
}

using RoundTripSave = std::function<bool(TDocView &, QIODevice &)>;
using RoundTripLoad = std::function<bool(TDocView &, QIODevice &)>;

// How one writer's file is read back and compared.
struct RoundTripCase
{
    const char *Name;
    RoundTripSave Save;
    RoundTripLoad Load;
    // Prepares the reading view's style sheet and options.
    std::function<void(RoundTripView &target, const RoundTripView &source)> Prepare;
    DescribeOptions Compare;
    // Written again by the view that read it, the file is the same.
    bool SameFileAgain;
};

void PrepareForRTF(RoundTripView &target, const RoundTripView &)
{
    // The import adds the styles it needs to a sheet of one plain style; tabs come as tab items.
    target.Style.TextStyles().Clear();
    target.Style.TextStyles().Add()->FontName = QStringLiteral("DejaVu Sans");
    target.Style.ParaStyles().Clear();
    target.Style.ParaStyles().Add();
    target.Style.ListStyles().Clear();
    target.Style.SpacesInTab = 0;
    target.Control.GetRTFReadProperties().TextStyleMode = dvrsAddIfNeeded;
    target.Control.GetRTFReadProperties().ParaStyleMode = dvrsAddIfNeeded;
    target.Control.GetRTFReadProperties().UnicodeMode = dvruMixed;
}

void PrepareForDVF(RoundTripView &target, const RoundTripView &source)
{
    dv_test::SetUpWholeDocumentStyle(target.Style);
    target.Control.DVFOptions = source.Control.DVFOptions;
}

// With BV_RTF_WRITTEN_DIR set, a written RTF file is kept there under the name, to open it in other programs.
void KeepWritten(const char *name, const QByteArray &written)
{
    const QString keep = qEnvironmentVariable("BV_RTF_WRITTEN_DIR");
    if (keep.isEmpty() || *name == 0)
        return;
    QFile kept(QDir(keep).filePath(QString::fromLatin1(name)));
    EXPECT_TRUE(kept.open(QIODevice::WriteOnly) && kept.write(written) == written.size());
}

class DocumentRoundTrip : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bv::platform::SetSysColorSource(bv::platform::SysColorSource::WindowsDefaults);
        FSavedPPI = ScreenPPIOverride;
        ScreenPPIOverride = 96;
        dv_test::SetUpWholeDocumentStyle(Source.Style);
        Source.Control.OnWriteHyperlink = [](TCustomDocView *, int, TCustomDVData *, int, int, QByteArray &target,
                                             QByteArray &) { target = "https://example.org/?a=1&b=2"; };
        dv_test::FillWholeDocument(Source.Data());
    }
    void TearDown() override { ScreenPPIOverride = FSavedPPI; }

    // What the source view writes, put into a file and read back from it into target.
    bool ThroughFile(const RoundTripCase &c, RoundTripView &target, QByteArray &written)
    {
        const QString fileName = Folder.filePath(QStringLiteral("document"));
        {
            QFile file(fileName);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            EXPECT_TRUE(c.Save(Source.Control, file));
        }
        QFile file(fileName);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        written = file.readAll();
        file.seek(0);
        return c.Load(target.Control, file);
    }

    QTemporaryDir Folder;
    RoundTripView Source;

private:
    int32_t FSavedPPI = 0;
};

TEST_F(DocumentRoundTrip, EveryWriterGivesBackTheSameDocumentThroughItsOwnReader)
{
    const auto saveRTF = [](TDocView &view, QIODevice &stream) { return view.SaveRTFToStream(stream, false); };
    const auto loadRTF = [](TDocView &view, QIODevice &stream) { return view.LoadRTFFromStream(stream); };
    const auto saveDVF = [](TDocView &view, QIODevice &stream) { return view.SaveDVFToStream(stream, false); };
    const auto loadDVF = [](TDocView &view, QIODevice &stream) { return view.LoadDVFFromStream(stream); };
    const RoundTripCase cases[] = {
        {"RTF through the import", saveRTF, loadRTF, PrepareForRTF, {false, true}, false},
        {"text DVF", saveDVF, loadDVF, PrepareForDVF, {true, false}, true},
        {"binary DVF", saveDVF, loadDVF, PrepareForDVF, {true, false}, true},
    };
    for (const RoundTripCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const bool binary = std::string(c.Name) == "binary DVF";
        Source.Control.DVFOptions = binary ? (dvfoDefault | dvfoSaveBinary) : (dvfoDefault & ~dvfoSaveBinary);
        const Lines expected = Describe(Source.Data(), Source.Style, c.Compare);
        RoundTripView target;
        c.Prepare(target, Source);
        QByteArray written;
        ASSERT_TRUE(ThroughFile(c, target, written));
        KeepWritten(std::string(c.Name) == "RTF through the import" ? "whole_document.rtf" : "", written);
        EXPECT_EQ(Describe(target.Data(), target.Style, c.Compare), expected) << written.toStdString();
        if (c.SameFileAgain) {
            QByteArray again;
            QBuffer buffer(&again);
            buffer.open(QIODevice::WriteOnly);
            ASSERT_TRUE(c.Save(target.Control, buffer));
            EXPECT_EQ(FirstDifference(again, written), "");
        }
    }
}

TEST_F(DocumentRoundTrip, RTFHoldsNoInvalidColourOrCodePage)
{
    QByteArray rtf;
    QBuffer buffer(&rtf);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(Source.Control.SaveRTFToStream(buffer, false));
    EXPECT_FALSE(rtf.contains("\\clcbpat-1"));
    EXPECT_FALSE(rtf.contains("\\ansicpg0"));
    EXPECT_TRUE(rtf.contains("\\ansicpg1252"));
    // The two cells with colours of their own are shaded, no other.
    EXPECT_EQ(rtf.count("\\clcbpat"), 2) << rtf.toStdString();
}

// Files of other programs, and one with text in four code pages, shifts, a link, a restarted list and a nested
// table, imported and written again: the library reads what it wrote back to the document it read, whether
// the import takes Unicode or only the code-page bytes that follow it.
TEST_F(DocumentRoundTrip, ImportedFilesWrittenAgainReadBackTheSame)
{
    const QDir fixtures(QStringLiteral(BV_SOURCE_DIR "/tests/fixtures/rtf"));
    const QStringList files = fixtures.entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name);
    ASSERT_TRUE(files.contains(QStringLiteral("scripts_shifts_links_nesting.rtf")));
    for (const QString &name : files) {
        for (const TDVReaderUnicode mode : {dvruMixed, dvruNoUnicode}) {
            SCOPED_TRACE(name.toStdString() + (mode == dvruMixed ? " (Unicode)" : " (code pages)"));
            QFile original(fixtures.filePath(name));
            ASSERT_TRUE(original.open(QIODevice::ReadOnly));
            RoundTripView imported;
            PrepareForRTF(imported, Source);
            imported.Control.OnWriteHyperlink = [](TCustomDocView *, int, TCustomDVData *, int, int, QByteArray &target,
                                                   QByteArray &) { target = "http://x/"; };
            imported.Control.GetRTFReadProperties().UnicodeMode = mode;
            // A file the view refuses (groups left open) leaves nothing to write again.
            if (!imported.Control.LoadRTFFromStream(original)) {
                EXPECT_NE(name, QStringLiteral("scripts_shifts_links_nesting.rtf"));
                continue;
            }
            ASSERT_GT(imported.Data().GetItemCount(), 0);

            QByteArray written;
            QBuffer out(&written);
            out.open(QIODevice::WriteOnly);
            ASSERT_TRUE(imported.Control.SaveRTFToStream(out, false));
            if (mode == dvruMixed)
                KeepWritten(name.toLatin1().constData(), written);
            RoundTripView again;
            PrepareForRTF(again, Source);
            again.Control.GetRTFReadProperties().UnicodeMode = mode;
            QBuffer in(&written);
            in.open(QIODevice::ReadOnly);
            again.Control.LoadRTFFromStream(in);
            const DescribeOptions compare{false, true};
            EXPECT_EQ(Describe(again.Data(), again.Style, compare), Describe(imported.Data(), imported.Style, compare))
                << written.toStdString();
        }
    }
}

TEST_F(DocumentRoundTrip, PlainTextIsTheDocumentsText)
{
    QByteArray text;
    QBuffer buffer(&text);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(Source.Control.SaveTextToStreamW({}, buffer, false, false));
    // Paragraphs are separated by a line end; list items begin with their marker and a blank; a line is one
    // "-"; pictures have no text; a table gives its cells' texts, a line end after every slot (a covered slot
    // too); the merged cell holds the text of the cell it covered.
    const QString expected = QString::fromUtf8("Vault & notes <export>\r\n"
                                               "Plain text with  two blanks, \"quotes\" & a bold word; "
                                               "Unicode: Gr\u00FC\u00DFe \u03B1\u03B2 \u2192 \u20AC\u00A0end"
                                               " symbols abp\u00B0 and a link & more\r\n"
                                               "Name\tvalue after a tab\r\n"
                                               "1. first number\r\n"
                                               "\u2022 a bullet\r\n"
                                               "i) roman one\r\n"
                                               "ii) roman two\r\n"
                                               "2. second number\r\n"
                                               "1. restarted number\r\n"
                                               "-\r\n"
                                               "Pictures: \r\n"
                                               "Site\r\nUser\r\nNote\r\n"
                                               "bank & co\r\n\r\na<b\r\nx\r\n"
                                               "mail\r\nme\r\n\r\n"
                                               "\r\n"
                                               "After the page break\r\n"
                                               "Last line.");
    EXPECT_EQ(RawUnicodeToWideString(text).toStdString(), expected.toStdString());
}

} // namespace
} // namespace dv
