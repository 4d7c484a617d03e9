#include "print_test_fixture.h"

#include "support/rtf_import_document.h"

#include "richtext/model/items/markers/marker_item_info.h"
#include "richtext/model/items/store_sub_dv_data.h"
#include "richtext/model/styles/list_info.h"
#include "richtext/model/styles/list_level.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/writers/rtf_writer.h"
#include "richtext/model/writers/save_range.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace dv {
namespace {

using dv_test::NormalStyle;
using dv_test::PrintFixture;
using dv_test::Tokens;

QByteArray Int32LE(int32_t value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

class PageSaveRangeTest : public PrintFixture
{
protected:
    // Paragraphs of numbered words that wrap over several lines (each a few words longer than the one
    // before), so that pages begin and end inside them.
    void AddParagraphs(int count, int wordsFirst)
    {
        int n = 0;
        for (int p = 0; p < count; ++p) {
            QByteArray text;
            for (int w = 0; w < wordsFirst + 3 * p; ++w)
                text += "w" + QByteArray::number(n++) + ' ';
            Data().AddTextItem(text.trimmed(), NormalStyle, 0);
        }
    }

    QByteArray PageRTF(int pageNo)
    {
        Main().SavePageNo = pageNo;
        QByteArray rtf;
        QBuffer buffer(&rtf);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(SaveRTFRangeToStream(Main(), buffer, {}, TDVSaveRange::PageKind, bv::clWindow));
        return rtf;
    }
};

TEST_F(PageSaveRangeTest, PageModeGivesTheItemsAndOffsetsOfThatPageOnly)
{
    AddParagraphs(8, 37);
    ASSERT_TRUE(FormatPages());
    ASSERT_EQ(Print.PagesCount(), 3);
    TCustomMainPtblDVData &main = Main();
    int first = 0, firstPart = 0, last = 0;
    main.GetDrawItemsRange(2, first, firstPart, last);
    // The page begins and ends inside paragraphs.
    ASSERT_GT(main.DrawItem(first).Offs, 1);
    ASSERT_LT(main.DrawItem(last).Offs + main.DrawItem(last).Length - 1,
              main.GetItemTextRaw(main.DrawItem(last).ItemNo).size());

    main.SavePageNo = 2;
    int startNo = -9, endNo = -9, startOffs = -9, endOffs = -9;
    std::unique_ptr<TDVStoreSubDVData> startStore, endStore;
    main.GetSaveRange(TDVSaveRange::PageKind, startNo, endNo, startOffs, endOffs, startStore, endStore);
    EXPECT_EQ(startNo, main.DrawItem(first).ItemNo);
    EXPECT_EQ(startOffs, main.DrawItem(first).Offs);
    EXPECT_EQ(endNo, main.DrawItem(last).ItemNo);
    EXPECT_EQ(endOffs, main.DrawItem(last).Offs + main.DrawItem(last).Length);

    // The other kinds still give the whole document.
    main.GetSaveRange(0, startNo, endNo, startOffs, endOffs, startStore, endStore);
    EXPECT_EQ(startNo, 0);
    EXPECT_EQ(endNo, main.GetItemCount() - 1);
}

TEST_F(PageSaveRangeTest, SavingAPageAsRTFHoldsThatPagesTextOnly)
{
    AddParagraphs(8, 37);
    ASSERT_TRUE(FormatPages());
    ASSERT_EQ(Print.PagesCount(), 3);
    QStringList all;
    for (int pageNo = 1; pageNo <= 3; ++pageNo) {
        SCOPED_TRACE(pageNo);
        const QStringList drawn = DrawnTokens(pageNo);
        ASSERT_FALSE(drawn.isEmpty());
        EXPECT_EQ(Tokens(PageRTF(pageNo)), drawn);
        all += drawn;
    }
    EXPECT_EQ(all.size(), 8 * 37 + 3 * 28);
    // No such page: nothing of the document.
    for (const int pageNo : {0, 4}) {
        SCOPED_TRACE(pageNo);
        EXPECT_TRUE(Tokens(PageRTF(pageNo)).isEmpty());
    }
}

// The list numbers a page's RTF declares in its override table and those its paragraphs use (\\lsN).
struct ListOverrideUse
{
    std::set<int> Declared;
    std::set<int> Used;
};

ListOverrideUse ListOverrides(const QByteArray &rtf)
{
    ListOverrideUse use;
    const qsizetype table = rtf.indexOf("{\\*\\listoverridetable");
    const qsizetype body = rtf.indexOf("\\pard", table);
    static const QRegularExpression ls(R"(\\ls(\d+))");
    for (auto match = ls.globalMatch(QString::fromLatin1(rtf)); match.hasNext();) {
        const auto found = match.next();
        (found.capturedStart() < body ? use.Declared : use.Used).insert(found.captured(1).toInt());
    }
    return use;
}

// A printed page of a numbered list that restarts its numbering: every list number the page's paragraphs use
// must be declared, or readers show those paragraphs without their numbers; read back, the numbers are those
// the page shows.
TEST_F(PageSaveRangeTest, PageRTFDeclaresTheOverrideOfAListThatRestarts)
{
    TDVListLevel &level = *Style.ListStyles().Add()->Levels.Add();
    level.SetListType(dvlstDecimal);
    level.SetFormatString("%0:s.");
    const bool restarts[] = {false, false, true, false};
    for (int i = 0; i < 4; ++i) {
        Data().AddItem(QByteArray(), std::make_unique<TDVMarkerItemInfo>(&Data(), 0, 0, 1, restarts[i]));
        Data().AddMarkerToList(Data().GetItemCount() - 1);
        Data().AddTextItem("w" + QByteArray::number(i), NormalStyle, -1);
    }
    ASSERT_TRUE(FormatPages());
    ASSERT_EQ(Print.PagesCount(), 1);

    const QByteArray rtf = PageRTF(1);
    const ListOverrideUse use = ListOverrides(rtf);
    EXPECT_EQ(use.Used, (std::set<int>{1, 2})) << rtf.toStdString();
    EXPECT_TRUE(std::includes(use.Declared.begin(), use.Declared.end(), use.Used.begin(), use.Used.end()))
        << rtf.toStdString();

    dv_test::RTFImportDocument read;
    TDVRTFReaderProperties options;
    options.TextStyleMode = dvrsAddIfNeeded;
    options.ParaStyleMode = dvrsAddIfNeeded;
    int itemNo = 0;
    dv_test::ImportRTF(read, rtf, options, itemNo);
    std::vector<int> numbers;
    for (int i = 0; i < read.GetItemCount(); ++i)
        if (const auto *marker = dynamic_cast<const TDVMarkerItemInfo *>(read.GetItem(i)))
            numbers.push_back(marker->Counter);
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 1, 2})) << rtf.toStdString();
}

// A stored part of a list read into the printable document carries the numbering of the markers before it (a
// marker-list block): a second-level marker at its start shows the number of the first-level marker before the
// part, also where the stream brings its own list styles in place of the sheet's.
TEST_F(PageSaveRangeTest, AStoredListPartShowsTheNumbersOfTheMarkersBeforeIt)
{
    const auto addLevels = [](TDVStyle &sheet, TDVListType type) {
        TDVListInfo &list = *sheet.ListStyles().Add();
        for (const char *format : {"%0:s.", "%0:s.%1:s."}) {
            TDVListLevel &level = *list.Levels.Add();
            level.SetListType(type);
            level.SetFormatString(format);
        }
    };
    for (const bool withStyles : {false, true}) {
        SCOPED_TRACE(withStyles ? "with style blocks" : "without style blocks");
        TDVStyle sheet;
        addLevels(sheet, dvlstDecimal);
        TDocView source;
        source.SetStyle(&sheet);
        source.DVFOptions = withStyles ? dvfoSaveParaStyles | dvfoSaveTextStyles : 0;
        source.DVData().AddItem(QByteArray(), std::make_unique<TDVMarkerItemInfo>(&source.DVData(), 0, 1, 1, false));
        source.DVData().AddMarkerToList(0);
        source.DVData().AddTextItem("w1", 0, -1);
        QByteArray stream;
        QBuffer out(&stream);
        out.open(QIODevice::WriteOnly);
        ASSERT_TRUE(source.SaveDVFToStream(out, false));
        // Three first-level markers of list 0 before the part, the last counting 4.
        QByteArray block = Int32LE(0) + Int32LE(3);
        for (const int counter : {2, 3, 4})
            block += Int32LE(0) + Int32LE(0) + QByteArray(1, '\0') + Int32LE(1) + Int32LE(counter);
        const qsizetype afterVersion = stream.indexOf("\r\n") + 2;
        stream.insert(afterVersion, "-9 2 0 0 0 0 6\r\n\r\n" + block.toHex().toUpper() + "\r\n");

        // Without style blocks the printing sheet must have the list; with them the stream's replace its own.
        TDVStyle printSheet;
        addLevels(printSheet, withStyles ? dvlstUpperAlpha : dvlstDecimal);
        TDVPrintView &view = Print.PrintView();
        view.SetStyle(&printSheet);
        view.DVFOptions = dvfoLoadLayout;
        QBuffer in(&stream);
        in.open(QIODevice::ReadOnly);
        ASSERT_TRUE(view.LoadDVFFromStream(in)) << stream.toStdString();
        ASSERT_GT(Main().GetItemCount(), 0);
        const auto *marker = dynamic_cast<const TDVMarkerItemInfo *>(Main().GetItem(0));
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->MarkerText, "4.1.");
        view.Clear();
        view.SetStyle(nullptr);
    }
}

} // namespace
} // namespace dv
