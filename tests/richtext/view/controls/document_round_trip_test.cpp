#include "../../model/draw/metafile_bytes.h"
#include "../rtfimport/rtf_table_test_helpers.h"

#include "platform/sys_color.h"
#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/draw/graphic.h"
#include "richtext/model/draw/metafile.h"
#include "richtext/model/items/checkpoint_info.h"
#include "richtext/model/items/kinds/break_item_info.h"
#include "richtext/model/items/kinds/graphic_item_info.h"
#include "richtext/model/items/kinds/tab_item_info.h"
#include "richtext/model/items/markers/marker_item_info.h"
#include "richtext/model/styles/font_infos.h"
#include "richtext/model/styles/list_info.h"
#include "richtext/model/styles/para_infos.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/text/code_page_conversion.h"
#include "richtext/model/text/item_text.h"
#include "richtext/view/controls/doc_view.h"
#include "richtext/view/controls/doc_view_data.h"
#include "richtext/view/rtfimport/rtf_reader_properties.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_item_info.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dv {
namespace {

using Lines = std::vector<std::string>;

constexpr int NormalStyle = 0;
constexpr int BoldStyle = 1;
constexpr int LinkStyle = 2;
constexpr int GreekStyle = 3;
constexpr int SymbolStyle = 4;
constexpr int CentredPara = 1;

// The text styles, paragraph styles and the three-level list of the written document.
void FillStyleSheet(TDVStyle &style)
{
    style.TextStyles().Clear();
    const auto add = [&](const char *font, int size, bool bold, uint8_t charset) -> TFontInfo & {
        TFontInfo &info = *style.TextStyles().Add();
        info.FontName = QString::fromLatin1(font);
        info.Size = size;
        info.Charset = charset;
        if (bold)
            info.Style = {fsBold};
        return info;
    };
    add("DejaVu Sans", 10, false, 0);
    add("DejaVu Sans", 12, true, 0);
    TFontInfo &link = add("DejaVu Sans", 10, false, 0);
    link.Jump = true;
    link.Color = 0xFF0000;
    link.Style = {fsUnderline};
    add("DejaVu Serif", 11, false, 0).Unicode = true;
    add("Symbol", 10, false, 2);
    style.ParaStyles().Clear();
    style.ParaStyles().Add();
    style.ParaStyles().Add()->Alignment = dvaCenter;
    style.ListStyles().Clear();
    TDVListInfo &list = *style.ListStyles().Add();
    const struct
    {
        TDVListType Type;
        const char *Format;
    } levels[] = {{dvlstDecimal, "%0:s."}, {dvlstBullet, "\xB7"}, {dvlstLowerAlpha, "%2:s)"}};
    for (int i = 0; i < 3; ++i) {
        TDVListLevel &level = *list.Levels.Add();
        level.SetListType(levels[i].Type);
        level.SetFormatString(levels[i].Format);
        level.SetLeftIndent(24 * (i + 1));
        level.SetMarkerIndent(24 * i);
        level.SetFirstIndent(0);
        level.SetStartFrom(1);
        level.GetFont().Name = QString::fromLatin1(i == 1 ? "Symbol" : "DejaVu Sans");
        level.GetFont().Charset = i == 1 ? 2 : 0;
    }
}

QByteArray ImageBytes(const char *format, QColor color)
{
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

template <class Graphic> std::unique_ptr<TGraphic> Picture(const QByteArray &bytes)
{
    auto graphic = std::make_unique<Graphic>();
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    EXPECT_TRUE(graphic->LoadFromStream(buffer));
    return graphic;
}

// A view with its own style sheet, as a user of the library has one.
struct View
{
    TDVStyle Style;
    TDocView Control;

    View()
    {
        Control.SetTextMetricsSource(bv::platform::TextMetricsSource::Fixed);
        Control.SetStyle(&Style);
    }
    TDocViewDVData &Data() { return Control.DVData(); }
};

// Builds the document every format must keep: text styles (bold, Unicode, Symbol, a hyperlink), paragraph
// styles, a three-level list with bullets and numbers (one restarted), BMP, JPEG, PNG and both kinds of
// metafile pictures, a table with merged cells and cell colours of its own, a checkpoint, a tab, a line and a
// page break.
void BuildDocument(TCustomDVData &doc)
{
    doc.AddTextItem("Plain ", NormalStyle, 0);
    doc.AddTextItem("bold", BoldStyle, -1);
    doc.AddTextItem(" link", LinkStyle, -1);
    doc.AddTextItem(WideStringToRawUnicode(QStringLiteral(" \u03A9\u03BC\u03AD\u03B3\u03B1")), GreekStyle, -1);
    doc.AddTextItem(" abg", SymbolStyle, -1);

    doc.AddCheckpoint("Here", false, TDVTag{});
    doc.AddTextItem("Centred", NormalStyle, CentredPara);
    auto tab = std::make_unique<TDVTabItemInfo>(&doc);
    tab->StyleNo = dvsTab;
    tab->TextStyleNo = NormalStyle;
    tab->ParaNo = -1;
    doc.AddItem(QByteArray(), std::move(tab));
    doc.AddTextItem("after tab", NormalStyle, -1);

    const struct
    {
        int Level;
        const char *Text;
        bool Reset;
        int StartFrom;
    } list[] = {{0, "one", false, 1}, {1, "bullet", false, 1}, {2, "alpha", false, 1}, {2, "beta", false, 1},
                {0, "two", false, 1}, {0, "five", true, 5},    {0, "six", false, 1}};
    for (const auto &entry : list) {
        doc.AddItem(QByteArray(),
                    std::make_unique<TDVMarkerItemInfo>(&doc, 0, entry.Level, entry.StartFrom, entry.Reset));
        doc.AddMarkerToList(doc.GetItemCount() - 1);
        doc.AddTextItem(entry.Text, NormalStyle, -1);
    }

    auto line = std::make_unique<TDVBreakItemInfo>(&doc);
    line->LineWidth = 2;
    doc.AddItem(QByteArray(), std::move(line));

    doc.AddTextItem("Pictures:", NormalStyle, 0);
    std::unique_ptr<TGraphic> pictures[] = {
        Picture<TBitmap>(ImageBytes("BMP", Qt::red)), Picture<TJPEGImage>(ImageBytes("JPEG", Qt::green)),
        Picture<TPngImage>(ImageBytes("PNG", Qt::blue)), Picture<TMetafile>(testing::EnhancedMetafileBytes()),
        Picture<TMetafile>(testing::WindowsMetafileBytes())};
    for (std::unique_ptr<TGraphic> &picture : pictures) {
        auto item = std::make_unique<TDVGraphicItemInfo>(&doc, std::move(picture), 0);
        item->ParaNo = -1;
        doc.AddItem(QByteArray(), std::move(item));
    }

    auto table = std::make_unique<TDVTableItemInfo>(2, 3, &doc);
    table->GetCell(0, 0)->SetItemTextRaw(0, "A");
    table->GetCell(0, 0)->Color = 0x00FFFF;
    table->GetCell(0, 1)->SetItemTextRaw(0, "B");
    table->GetCell(1, 0)->SetItemTextRaw(0, "C");
    table->GetCell(1, 2)->SetItemTextRaw(0, "D");
    table->GetCell(1, 2)->Color = 0x808000;
    table->Rows->MergeCells(0, 1, false, true, 1, 2);
    doc.AddItem(QByteArray(), std::move(table));

    doc.AddTextItem("After the break", NormalStyle, 0);
    doc.SetPageBreakBefore(doc.GetItemCount() - 1, true);
}

// A text item's text: UTF-16 as it is, 8-bit text in its style's code page.
QString TextOfItem(const TCustomDVData &doc, const TDVStyle &style, int itemNo)
{
    const QByteArray raw = doc.GetItemTextRaw(itemNo);
    if (doc.GetItem(itemNo)->ItemOptions & dvioUnicode)
        return RawUnicodeToWideString(raw);
    const int codePage = CharsetToCodePage(style.TextStyles()[doc.GetItem(itemNo)->StyleNo]->Charset);
    return RawUnicodeToWideString(ConvertAnsiToUnicode(codePage, raw));
}

std::string FontOf(const TDVStyle &style, int styleNo)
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

// One line per item: what it is and holds, how it joins the item before, its paragraph alignment and the text
// font of text items. Checkpoints only when asked for: RTF bookmarks do not come back as checkpoints.
Lines Describe(TCustomDVData &doc, const TDVStyle &style, bool checkpoints)
{
    Lines lines;
    for (int i = 0; i < doc.GetItemCount(); ++i) {
        TCustomDVItemInfo &item = *doc.GetItem(i);
        std::string line = item.GetPageBreakBefore() ? "!" : "";
        line += item.GetContinuesPara() ? "+ " : "P" + std::to_string(style.ParaStyles()[item.ParaNo]->Alignment) + " ";
        if (checkpoints && item.Checkpoint != nullptr)
            line += "@" + item.Checkpoint->Name.toStdString() + " ";
        if (item.StyleNo >= 0) {
            line += "\"" + TextOfItem(doc, style, i).toStdString() + "\" " + FontOf(style, item.StyleNo);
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

using Saver = std::function<bool(TDocView &, QIODevice &)>;
using Loader = std::function<bool(TDocView &, QIODevice &)>;

class DocumentRoundTrip : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bv::platform::SetSysColorSource(bv::platform::SysColorSource::WindowsDefaults);
        FSavedPPI = ScreenPPIOverride;
        ScreenPPIOverride = 96;
        FillStyleSheet(Source.Style);
        Source.Control.OnWriteHyperlink = [](TCustomDocView *, int, TCustomDVData *, int, int, QByteArray &target,
                                             QByteArray &) { target = "https://example.org/?a=1&b=2"; };
        BuildDocument(Source.Data());
    }
    void TearDown() override { ScreenPPIOverride = FSavedPPI; }

    // What the source view writes, put into a file and read back from it into target.
    bool ThroughFile(const Saver &save, const Loader &load, View &target, QByteArray &written)
    {
        const QString fileName = Folder.filePath(QStringLiteral("document"));
        {
            QFile file(fileName);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            EXPECT_TRUE(save(Source.Control, file));
        }
        QFile file(fileName);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        written = file.readAll();
        file.seek(0);
        return load(target.Control, file);
    }

    QTemporaryDir Folder;
    View Source;

private:
    int32_t FSavedPPI = 0;
};

TEST_F(DocumentRoundTrip, TheLibrarysOwnRTFImportReadsBackWhatItsRTFWriterWrote)
{
    const Lines expected = Describe(Source.Data(), Source.Style, false);
    // The import adds the styles it needs to an empty style sheet, tabs as tab items.
    View target;
    target.Style.TextStyles().Clear();
    target.Style.TextStyles().Add()->FontName = QStringLiteral("DejaVu Sans");
    target.Style.ParaStyles().Clear();
    target.Style.ParaStyles().Add();
    target.Style.SpacesInTab = 0;
    target.Control.GetRTFReadProperties().TextStyleMode = dvrsAddIfNeeded;
    target.Control.GetRTFReadProperties().ParaStyleMode = dvrsAddIfNeeded;
    target.Control.GetRTFReadProperties().UnicodeMode = dvruMixed;
    QByteArray rtf;
    ASSERT_TRUE(ThroughFile([](TDocView &view, QIODevice &stream) { return view.SaveRTFToStream(stream, false); },
                            [](TDocView &view, QIODevice &stream) { return view.LoadRTFFromStream(stream); }, target,
                            rtf));
    EXPECT_FALSE(rtf.contains("\\clcbpat-1"));
    EXPECT_FALSE(rtf.contains("\\ansicpg0"));
    EXPECT_EQ(Describe(target.Data(), target.Style, false), expected) << rtf.toStdString();
}

TEST_F(DocumentRoundTrip, BinaryAndTextDVFGiveTheSameDocument)
{
    const Lines expected = Describe(Source.Data(), Source.Style, true);
    for (const bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        Source.Control.DVFOptions = binary ? (dvfoDefault | dvfoSaveBinary) : (dvfoDefault & ~dvfoSaveBinary);
        View target;
        FillStyleSheet(target.Style);
        target.Control.DVFOptions = Source.Control.DVFOptions;
        QByteArray dvf;
        ASSERT_TRUE(ThroughFile([](TDocView &view, QIODevice &stream) { return view.SaveDVFToStream(stream, false); },
                                [](TDocView &view, QIODevice &stream) { return view.LoadDVFFromStream(stream); },
                                target, dvf));
        EXPECT_EQ(Describe(target.Data(), target.Style, true), expected);
        // Written again, the document read back gives the same file.
        QByteArray again;
        QBuffer buffer(&again);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(target.Control.SaveDVFToStream(buffer, false));
        EXPECT_EQ(again, dvf);
    }
}

TEST_F(DocumentRoundTrip, PlainTextIsTheDocumentsText)
{
    QByteArray text;
    QBuffer buffer(&text);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(Source.Control.SaveTextToStreamW({}, buffer, false, false));
    const QString expected = QStringLiteral("Plain bold link \u03A9\u03BC\u03AD\u03B3\u03B1 abg\r\n"
                                            "Centred\tafter tab\r\n");
    EXPECT_EQ(RawUnicodeToWideString(text), expected);
}

} // namespace
} // namespace dv
