/*
 * Checks list markers from numbering to output: texts and counters, measuring, plain text, native
 * records, HTML, RTF, image drawing and undo. A test usually defines a list style with AddList,
 * then calls AddMarkers, which creates the markers, registers them in the document's marker list
 * and numbers them. Marker texts are stored results, so a test that changes a level's numbering
 * options calls RenumberMarkers before it looks again. The writers and readers are then compared
 * byte by byte with literal output.
 */
#include "../kinds/kinds_test_document.h"

#include "platform/canvas.h"
#include "richtext/model/base/dv_integer_list.h"
#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/draw/draw_line_info.h"
#include "richtext/model/draw/picture.h"
#include "richtext/model/items/kinds/dvf_item_record.h"
#include "richtext/model/items/kinds/html_item_helpers.h"
#include "richtext/model/items/kinds/image_list.h"
#include "richtext/model/items/kinds/picture_rtf.h"
#include "richtext/model/items/markers/marker_item_info.h"
#include "richtext/model/items/markers/marker_list.h"
#include "richtext/model/styles/list_info.h"
#include "richtext/model/styles/para_infos.h"
#include "richtext/model/writers/rtf_writer.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace dv {
namespace {

using testing::KindsDocument;

// A document that keeps a marker list.
class MarkerDocument : public KindsDocument
{
public:
    TDVMarkerList Markers;
    // The flag is ignored, because the list is a member and exists from the start.
    TDVMarkerList *GetMarkerList(bool) override { return &Markers; }
};

// A document whose style sheet has one list style of three levels and the markers of one marker list.
class MarkerFixture : public ::testing::Test
{
protected:
    MarkerDocument Document;
    // Refers into Document, so it is declared after it.
    TDVMarkerList &List = Document.Markers;
    // Owns the markers made by AddMarkers; List holds bare pointers to the same objects.
    std::vector<std::unique_ptr<TDVMarkerItemInfo>> Markers;

    // Adds a list style whose first two levels have fixed formats, "1." and "1.1." in decimal.
    // Tests choose the three types and the third format, and change anything else afterwards
    // through Level. Numbering starts from 1 at each of the three levels.
    TDVListInfo &AddList(TDVListType type0, TDVListType type1, TDVListType type2, const QByteArray &format2)
    {
        TDVListInfo &list = *Document.Style.ListStyles().Add();
        const TDVListType types[] = {type0, type1, type2};
        const QByteArray formats[] = {"%0:s.", "%0:s.%1:s.", format2};
        for (int i = 0; i < 3; ++i) {
            TDVListLevel &level = *list.Levels.Add();
            level.SetListType(types[i]);
            level.SetFormatString(formats[i]);
            level.SetStartFrom(1);
        }
        return list;
    }

    // Does no range check: the list and level must have been added before.
    TDVListLevel &Level(int listNo, int level) { return *Document.Style.ListStyles()[listNo]->Levels[level]; }

    QByteArray MarkerHTML(const TDVMarkerItemInfo &marker, uint16_t options, bool css)
    {
        // ItemHTML lives in the testing namespace and is found without a prefix because the
        // document argument's base class belongs to it.
        return ItemHTML(marker, &Document, {}, options, css);
    }
    QByteArray ListItemStyle(const TDVMarkerItemInfo &marker)
    {
        TDVHTMLSaveContext context;
        return marker.GetHTMLListItemCSS(&Document, 0, context);
    }

    // Appends markers of (list, level) pairs and renumbers each list from its first marker.
    void AddMarkers(std::initializer_list<std::pair<int, int>> markers)
    {
        for (const auto &[listNo, level] : markers) {
            // The markers start from 1 and do not reset; tests set Reset and StartFrom later where
            // they need them.
            Markers.push_back(std::make_unique<TDVMarkerItemInfo>(&Document, listNo, level, 1, false));
            List.Add(Markers.back().get());
        }
        // Renumbering starts at the first marker of a list and covers that list alone, so one call
        // for each list number is enough. For lists 0, 1, 0, 0 the calls start at positions 0 and
        // 1. Markers from earlier AddMarkers calls are numbered again too.
        std::vector<int> renumbered;
        for (int i = 0; i < List.Count(); ++i)
            if (std::find(renumbered.begin(), renumbered.end(), List.Items(i)->ListNo) == renumbered.end()) {
                renumbered.push_back(List.Items(i)->ListNo);
                RenumberMarkers(List, i, Document.Style);
            }
    }

    // Gives the texts in the order of creation, which can differ from the order in List once
    // markers have been inserted there.
    std::vector<QByteArray> Texts() const
    {
        std::vector<QByteArray> texts;
        for (const auto &marker : Markers)
            texts.push_back(marker->MarkerText);
        return texts;
    }
};

// There is no level-1 marker between the parent and the two children, so the middle number is that
// level's start value, 5, and not 0 or 1.
TEST_F(MarkerFixture, MissingParentLevelShowsItsStartFrom)
{
    AddList(dvlstDecimal, dvlstDecimal, dvlstDecimal, "%0:s.%1:s.%2:s.");
    Level(0, 1).SetStartFrom(5);
    AddMarkers({{0, 0}, {0, 2}, {0, 2}});
    EXPECT_EQ(Texts(), (std::vector<QByteArray>{"1.", "1.5.1.", "1.5.2."}));
}

// The children have already shown 5 for the level above them, so the first real marker of that
// level goes on with 5 + 1 = 6.
TEST_F(MarkerFixture, FirstMarkerOfALevelAfterChildrenCountsSecond)
{
    AddList(dvlstDecimal, dvlstDecimal, dvlstDecimal, "%0:s.%1:s.%2:s.");
    Level(0, 1).SetStartFrom(5);
    AddMarkers({{0, 2}, {0, 2}, {0, 1}});
    // The children show the start values of the missing levels above them.
    EXPECT_EQ(Texts(), (std::vector<QByteArray>{"1.5.1.", "1.5.2.", "1.6."}));
}

TEST_F(MarkerFixture, LegalNumberingShowsParentsInDecimal)
{
    AddList(dvlstUpperRoman, dvlstLowerAlpha, dvlstDecimal, "%0:s.%1:s.%2:s.");
    AddMarkers({{0, 0}, {0, 0}, {0, 1}});
    EXPECT_EQ(Texts().back(), "II.a.");
    // Adds the option to those already set; assigning it alone would drop the level's other
    // options.
    Level(0, 1).SetOptions(Level(0, 1).Options() | TDVListLevelOptions{dvloLegalStyleNumbering});
    RenumberMarkers(List, 0, Document.Style);
    // Just the parent's number changes from Roman to decimal. The marker's own number keeps its
    // type and stays "a".
    EXPECT_EQ(Texts().back(), "2.a.");
}

TEST_F(MarkerFixture, LevelResetRestartsBelowEachParent)
{
    AddList(dvlstDecimal, dvlstDecimal, dvlstDecimal, "%2:s");
    AddMarkers({{0, 0}, {0, 1}, {0, 1}, {0, 0}, {0, 1}});
    EXPECT_EQ(Texts(), (std::vector<QByteArray>{"1.", "1.1.", "1.2.", "2.", "2.1."}));
    // Replaces the whole option set. The level now counts on across parents: after 1.1 and 1.2 the
    // marker under the second parent is the third, 2.3.
    Level(0, 1).SetOptions(TDVListLevelOptions{dvloContinuous});
    RenumberMarkers(List, 0, Document.Style);
    EXPECT_EQ(Texts(), (std::vector<QByteArray>{"1.", "1.1.", "1.2.", "2.", "2.3."}));
}

TEST_F(MarkerFixture, CountersChildrenResetsAndOtherLists)
{
    AddList(dvlstLowerAlpha, dvlstDecimal, dvlstDecimal, "%2:s");
    AddList(dvlstDecimal, dvlstDecimal, dvlstDecimal, "%2:s");
    // A level-0 marker after only level-1 markers of its list gets StartFrom + 1; another list does not count.
    AddMarkers({{0, 1}, {1, 0}, {0, 1}, {0, 0}});
    EXPECT_EQ(Markers[3]->Counter, 2);
    EXPECT_EQ(Markers[3]->MarkerText, "b.");
    EXPECT_EQ(Markers[1]->Counter, 1);
    // A reset marker shows its own start from value, and the next ones continue from it.
    Markers[3]->Reset = true;
    Markers[3]->StartFrom = 7;
    // Adding a fifth marker also renumbers the list from its start, which applies the reset just
    // set. The new marker gets 8, the letter h.
    AddMarkers({{0, 0}});
    EXPECT_EQ(Texts()[3], "g.");
    EXPECT_EQ(Texts()[4], "h.");
    // Renumbering from a marker without a list does nothing.
    TDVMarkerItemInfo none(&Document, -1, 0, 1, false);
    List.Insert(0, &none);
    // A value numbering would not produce here, so that any renumbering of list 0 would show.
    Markers[4]->Counter = 99;
    RenumberMarkers(List, 0, Document.Style);
    EXPECT_EQ(Markers[4]->Counter, 99);
}

TEST_F(MarkerFixture, BulletAndOtherTypesTakeTheirTexts)
{
    AddList(dvlstBullet, dvlstPicture, dvlstUnicodeBullet, "");
    Level(0, 0).SetFormatString("\xB7");
    AddMarkers({{0, 0}, {0, 1}, {0, 2}, {0, 7}});
    // MarkerText holds single-byte text, so the Unicode bullet leaves it empty, as the picture
    // does. The fourth marker asks for level 7 and is treated as the last level, 2.
    EXPECT_EQ(Texts(), (std::vector<QByteArray>{"\xB7", "", "", ""}));
    // A level past the last takes the last; a negative level has none.
    EXPECT_EQ(Markers[3]->GetLevelInfo(Document.Style), &Level(0, 2));
    EXPECT_EQ(GetListLevel(Document.Style, 0, -1), nullptr);
    EXPECT_EQ(GetListLevel(Document.Style, -1, 0), nullptr);
}

TEST_F(MarkerFixture, ParentSearchGoesOnInThePrecedingMarkerList)
{
    AddList(dvlstDecimal, dvlstDecimal, dvlstDecimal, "%0:s.%1:s.%2:s.");
    AddMarkers({{0, 0}, {0, 0}});
    TDVMarkerList next;
    // Links the second list to the first, so that a search which reaches the front of next goes on
    // at the end of List.
    next.PrevMarkerList = &List;
    TDVMarkerItemInfo child(&Document, 0, 2, 1, false);
    next.Add(&child);
    int position = -1;
    TDVMarkerList *parentList = nullptr;
    ASSERT_TRUE(FindParentMarker(next, 0, child, position, parentList));
    EXPECT_EQ(parentList, &List);
    // The nearest marker of a higher level is the second one, at position 1.
    EXPECT_EQ(position, 1);
    RenumberMarkers(next, 0, Document.Style);
    // 2 comes from that parent in the other list, the middle 1 is the start value of the level
    // without a marker, and the last 1 is the child's own count.
    EXPECT_EQ(child.MarkerText, "2.1.1.");
    TDVMarkerItemInfo top(&Document, 0, 0, 1, false);
    // A level-0 marker has nothing above it, so the search fails even with two lists to look
    // through.
    EXPECT_FALSE(FindParentMarker(next, 1, top, position, parentList));
}

// A marker remembers its position in ListPosition. An insertion moves the later markers, so the
// remembered value must be checked against the list and corrected when the index is asked for.
TEST_F(MarkerFixture, IndexInListIsCachedAndRefreshed)
{
    AddList(dvlstDecimal, dvlstDecimal, dvlstDecimal, "");
    AddMarkers({{0, 0}, {0, 0}});
    TDVMarkerItemInfo inserted(&Document, 0, 0, 1, false);
    // Inserts behind the given marker and returns the new index; a null marker, used further down,
    // means the front.
    EXPECT_EQ(InsertMarkerAfter(List, inserted, Markers[0].get()), 1);
    EXPECT_EQ(inserted.ListPosition, 1);
    // This marker stood at 1 before the insertion; asking for its index finds 2 and stores it.
    EXPECT_EQ(Markers[1]->GetIndexInList(&List), 2);
    EXPECT_EQ(Markers[1]->ListPosition, 2);
    TDVMarkerItemInfo first(&Document, 0, 0, 1, false);
    EXPECT_EQ(InsertMarkerAfter(List, first, nullptr), 0);
    EXPECT_EQ(inserted.GetIndexInList(&List), 2);
    EXPECT_EQ(inserted.GetIndexInList(nullptr), -1);
}

// The text starts at 30 and the marker position is 10, which leaves a gap of 20. A left-aligned
// picture of 12 fits in the gap, so the box is 20. Right-aligned, it ends at the position and
// sticks out by 12: 12 + 20 = 32. Centred, it sticks out by half: 6 + 20 = 26.
TEST_F(MarkerFixture, MeasuresTheBoxByMarkerAlignment)
{
    TDVListInfo &list = AddList(dvlstPicture, dvlstDecimal, dvlstDecimal, "");
    TPicture picture;
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(12, 9);
    picture.TakeGraphic(std::move(bitmap));
    TDVListLevel &level = *list.Levels[0];
    level.SetPicture(&picture);
    level.SetLeftIndent(30);
    level.SetFirstIndent(0);
    level.SetMarkerIndent(10);
    TDVMarkerItemInfo marker(&Document, 0, 0, 1, false);
    struct Case
    {
        TDVMarkerAlignment Alignment;
        int Width;
        int Shift;
    };
    for (const Case &c : {Case{dvmaLeft, 20, 0}, Case{dvmaRight, 32, -12}, Case{dvmaCenter, 26, -6}}) {
        level.SetMarkerAlignment(c.Alignment);
        // No canvas is passed, because a picture's size does not depend on text metrics.
        const TDVMarkerMetrics metrics = marker.Measure(nullptr, &Document, false, nullptr);
        EXPECT_EQ(metrics.Width, c.Width) << c.Alignment;
        EXPECT_EQ(metrics.Shift, c.Shift) << c.Alignment;
        EXPECT_EQ(metrics.Overhang, c.Shift);
        EXPECT_EQ(metrics.Extra, 0);
        EXPECT_EQ(metrics.Height, 9);
    }
    // Minimum width: the part right of the marker position, at least the gap.
    EXPECT_EQ(marker.GetMinWidth(nullptr, nullptr, &Document), 20);
    // Right to left: the shift is the left part, the extra what the gap adds.
    Document.Style.ParaStyles()[0]->BiDiMode = dvbdRightToLeft;
    // The box stays 26 wide; the picture takes 12 of it, which leaves 14 as the extra.
    const TDVMarkerMetrics rtl = marker.Measure(nullptr, &Document, false, nullptr);
    EXPECT_EQ(rtl.Shift, 6);
    EXPECT_EQ(rtl.Extra, 14);
    // UpdateSize stores the box unless asked to keep it.
    TDVDrawLineInfo drawItem;
    int descent = 0;
    int shift = 0;
    // The last argument keeps the stored box, and this marker has not been measured into one yet,
    // so its width is still 0.
    marker.UpdateSize(0, drawItem, 0, 0, descent, shift, nullptr, &Document, nullptr, true);
    EXPECT_EQ(marker.GetWidth(), 0);
    marker.UpdateSize(0, drawItem, 0, 0, descent, shift, nullptr, &Document, nullptr, false);
    EXPECT_EQ(marker.GetWidth(), 26);
    EXPECT_EQ(marker.GetLeftOverhang(), 6);
    EXPECT_EQ(drawItem.JustifyExtra, 14);
    // No list: everything 0.
    TDVMarkerItemInfo none(&Document, -1, 0, 1, false);
    EXPECT_EQ(none.Measure(nullptr, &Document, false, nullptr).Width, 0);
}

TEST_F(MarkerFixture, PlainText)
{
    AddList(dvlstDecimal, dvlstImageList, dvlstUnicodeBullet, "");
    Level(0, 2).SetFormatStringW(QString(QChar(0x2022)) + QChar(u'?'));
    AddMarkers({{0, 0}, {0, 1}, {0, 2}});
    // Gives the plain text of a marker in single-byte or UTF-16 form; the space that separates it
    // from the paragraph text is part of the result.
    auto text = [&](int i, bool unicode) {
        QByteArray result;
        Markers[static_cast<size_t>(i)]->AsText(0, &Document, result, unicode, false, 0, {});
        return result;
    };
    EXPECT_EQ(text(0, false), "1. ");
    EXPECT_EQ(text(0, true), QByteArray("1\0.\0 \0", 6));
    // An image has no characters, so a star stands for it.
    EXPECT_EQ(text(1, false), "* ");
    EXPECT_EQ(text(1, true), QByteArray("*\0 \0", 4));
    // The bullet exists in code page 1252; a character it lacks would become "*", a real "?" stays.
    EXPECT_EQ(text(2, false), "\x95? ");
    // U+25CF is not in code page 1252. The markers are not renumbered after the change, which
    // shows that a Unicode bullet's text is read from its level at the time of writing.
    Level(0, 2).SetFormatStringW(QString(QChar(0x25CF)) + QChar(u'?'));
    EXPECT_EQ(text(2, false), "*? ");
    // The UTF-16 form can hold the character and keeps it, low byte first.
    EXPECT_EQ(text(2, true), QByteArray("\xCF\x25?\0 \0", 6));
    // A Symbol-font bullet becomes "*".
    AddList(dvlstBullet, dvlstBullet, dvlstBullet, "");
    Level(1, 0).SetFormatString("\xB7");
    bv::platform::TFont symbol;
    symbol.Name = QStringLiteral("Symbol");
    Level(1, 0).SetFont(&symbol);
    // The new marker is the fourth created, index 3, and the first of list 1.
    AddMarkers({{1, 0}});
    EXPECT_EQ(text(3, false), "* ");
}

TEST_F(MarkerFixture, NativeRecordAndHeader)
{
    AddList(dvlstDecimal, dvlstDecimal, dvlstDecimal, "");
    TDVMarkerItemInfo marker(&Document, 0, 2, 5, true);
    marker.NoHTMLImageSize = true;
    // The 1 after the style number announces one data line, the nohtmlsize one. The last four
    // fields are list 0, level 2, start value 5 and the reset flag. The name given to the writer
    // does not appear.
    EXPECT_EQ(testing::SavedRecord(marker, Document, 1, "ignored"), "-11 1 1 0 0 0 0 2 5 1\r\nnohtmlsize=1\r\n");
    TDVMarkerItemInfo read(&Document);
    int position = 0;
    ASSERT_TRUE(read.ReadDVFHeaderExtra("0 2 5 1", position, &Document));
    EXPECT_EQ(read.ListNo, 0);
    EXPECT_EQ(read.Level, 2);
    EXPECT_EQ(read.StartFrom, 5);
    EXPECT_TRUE(read.Reset);
    // A marker needs its four fields: too few, a non-number and an empty tail are refused, while a
    // line or a tab accepts the empty one.
    for (const char *bad : {"0 2 5", "0 2 x 1", ""}) {
        position = 0;
        EXPECT_FALSE(read.ReadDVFHeaderExtra(bad, position, &Document)) << bad;
    }
    TDVMarkerItemInfo copy(&Document);
    copy.AssignProperties(marker);
    EXPECT_EQ(copy.StartFrom, 5);
    EXPECT_TRUE(copy.NoHTMLImageSize);
    EXPECT_TRUE(marker.GetBoolPropertyEx(dvbpActualPrintSize, &Document.Style));
    EXPECT_FALSE(marker.GetBoolPropertyEx(dvbpPrintToBMP, &Document.Style));
}

TEST_F(MarkerFixture, MarkerListBlockRoundTrips)
{
    AddList(dvlstDecimal, dvlstDecimal, dvlstDecimal, "");
    AddMarkers({{0, 0}, {0, 1}});
    Markers[1]->Reset = true;
    Markers[1]->StartFrom = 4;
    // Set by hand and not by numbering, so a 9 after reading must have come from the data.
    Markers[1]->Counter = 9;
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    WriteMarkerList(List, buffer, 2, true);
    // Four bytes of code, two four-byte integers and 17 bytes for each marker make 46.
    ASSERT_EQ(data.size(), 4 + 8 + 2 * 17);
    EXPECT_EQ(data.left(4), QByteArray("\x2A\0\0\0", 4));
    TDVMarkerList read;
    ASSERT_TRUE(ReadMarkerList(read, data, &Document, true));
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(read.Items(1)->Level, 1);
    EXPECT_TRUE(read.Items(1)->Reset);
    EXPECT_EQ(read.Items(1)->StartFrom, 4);
    EXPECT_EQ(read.Items(1)->Counter, 9);
    // A count the data cannot hold is refused before anything is made.
    EXPECT_FALSE(ReadMarkerList(read, data.left(data.size() - 1), &Document, true));
    EXPECT_EQ(read.Count(), 0);
    QByteArray huge = data;
    // Bytes 8 to 11 hold the count, low byte first, so these four assignments make it 0x7FFFFFFF,
    // the largest positive value. Trusting it would mean a huge allocation or a read past the end.
    huge[8] = '\xFF';
    huge[9] = '\xFF';
    huge[10] = '\xFF';
    huge[11] = '\x7F';
    EXPECT_FALSE(ReadMarkerList(read, huge, &Document, true));

    QByteArray hex;
    QBuffer hexBuffer(&hex);
    hexBuffer.open(QIODevice::WriteOnly);
    // The last argument limits how many markers are written: one of the two. The hex form starts
    // directly with the two integers, without the four-byte code, and the second of them is that
    // count.
    WriteMarkerListHex(List, hexBuffer, 1);
    EXPECT_TRUE(hex.startsWith("0000000001000000"));
    ASSERT_TRUE(ReadMarkerListHex(read, hex, &Document));
    EXPECT_EQ(read.Count(), 1);
    EXPECT_FALSE(ReadMarkerListHex(read, "00zz", &Document));
}

TEST_F(MarkerFixture, DrawsImagesOnlyInsideTheList)
{
    TDVListInfo &list = AddList(dvlstImageListCounter, dvlstDecimal, dvlstDecimal, "");
    TCustomImageList images(4, 4);
    QImage red(4, 4, QImage::Format_ARGB32);
    red.fill(Qt::red);
    images.Add(red);
    images.Add(red);
    list.Levels[0]->SetImageList(&images);
    // The counters become 1, 2 and 3, and a counter picks the image one below it, so the indexes
    // are 0, 1 and 2 in a list of two images.
    AddMarkers({{0, 0}, {0, 0}, {0, 0}});
    EXPECT_TRUE(Markers[0]->GetBoolPropertyEx(dvbpPrintToBMP, &Document.Style));
    EXPECT_EQ(Markers[0]->GetImageWidth(&Document.Style), 4);
    QImage target(10, 10, QImage::Format_RGB32);
    for (int i = 0; i < 3; ++i) {
        target.fill(Qt::white);
        // The call reports success for the third marker as well; an image that is not there leaves
        // the background as it was.
        EXPECT_TRUE(Markers[static_cast<size_t>(i)]->PrintToBitmap(target, false, &Document, dvcmColor, -1, nullptr));
        // The third marker's image (index 2) is not in the list: nothing is drawn.
        EXPECT_EQ(target.pixelColor(1, 1), i < 2 ? QColor(Qt::red) : QColor(Qt::white)) << i;
    }
}

TEST_F(MarkerFixture, UndoTakesTheMarkerOutOfItsListAndBack)
{
    AddList(dvlstDecimal, dvlstDecimal, dvlstDecimal, "");
    std::vector<TDVMarkerItemInfo *> markers;
    for (int i = 0; i < 3; ++i) {
        // Here the document owns the markers, so their bare pointers are taken before the move.
        auto marker = std::make_unique<TDVMarkerItemInfo>(&Document, 0, 0, 1, false);
        markers.push_back(marker.get());
        List.Add(marker.get());
        // A marker and a text alternate, so the markers are items 0, 2 and 4, and item 2 below is
        // the second marker.
        Document.AddItemAsIs("", std::move(marker));
        Document.AddText("text");
    }
    RenumberMarkers(List, 0, Document.Style);
    // Leaves the marker list and renumbers the rest, so the third marker drops from 3 to 2.
    markers[1]->BeforeMoveToUndo(2, &Document);
    EXPECT_EQ(List.Count(), 2);
    EXPECT_EQ(markers[2]->MarkerText, "2.");
    markers[1]->AfterMoveFromUndo(2, &Document);
    ASSERT_EQ(List.Count(), 3);
    // It returns to its old place between the others, not to the end, because the numbering
    // depends on the order in the list.
    EXPECT_EQ(List.Items(1), markers[1]);
    EXPECT_EQ(markers[2]->MarkerText, "3.");
}

TEST_F(MarkerFixture, HTMLListTagsCloseAndOpenLevels)
{
    AddList(dvlstDecimal, dvlstBullet, dvlstDecimal, "");
    AddList(dvlstBullet, dvlstBullet, dvlstBullet, "");
    // Writes the tags needed between a previous marker and the given one; a null previous marker
    // means that no list is open.
    auto tags = [&](const TDVMarkerItemInfo &marker, const TDVMarkerItemInfo *previous) {
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        marker.WriteHTMLListChange(buffer, previous, false, Document.Style);
        return data;
    };
    TDVMarkerItemInfo top(&Document, 0, 0, 1, false);
    TDVMarkerItemInfo deep(&Document, 0, 2, 1, false);
    TDVMarkerItemInfo other(&Document, 1, 0, 1, false);
    EXPECT_EQ(tags(top, nullptr), "<ol>\r\n");
    // Going from level 0 to 2 opens the level in between as well, each with the tag of its own
    // type: bullet ul, then decimal ol.
    EXPECT_EQ(tags(deep, &top), "<ul><ol>\r\n");
    // Closes in the reverse order of opening, which keeps the nesting valid.
    EXPECT_EQ(tags(top, &deep), "</ol></ul>\r\n");
    EXPECT_EQ(tags(top, &top), "");
    // Another list shares nothing with the open one, so its three levels are closed before the new
    // one opens.
    EXPECT_EQ(tags(other, &deep), "</ol></ul></ol>\r\n<ul>\r\n");
}

TEST_F(MarkerFixture, RTFListTextAndOverrideCount)
{
    AddList(dvlstBullet, dvlstUnicodeBullet, dvlstDecimal, "%2:s{x}");
    Level(0, 0).SetFormatString("\xB7");
    Level(0, 1).SetFormatStringW(QString(QChar(0x2022)));
    bv::platform::TFont symbol;
    symbol.Name = QStringLiteral("Symbol");
    // The text styles' character set: no language keyword follows the font.
    symbol.Charset = Document.Style.TextStyles()[0]->Charset;
    symbol.SetSize(10);
    for (int k = 0; k < 3; ++k)
        Level(0, k).SetFont(&symbol);
    AddMarkers({{0, 0}, {0, 1}, {0, 2}});
    TDVRTFTables tables;
    // Must come before writing, since the marker names its font by an index into this table. The
    // expected prefix takes the same index from the table; fs20 is 10 points in half points.
    BuildRTFFontTable(Document.Style, tables.Fonts, tables.StyleFonts);
    const QByteArray font =
        "\\f" + QByteArray::number(tables.Fonts.Find(QStringLiteral("Symbol"), symbol.Charset)) + "\\fs20";
    // Find gives -1 for a font that is not in the table; stopping here avoids comparing two
    // equally wrong strings.
    ASSERT_NE(font, "\\f-1\\fs20");
    // The first override of list 0 is number 2, and 2 is also the one in use, so markers without a
    // reset write ls2.
    tables.ListOverrides.Add(2);
    tables.RunningOverrides.Add(2);
    auto rtf = [&](const TDVMarkerItemInfo &marker, uint8_t options) {
        Document.RTFOptions = options;
        // The fallback count has to agree with the option: one single-byte character follows a
        // Unicode one when duplicates are written, none otherwise.
        tables.UCValue = (options & dvrtfDuplicateUnicode) ? 1 : 0;
        return testing::ItemRTF(marker, Document, tables).toStdString();
    };
    EXPECT_EQ(rtf(*Markers[0], 0), ("{\\listtext\\pard\\plain" + font + " \\'b7\\tab}\\ls2\\ilvl0 ").toStdString());
    EXPECT_EQ(rtf(*Markers[1], dvrtfDuplicateUnicode),
              ("{\\listtext\\pard\\plain" + font + " \\u8226 \\'95\\tab}\\ls2\\ilvl1 ").toStdString());
    EXPECT_EQ(rtf(*Markers[1], 0), ("{\\listtext\\pard\\plain" + font + " \\u8226 \\tab}\\ls2\\ilvl1 ").toStdString());
    // Braces in the format are escaped, because RTF would read them as a group.
    EXPECT_EQ(rtf(*Markers[2], 0), ("{\\listtext\\pard\\plain" + font + " 1\\{x\\}\\tab}\\ls2\\ilvl2 ").toStdString());
    // A marker that restarts numbering takes the next of its list's overrides each time it is written.
    Markers[2]->Reset = true;
    // The order of these checks matters: writing the marker moves the running override on from 2
    // to 3, and the next write to 4.
    EXPECT_TRUE(rtf(*Markers[2], 0).ends_with("\\tab}\\ls3\\ilvl2 "));
    EXPECT_TRUE(rtf(*Markers[2], 0).ends_with("\\tab}\\ls4\\ilvl2 "));
    Markers[2]->Reset = false;
    // The markers after a restart go on in its override, so that other readers number them on from it.
    EXPECT_TRUE(rtf(*Markers[2], 0).ends_with("\\tab}\\ls4\\ilvl2 "));
    EXPECT_TRUE(rtf(*Markers[0], 0).ends_with("\\tab}\\ls4\\ilvl0 "));

    // Only reset markers of numbered levels need an override of their list.
    TDVColorList colors;
    // One counter for the one list style. The decimal marker raises it to 1, and the bullet
    // marker, though reset, leaves it there.
    TDVIntegerList overrides = TDVIntegerList::CreateFilled(1, 0);
    Markers[2]->Reset = true;
    Markers[2]->FillRTFTables(colors, overrides, &Document);
    Markers[0]->Reset = true;
    Markers[0]->FillRTFTables(colors, overrides, &Document);
    EXPECT_EQ(overrides.Get(0), 1);
}

TEST_F(MarkerFixture, HTMLTextAndListItemStyle)
{
    AddList(dvlstDecimal, dvlstUnicodeBullet, dvlstBullet, "");
    Level(0, 1).SetFormatStringW(QString(QChar(0x2022)));
    Level(0, 2).SetFormatString("l");
    bv::platform::TFont wingdings;
    wingdings.Name = QStringLiteral("Wingdings");
    Level(0, 2).SetFont(&wingdings);
    Level(0, 0).SetLeftIndent(24);
    Level(0, 0).SetMarkerIndent(24);
    Level(0, 0).SetFirstIndent(0);
    AddMarkers({{0, 0}, {0, 1}, {0, 2}});
    // Without the list-marker option the marker writes nothing of its own.
    EXPECT_EQ(MarkerHTML(*Markers[0], 0, false), "");
    // Without style sheets the text is in font tags of the level font (8 points) against text style 0 (10).
    EXPECT_EQ(MarkerHTML(*Markers[0], dvsoListMarkers, false), "<font size=1>1.</font>\r\n");
    EXPECT_EQ(MarkerHTML(*Markers[1], dvsoListMarkers, false), "<font size=1>&#8226;</font>\r\n");
    // Wingdings 108 is the black circle.
    // The face of a symbol font is not named: its characters are written as Unicode.
    EXPECT_EQ(MarkerHTML(*Markers[2], dvsoListMarkers, false), "<font size=1>&#9679;</font>\r\n");
    const QByteArray span = MarkerHTML(*Markers[0], dvsoListMarkers, true);
    EXPECT_EQ(span, "<span style=\"font-size: 8pt; font-family: 'Arial'; color: #000000; width: 0px;\">1.</span>\r\n");

    EXPECT_EQ(ListItemStyle(*Markers[0]), "");
    // With no paragraph indent the list item needs no style; an indent of 10 in the paragraph
    // style makes it write a margin of 0.
    Document.Style.ParaStyles()[0]->LeftIndent = 10;
    EXPECT_EQ(ListItemStyle(*Markers[0]), "margin-left: 0");
}

} // namespace
} // namespace dv
