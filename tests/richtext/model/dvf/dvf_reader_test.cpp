/*
 * Checks that documents saved as DVF streams load back the same, and that hand-written streams are
 * read, converted, merged or refused as expected. The round-trip tests fill a DVFDocument, pass it
 * through Save, give the bytes to a second document and compare the Describe strings of both;
 * hints, tags, checkpoints and pictures are absent from those strings and need assertions of their
 * own. The hand-written records start with six numbers: style number or item code, line count,
 * paragraph, item options, read type and tag, after which some records add fields. Item classes
 * live in a registry shared by the whole process, so the test that adds one restores it
 * afterwards.
 */
#include "dvf_test_document.h"

#include "richtext/model/base/dv_error.h"
#include "richtext/model/draw/background.h"
#include "richtext/model/draw/graphic.h"
#include "richtext/model/draw/metafile.h"
#include "richtext/model/items/item_registry.h"
#include "richtext/model/items/item_tag.h"
#include "richtext/model/items/kinds/graphic_item_info.h"
#include "richtext/model/items/kinds/image_list.h"
#include "richtext/model/items/markers/marker_item_info.h"
#include "richtext/model/items/rect_item_info.h"
#include "richtext/model/styles/font_infos.h"
#include "richtext/model/styles/list_info.h"
#include "richtext/model/styles/para_infos.h"
#include "support/heap_in_use.h"
#include "support/metafile_play_count.h"
#include "support/metafile_writer.h"
#include "support/photo_file.h"

#include <QtEndian>

#include <map>

#include <gtest/gtest.h>

namespace dv {
namespace {

using testing::Describe;
using testing::DVFDocument;
using testing::InsertAt;
using testing::Int32;
using testing::Load;
using testing::Save;
using testing::Version;

// Three items over two paragraphs in two styles, with a hint, a tag and checkpoints.
void FillSample(DVFDocument &document)
{
    // A checkpoint belongs to the item added after it. "start" therefore lands on item 0, while
    // "end" has no item behind it and stays the document's pending checkpoint; the tests rely on
    // both cases.
    document.AddCheckpoint("start", true, TDVTag::FromInteger(3));
    document.AddText("first", 0, 0);
    // Paragraph -1 continues the paragraph of the item before, so "first" and "second" share one
    // and "third" opens the other.
    document.AddText("second", 1, -1);
    document.AddText("third", 1, 1);
    document.GetItem(1)->SetHint("hint \"q\"");
    document.GetItem(2)->SetTag(TDVTag::FromInteger(9));
    document.AddCheckpoint("end", false, TDVTag::FromInteger(0));
}

// Saves and reloads the sample in text form, in binary form and with styles stored by name.
// Describe covers text, style, paragraph and options; the hint, tag and checkpoint assertions
// cover what it leaves out.
TEST(DVFReaderTest, WrittenDocumentsReadBackTheSame)
{
    for (TDVFOptions options : {TDVFOptions{0}, dvfoSaveBinary, dvfoUseStyleNames}) {
        SCOPED_TRACE(options);
        DVFDocument source;
        source.DVFOptions = options;
        FillSample(source);
        // The option bit, the raw bytes and the style's Unicode flag must agree: the four bytes
        // are "fi" in UTF-16, low byte first. The target's style 0 gets the same flag, as
        // otherwise the reader would convert the text and set a warning, failing the check for
        // none.
        source.GetItem(0)->ItemOptions |= dvioUnicode;
        source.SetItemTextRaw(0, QByteArray("f\0i\0", 4));
        source.Style.TextStyles().GetItem(0)->Unicode = true;

        DVFDocument target;
        target.DVFOptions = options;
        target.Style.TextStyles().GetItem(0)->Unicode = true;
        // Content that has to disappear: Load replaces a document's items instead of adding to
        // them.
        target.AddText("old", 0, 0);
        ASSERT_TRUE(Load(target, Save(source)));
        EXPECT_EQ(Describe(target), Describe(source));
        EXPECT_EQ(target.GetItem(1)->Hint(), "hint \"q\"");
        EXPECT_EQ(target.GetItem(2)->Tag().Value, 9);
        ASSERT_NE(target.GetItemCheckpoint(0), nullptr);
        EXPECT_EQ(target.GetItemCheckpoint(0)->Name, "start");
        EXPECT_EQ(target.GetItemCheckpoint(0)->Tag.Value, 3);
        EXPECT_TRUE(target.GetItemCheckpoint(0)->RaiseEvent);
        ASSERT_NE(target.GetPendingCheckpoint(), nullptr);
        EXPECT_EQ(target.GetPendingCheckpoint()->Name, "end");
        EXPECT_EQ(target.GetCheckpointCount(), 2);
        EXPECT_EQ(target.Warnings, 0);
    }
}

// The first literal is split in two because b is a hexadecimal digit, and "\x20b" would be read as
// one escape. Its six bytes are a, U+2029 and b as UTF-16 units with the low byte first.
TEST(DVFReaderTest, UnicodeTextHoldingParagraphSeparatorsReadsBack)
{
    // U+2029 ends a raw UTF-16 line and U+0000 may not stand in one: such text still comes back whole, in a
    // record of several paragraphs and in the one-item record of a selection.
    const QByteArray separated("a\0\x29\x20"
                               "b\0",
                               6);
    const QByteArray nul("\0\0c\0", 4);
    for (TDVFOptions options : {TDVFOptions{0}, dvfoSaveBinary}) {
        SCOPED_TRACE(options);
        DVFDocument source;
        source.DVFOptions = options;
        source.Style.TextStyles().GetItem(0)->Unicode = true;
        for (const QByteArray &text : {separated, QByteArray("d\0", 2), nul}) {
            source.AddText("", 0, 0);
            source.GetItem(source.GetItemCount() - 1)->ItemOptions |= dvioUnicode;
            source.SetItemTextRaw(source.GetItemCount() - 1, text);
        }
        // The target keeps its default options even when the source wrote binary data, so the form
        // of each record has to be taken from the stream itself.
        DVFDocument target;
        target.Style.TextStyles().GetItem(0)->Unicode = true;
        ASSERT_TRUE(Load(target, Save(source)));
        EXPECT_EQ(Describe(target), Describe(source));

        // Offsets are caret positions counted from 1 in characters, not bytes. From 1 to 3 covers
        // two characters, "a" and U+2029, which are the four bytes that left(4) expects.
        source.SelStartNo = source.SelEndNo = 0;
        source.SelStartOffs = 1;
        source.SelEndOffs = 3;
        ASSERT_TRUE(Load(target, Save(source, true)));
        ASSERT_EQ(target.GetItemCount(), 1);
        EXPECT_EQ(target.GetItemTextRaw(0), separated.left(4));
    }
}

// One header can stand for several items, one for each text line it counts. Three lines under "0 3
// 1 0 0 0" give three items of style 0 in paragraph style 1, with texts 61, 62 and 63 in
// hexadecimal. With 4 in the options field, each of the items carries that option.
TEST(DVFReaderTest, TextRecordLinesBecomeParagraphsOrLines)
{
    DVFDocument document;
    ASSERT_TRUE(Load(document, Version + "0 3 1 0 0 0\r\na\r\nb\r\nc\r\n"));
    EXPECT_EQ(Describe(document), (std::vector<std::string>{"0/1/0:61", "0/1/0:62", "0/1/0:63"}));
    ASSERT_TRUE(Load(document, Version + "0 2 1 4 0 0\r\na\r\nb\r\n"));
    EXPECT_EQ(Describe(document), (std::vector<std::string>{"0/1/4:61", "0/1/4:62"}));
}

// The stream's version decides how many fields a header has. Without a version line, the five
// numbers "0 1 0 0 0" are a complete header; after the 1.3 line the same five are one short and
// the load fails.
TEST(DVFReaderTest, VersionOneZeroHasNoOptionsField)
{
    DVFDocument document;
    ASSERT_TRUE(Load(document, "0 1 0 0 0\r\nold\r\n"));
    EXPECT_EQ(Describe(document), (std::vector<std::string>{"0/0/0:6f6c64"}));
    // The same line under version 1.3 lacks its tag field.
    EXPECT_FALSE(Load(document, Version + "0 1 0 0 0\r\nold\r\n"));
}

// Zero bytes count as a valid stream, so the load succeeds and still clears the item that was
// there.
TEST(DVFReaderTest, EmptyStreamLoadsAnEmptyDocument)
{
    DVFDocument document;
    document.AddText("x", 0, 0);
    EXPECT_TRUE(Load(document, QByteArray()));
    EXPECT_EQ(document.GetItemCount(), 0);
}

// A checkpoint is a record of code -2 whose single text line is its name. After the tag may follow
// two flags, RaiseEvent and then Persistent, and both are false when left out, as for "one" with
// tag 7.
TEST(DVFReaderTest, CheckpointRecords)
{
    DVFDocument document;
    // No flags after the tag; a second checkpoint before the same item is ignored.
    ASSERT_TRUE(Load(document, Version + "-2 1 0 0 0 7\r\none\r\n-2 1 0 0 0 8 1 1\r\ntwo\r\n0 1 0 0 0 0\r\na\r\n"));
    ASSERT_NE(document.GetItemCheckpoint(0), nullptr);
    EXPECT_EQ(document.GetItemCheckpoint(0)->Name, "one");
    EXPECT_EQ(document.GetItemCheckpoint(0)->Tag.Value, 7);
    EXPECT_FALSE(document.GetItemCheckpoint(0)->RaiseEvent);
    EXPECT_FALSE(document.GetItemCheckpoint(0)->Persistent);
    EXPECT_EQ(document.GetCheckpointCount(), 1);
}

// A checkpoint read in the middle of a document lands on its item, linked in item order, whether or not the
// document has an end checkpoint pending; that one stays pending.
TEST(DVFReaderTest, InsertingInTheMiddleKeepsTheEndCheckpointPending)
{
    DVFDocument document;
    document.AddText("one", 0, 0);
    document.AddCheckpoint("first", false, TDVTag::FromInteger(0));
    document.AddText("two", 0, 0);
    document.AddText("three", 0, 0);
    document.AddCheckpoint("end", false, TDVTag::FromInteger(0));
    // Position 2 lies before "three", so the order becomes one, two, mid, three and "read" belongs
    // to item 2.
    ASSERT_TRUE(InsertAt(document, Version + "-2 1 0 0 0 5 1 1\r\nread\r\n0 1 0 0 0 0\r\nmid\r\n", 2));
    ASSERT_EQ(document.GetItemCount(), 4);
    ASSERT_NE(document.GetPendingCheckpoint(), nullptr);
    EXPECT_EQ(document.GetPendingCheckpoint()->Name, "end");
    ASSERT_NE(document.GetItemCheckpoint(2), nullptr);
    EXPECT_EQ(document.GetItemCheckpoint(2)->Name, "read");
    EXPECT_EQ(document.GetItemCheckpoint(2)->Tag.Value, 5);
    EXPECT_TRUE(document.GetItemCheckpoint(2)->RaiseEvent);
    EXPECT_TRUE(document.GetItemCheckpoint(2)->Persistent);
    EXPECT_EQ(document.GetCheckpointCount(), 3);
    // Walks the Next links, which hold the checkpoints placed on items. The pending one is counted
    // by GetCheckpointCount but is not part of this chain, hence a count of 3 against two entries.
    QList<QByteArray> chain;
    for (const TDVCPInfo *checkpoint = document.GetFirstCheckpoint(); checkpoint != nullptr;
         checkpoint = checkpoint->Next)
        chain.append(checkpoint->Name + '@' + QByteArray::number(checkpoint->ItemNo));
    EXPECT_EQ(chain, (QList<QByteArray>{"first@1", "read@2"}));

    // Without a pending checkpoint the read one lands on its item, linked in item order.
    DVFDocument plain;
    plain.AddText("one", 0, 0);
    // Added before "two", so "last" sits on item 1 until the insertion at 1 pushes "two" to
    // position 2. "read" then has to be linked in front of it, although it was created later.
    plain.AddCheckpoint("last", false, TDVTag::FromInteger(0));
    plain.AddText("two", 0, 0);
    ASSERT_TRUE(InsertAt(plain, Version + "-2 1 0 0 0 0\r\nread\r\n0 1 0 0 0 0\r\nmid\r\n", 1));
    ASSERT_NE(plain.GetItemCheckpoint(1), nullptr);
    EXPECT_EQ(plain.GetItemCheckpoint(1)->Name, "read");
    EXPECT_EQ(plain.GetCheckpointCount(), 2);
    EXPECT_EQ(plain.GetFirstCheckpoint()->Name, "read");
    EXPECT_EQ(plain.GetLastCheckpoint()->Name, "last");
}

// With dvoTagsArePChars tags are strings, and the quotes carry meaning: a bare 0 stands for no tag
// at all, while "0" in quotes is a tag whose text is the digit.
TEST(DVFReaderTest, StringTagsZeroAndQuotedZero)
{
    DVFDocument document;
    document.Options = dvoTagsArePChars;
    ASSERT_TRUE(Load(document, Version + "0 1 0 0 0 0\r\na\r\n0 1 0 0 0 \"0\"\r\nb\r\n"));
    EXPECT_FALSE(document.GetItemTag(0).Text.has_value());
    EXPECT_EQ(document.GetItemTag(1).Text, QByteArray("0"));
}

TEST(DVFReaderTest, UnknownStyleNumbers)
{
    DVFDocument document;
    const int count = document.Style.TextStyles().Count();
    // Styles are numbered from 0 to count - 1, so count + 2 names none of them. By default this
    // fails the load; with dvfoConvUnknownStylesToZero the item takes style 0 instead. The warning
    // is set in both cases, so a caller can tell that a style was replaced.
    const QByteArray data = Version + QByteArray::number(count + 2) + " 1 0 0 0 0\r\na\r\n";
    EXPECT_FALSE(Load(document, data));
    EXPECT_EQ(document.Warnings, dvfwUnknownStyleNo);
    document.DVFOptions = dvfoConvUnknownStylesToZero;
    ASSERT_TRUE(Load(document, data));
    EXPECT_EQ(Describe(document), (std::vector<std::string>{"0/0/0:61"}));
    EXPECT_EQ(document.Warnings, dvfwUnknownStyleNo);
}

// The Unicode flag of the style in the document decides the form in which text is kept, whatever
// form the stream has. "ab" read into the Unicode style 1 becomes 61 00 62 00 and gains option 8;
// the UTF-16 text in the second stream becomes 41 42 in style 0 and loses that option.
TEST(DVFReaderTest, TextIsConvertedToTheFormOfItsStyle)
{
    DVFDocument document;
    document.Style.TextStyles().GetItem(1)->Unicode = true;
    ASSERT_TRUE(Load(document, Version + "1 1 0 0 0 0\r\nab\r\n"));
    EXPECT_EQ(Describe(document), (std::vector<std::string>{"1/0/8:61006200"}));
    EXPECT_EQ(document.Warnings, dvfwConvToUnicode);
    // Read type 3 carries the UTF-16 bytes as hexadecimal digits. The warnings below are compared
    // for equality, so the second load must also have dropped the ConvToUnicode warning of the
    // first.
    ASSERT_TRUE(Load(document, Version + "0 1 0 8 3 0\r\n41004200\r\n"));
    EXPECT_EQ(Describe(document), (std::vector<std::string>{"0/0/0:4142"}));
    EXPECT_EQ(document.Warnings, dvfwConvFromUnicode);
}

// Paragraph -1 in the first inserted record joins it to the item before the insertion point. "mid"
// takes over paragraph style 1 from "one" and gets option 1, the mark of an item that continues
// its paragraph; "two" keeps its own start.
TEST(DVFReaderTest, InsertingContinuesTheParagraphAtTheSeam)
{
    DVFDocument document;
    document.AddText("one", 0, 1);
    document.AddText("two", 0, 1);
    ASSERT_TRUE(InsertAt(document, Version + "1 1 -1 0 0 0\r\nmid\r\n", 1));
    EXPECT_EQ(Describe(document), (std::vector<std::string>{"0/1/0:6f6e65", "1/1/1:6d6964", "0/1/0:74776f"}));
}

TEST(DVFReaderTest, StyleBlocksReplaceOrMergeTheSheetsStyles)
{
    DVFDocument source;
    TFontInfo *added = source.Style.TextStyles().Add();
    added->StyleName = "Extra";
    added->Size = 31;
    // The index of the new style equals the number of default styles. After loading, the sheet
    // must hold extra + 1 styles: the source's list takes the place of the target's defaults
    // instead of being appended to them.
    const int extra = source.Style.TextStyles().Count() - 1;
    source.AddText("a", extra, 0);
    for (TDVFOptions binary : {TDVFOptions{0}, dvfoSaveBinary}) {
        source.DVFOptions = dvfoSaveTextStyles | dvfoSaveParaStyles | binary;
        source.SelStartNo = source.SelEndNo = 0;
        source.SelStartOffs = 1;
        source.SelEndOffs = 2;
        const QByteArray data = Save(source, true);

        DVFDocument loaded;
        ASSERT_TRUE(Load(loaded, data));
        ASSERT_EQ(loaded.Style.TextStyles().Count(), extra + 1);
        EXPECT_EQ(loaded.Style.TextStyles().GetItem(extra)->StyleName, "Extra");
        EXPECT_EQ(Describe(loaded), Describe(source));

        // Inserting merges: the new style is added and the item refers to it; a second insertion finds it.
        DVFDocument inserted;
        inserted.AddText("x", 0, 0);
        // The number in the stream is an index into the source's sheet, so the reader has to
        // translate it. Size 31 is therefore looked up through the inserted item's own StyleNo
        // rather than at a fixed index.
        ASSERT_TRUE(InsertAt(inserted, data, 1));
        ASSERT_EQ(inserted.GetItemCount(), 2);
        EXPECT_EQ(inserted.Style.TextStyles().GetItem(inserted.GetItem(1)->StyleNo)->Size, 31);
        const int styles = inserted.Style.TextStyles().Count();
        ASSERT_TRUE(InsertAt(inserted, data, 2));
        EXPECT_EQ(inserted.Style.TextStyles().Count(), styles);
        EXPECT_EQ(inserted.GetItem(2)->StyleNo, inserted.GetItem(1)->StyleNo);
    }
}

// A document that answers image lists by their number and records what it was asked.
class ImageListLookupDocument : public DVFDocument
{
public:
    // Keyed by the Tag of the image list. The pointers are not owned, so the lists have to outlive
    // the document's use of them.
    std::map<int, TCustomImageList *> Lists;
    // Every number asked for, in order and with repeats, so that a test can also tell how often
    // the reader asked.
    std::vector<int> Asked;
    // Answers null for a number without an entry, after recording the question.
    TCustomImageList *DVFImageListNeeded(int tag) override
    {
        Asked.push_back(tag);
        const auto found = Lists.find(tag);
        return found != Lists.end() ? found->second : nullptr;
    }
};

TEST(DVFReaderTest, ListStylesCarryTheirImageListsAndMarkersTheirMappedLists)
{
    TCustomImageList sourceImages(8, 8);
    sourceImages.Tag = 7;
    ImageListLookupDocument source;
    // With a plain list style in front, the image list's style has number 1, so a marker whose
    // number was lost and fell back to 0 would point to the wrong style.
    source.Style.ListStyles().Add()->Levels.Add();
    TDVListLevel &level = *source.Style.ListStyles().Add()->Levels.Add();
    level.SetListType(dvlstImageList);
    level.SetImageList(&sourceImages);
    source.AddItem("", std::make_unique<TDVMarkerItemInfo>(&source, 1, 0, 1, false));
    source.AddText("item", 0, -1);
    source.DVFOptions = dvfoSaveParaStyles;
    source.SelStartNo = 0;
    source.SelEndNo = 1;
    source.SelStartOffs = 0;
    source.SelEndOffs = 5;
    const QByteArray data = Save(source, true);

    // Loading: the list style asks the document for the list of the stored number.
    TCustomImageList targetImages(8, 8);
    ImageListLookupDocument loaded;
    // The stream carries the number 7 rather than the images. The loaded level has to point to
    // targetImages, a different object from the list the source used, and the lookup must have
    // been made exactly once.
    loaded.Lists[7] = &targetImages;
    ASSERT_TRUE(Load(loaded, data));
    EXPECT_EQ(loaded.Asked, std::vector<int>{7});
    ASSERT_EQ(loaded.Style.ListStyles().Count(), 2);
    EXPECT_EQ(loaded.Style.ListStyles().GetItem(1)->Levels[0]->ImageList(), &targetImages);
    EXPECT_EQ(loaded.Warnings, 0);

    // Inserting into a document with list styles of its own: the styles are added and the marker follows its
    // list to its new number.
    ImageListLookupDocument inserted;
    inserted.Style.ListStyles().Add()->Levels.Add()->SetListType(dvlstDecimal);
    // The target already has a decimal list style, so the numbers in the stream no longer match
    // its sheet. The marker is checked through its own ListNo, which must lead to a style whose
    // first level is an image list.
    ASSERT_TRUE(InsertAt(inserted, data, 0));
    const auto *marker = dynamic_cast<const TDVMarkerItemInfo *>(inserted.GetItem(0));
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(inserted.Style.ListStyles().GetItem(marker->ListNo)->Levels[0]->ListType(), dvlstImageList);
    EXPECT_EQ(inserted.Warnings, 0);
}

TEST(DVFReaderTest, LayoutAndDocumentPropertiesLoad)
{
    DVFDocument source;
    source.AddText("a", 0, 0);
    // The first property contains a line break, so it comes back whole only if the reader does not
    // take that break for the end of the value.
    source.DocProperties = {"A=1\r\n2", "B"};
    source.DVFOptions = dvfoSaveLayout | dvfoSaveDocProperties | dvfoSaveBinary;
    TDVLayoutInfo layout;
    layout.LeftMargin = 11;
    layout.FirstParaAborted = true;
    layout.FirstMarkerListNo = 2;
    QByteArray data = Save(source, false, &layout);
    // Properties are written for selections; the layout for whole documents: join both streams' blocks.
    source.SelStartNo = source.SelEndNo = 0;
    source.SelStartOffs = 1;
    source.SelEndOffs = 2;
    // The selection stream is cut just before the header of its text item, which leaves the
    // version line and the properties. The whole-document stream follows without its own version
    // line, as that may stand only at the start of the joined stream.
    const QByteArray selection = Save(source, true);
    data = selection.left(selection.indexOf("0 1 0 0 0 0")) + data.mid(Version.size());

    DVFDocument target;
    // The reader takes these blocks on request: the load options are separate from the save
    // options that wrote them.
    target.DVFOptions = dvfoLoadLayout | dvfoLoadDocProperties;
    TDVLayoutInfo read;
    ASSERT_TRUE(Load(target, data, &read));
    EXPECT_TRUE(read.Loaded);
    EXPECT_EQ(read.LeftMargin, 11);
    EXPECT_TRUE(read.FirstParaAborted);
    EXPECT_EQ(read.FirstMarkerListNo, 2);
    EXPECT_EQ(target.DocProperties, source.DocProperties);
}

// Damaged and hostile streams: each is refused and leaves the document as it was.
TEST(DVFReaderTest, InvalidStreamsLeaveTheDocumentUnchanged)
{
    // A valid record placed before the damaged one in many of the cases, so that the failure comes
    // after an item has already been read and that item must not show up in the document.
    const QByteArray good = Version + "0 1 0 0 0 0\r\nnew\r\n";
    // Covers missing lines, counts that are no number, negative, too large for the data or too
    // large for an int, an unknown read type, binary lengths that are negative or exceed the bytes
    // left, odd or wrong hexadecimal digits, and zero characters within text. The explicit lengths
    // keep the embedded zero bytes: in the last but one, an 11-byte header, 2 for the line end, 3
    // for the text and 2 more make 18.
    const QByteArray cases[] = {
        good + "0 2 0 0 0 0\r\ncut\r\n",
        Version + "0 x 0 0 0 0\r\na\r\n",
        Version + "0 1 0 0 9 0\r\na\r\n",
        Version + "0 2147483647 0 0 0 0\r\na\r\n",
        Version + "0 -1 0 0 0 0\r\na\r\n",
        Version + "0 99999999999 0 0 0 0\r\na\r\n",
        good + "-7 2 0 0 2 0 0 0\r\nTBitmap\r\n" + Int32(1000) + "xx",
        good + "-7 2 0 0 0 0 0 0\r\nTBitmap\r\nZZ\r\n",
        good + "-9 2 0 0 2 0 3\r\n\r\n" + Int32(-5),
        good + "-9 2 0 0 0 0 1\r\n\r\n0E0\r\n",
        good + "-9 2 0 0 0 0 1\r\n\r\n0D00\r\n",
        good + "-9 2 0 0 0 0 1\r\n\r\n0E0102030405\r\n",
        good + "0 1 0 8 0 0\r\nA",
        good + "0 1 0 8 3 0\r\n410\r\n",
        good + "0 1 0 8 3 0\r\nXY00\r\n",
        good + "-2 1 0 0 0 0 x\r\nname\r\n",
        good + QByteArray("0 1 0 0 0 0\r\na\0b\r\n", 18),
        good + QByteArray("0 1 0 8 0 0\r\nA\0\0\0\x29\x20", 19),
    };
    for (const QByteArray &data : cases) {
        SCOPED_TRACE(data.toStdString());
        DVFDocument document;
        // Background and layout are both requested, so the check that layout.Loaded stays false is
        // made with the reader willing to fill it.
        document.DVFOptions = dvfoLoadBack | dvfoLoadLayout;
        document.AddText("kept", 0, 0);
        document.AddCheckpoint("pending", false, TDVTag::FromInteger(0));
        const int styles = document.Style.TextStyles().Count();
        TDVLayoutInfo layout;
        EXPECT_FALSE(Load(document, data, &layout));
        // The hexadecimal text spells "kept". The pending checkpoint and the number of styles are
        // compared as well, since a failed load must leave them alone too.
        EXPECT_EQ(Describe(document), (std::vector<std::string>{"0/0/0:6b657074"}));
        ASSERT_NE(document.GetPendingCheckpoint(), nullptr);
        EXPECT_EQ(document.Style.TextStyles().Count(), styles);
        EXPECT_FALSE(layout.Loaded);
    }
}

// A block starts with its length, which lets it sit inside a larger stream. The reader has to stop
// right at its end, leaving "after" for whoever reads next, and must clear dvstLoadingBlock when
// it is done.
TEST(DVFReaderTest, CellBlockReadsWhatTheWriterFramed)
{
    DVFDocument source;
    source.AddText("cell", 0, 0);
    QByteArray data;
    QBuffer out(&data);
    out.open(QIODevice::WriteOnly);
    WriteDVFBlock(source, out);
    data += "after";

    DVFDocument target;
    QBuffer in(&data);
    in.open(QIODevice::ReadOnly);
    ASSERT_TRUE(ReadDVFBlock(target, in));
    EXPECT_EQ(Describe(target), Describe(source));
    EXPECT_EQ(in.readAll(), "after");
    EXPECT_EQ(target.State & dvstLoadingBlock, 0u);

    // The length promises 500 bytes but only 13 follow, the 11 of the header and its line end, so
    // the block is refused.
    QByteArray cut = Int32(500) + "0 1 0 0 0 0\r\n";
    QBuffer cutIn(&cut);
    cutIn.open(QIODevice::ReadOnly);
    EXPECT_FALSE(ReadDVFBlock(target, cutIn));
}

} // namespace
} // namespace dv

namespace dv {
namespace {

// An item of a registered code whose record is a name line, then its body as binary data.
class BodyItem : public TDVRectItemInfo
{
public:
    static const TDVItemClassInfo ClassInfo;
    static constexpr int Code = -101;
    // StyleNo doubles as the item code: it is the first number of the record, and the reader looks
    // up the class to create by it.
    explicit BodyItem(TCustomDVData *document) : TDVRectItemInfo(document) { StyleNo = Code; }
    TDVItemClass ClassType() const override { return &ClassInfo; }

    QByteArray Body;

    void SaveDVF(QIODevice &stream, TCustomDVData *document, int, int paraNo, const QByteArray &name, int,
                 bool forceSameAsPrev) const override
    {
        // The read type in the header and the form of the body come from the same flag and must
        // agree, as the reader learns only from the header how to decode the body. The line count
        // of 2 covers the name and the body.
        const bool binary = (DocumentDVFOptions(document) & dvfoSaveBinary) != 0;
        WriteItemDVFHeader(stream, *this, document, 2, paraNo, binary ? dvfrtBinary : dvfrtText, forceSameAsPrev,
                           TDVFOptionsRule::ContinuationRule);
        WriteLineToStream(stream, name);
        WriteDVFData(stream, Body, binary);
    }
    // Called for one line at a time, with lineNo starting at 0. The name comes first; for a binary
    // record that call also switches readMode, so that the body arrives as a block of data and not
    // as text up to a line end. The second call decodes the body and reports failure if it cannot.
    bool ReadDVFLine(const QByteArray &line, TCustomDVData *, int readType, int lineNo, int, QByteArray &name,
                     int &readMode, int &) override
    {
        if (lineNo == 0) {
            name = line;
            if (readType == dvfrtBinary)
                readMode = dvfrmBinary;
            return true;
        }
        bool decoded = false;
        Body = ReadDVFData(line, readType == dvfrtBinary, decoded);
        return decoded;
    }
};
// Ties the class name to the parent's record and to the function that constructs the item.
// RegistrationScope enters it under code -101, which is how the reader gets from a number in the
// stream to a BodyItem.
inline const TDVItemClassInfo BodyItem::ClassInfo{"BodyItem", &TDVRectItemInfo::ClassInfo, &ConstructItem<BodyItem>};

// Registers the test's item class and puts the registry back as it was afterwards.
class RegistrationScope
{
public:
    // FSaved is filled before the constructor body runs, so the copy does not yet contain
    // BodyItem.
    RegistrationScope() : FSaved(RegisteredItemClasses()) { RegisterItemClass(BodyItem::Code, &BodyItem::ClassInfo); }
    ~RegistrationScope()
    {
        // The registry is emptied and then refilled from the saved entries, which drops BodyItem
        // and keeps the rest for the tests that follow.
        FreeItemRegistry();
        for (const TDocViewItemTypeInfo &entry : FSaved)
            RegisterItemClass(entry.StyleNo, entry.ItemClass);
    }
    // A copy would empty and refill the registry a second time when it is destroyed, so copying is
    // ruled out.
    RegistrationScope(const RegistrationScope &) = delete;
    RegistrationScope &operator=(const RegistrationScope &) = delete;

private:
    std::vector<TDocViewItemTypeInfo> FSaved;
};

TEST(DVFReaderTest, RegisteredItemsReadTheirOwnLines)
{
    // Declared outside the loop so that the class stays registered until the documents of both
    // passes are gone.
    RegistrationScope registration;
    for (TDVFOptions options : {TDVFOptions{0}, dvfoSaveBinary}) {
        SCOPED_TRACE(options);
        DVFDocument source;
        source.DVFOptions = options;
        source.AddText("before", 0, 0);
        auto item = std::make_unique<BodyItem>(&source);
        // Ten bytes chosen to break a reader that looks for line ends or zero terminators: a line
        // break, a zero byte and the two bytes of U+2029, then a space and "body".
        item->Body = QByteArray("\r\n\0\x29\x20 body", 10);
        item->ParaNo = 0;
        source.AddItem("name", std::move(item));
        source.AddText("after", 0, -1);

        DVFDocument target;
        ASSERT_TRUE(Load(target, Save(source)));
        ASSERT_EQ(Describe(target), Describe(source));
        EXPECT_EQ(target.GetItemTextRaw(1), "name");
        // The cast relies on the assertion above: equal descriptions mean that item 1 carries code
        // -101, for which the registry builds a BodyItem.
        EXPECT_EQ(static_cast<BodyItem *>(target.GetItem(1))->Body, QByteArray("\r\n\0\x29\x20 body", 10));
    }
}

// No class is registered for -555, so the reader has to find the end of the record from its header
// alone: one name line, then a binary block of 3 bytes. The next record follows "abc" with no line
// break between, so a wrong length would spoil its header.
TEST(DVFReaderTest, UnknownItemCodesAreSkippedWithTheirLines)
{
    DVFDocument document;
    ASSERT_TRUE(Load(document, Version + "-555 2 0 0 2 0 x\r\nname\r\n" + Int32(3) + "abc" + "0 1 0 0 0 0\r\na\r\n"));
    EXPECT_EQ(Describe(document), (std::vector<std::string>{"0/0/0:61"}));
}

} // namespace
} // namespace dv

namespace dv {
namespace {

TEST(DVFReaderTest, BackgroundPictureAndColourRoundTrip)
{
    // A bitmap, and a metafile, which must come back as a metafile (reading it as a bitmap failed the load).
    TBitmap bitmap;
    bitmap.SetSize(3, 2);
    // Draws a red rectangle over the left half of a 100 by 50 picture.
    bv::testing::EmfWriter emf(QRect(0, 0, 100, 50));
    emf.CreateBrush(1, qRgb(255, 0, 0)).SelectObject(1).SelectNullPen().Rectangle(QRect(0, 0, 50, 50));
    TMetafile metafile;
    QByteArray emfBytes = emf.Bytes();
    QBuffer emfBuffer(&emfBytes);
    emfBuffer.open(QIODevice::ReadOnly);
    ASSERT_TRUE(metafile.LoadFromStream(emfBuffer));
    // Runs both kinds of picture through both forms, four passes in all. Comparing class names
    // shows that the stream keeps the kind of picture, not just its size.
    for (const TGraphic *picture : {static_cast<const TGraphic *>(&bitmap), static_cast<const TGraphic *>(&metafile)})
        for (TDVFOptions binary : {TDVFOptions{0}, dvfoSaveBinary}) {
            SCOPED_TRACE(picture->ClassName().toStdString() + (binary != 0 ? " binary" : " text"));
            DVFDocument source;
            source.DVFOptions = dvfoSaveBack | binary;
            source.AddText("a", 0, 0);
            TDVBackground back(true);
            back.SetImage(*picture, dvpaDoNothing, nullptr);
            back.Style = bsBottomRight;
            QByteArray data;
            QBuffer out(&data);
            out.open(QIODevice::WriteOnly);
            ASSERT_TRUE(SaveDVF(source, out, false, nullptr, &back, 0x123456));

            DVFDocument target;
            target.DVFOptions = dvfoLoadBack;
            TDVBackground read(true);
            // Starts from clNone, so the colour found after the load can only have come from the
            // stream.
            bv::TColor color = bv::clNone;
            QBuffer in(&data);
            in.open(QIODevice::ReadOnly);
            ASSERT_TRUE(LoadDVF(target, in, color, nullptr, &read));
            EXPECT_EQ(color, 0x123456);
            EXPECT_EQ(read.Style, bsBottomRight);
            ASSERT_NE(read.GetImage(), nullptr);
            EXPECT_EQ(read.GetImage()->ClassName(), picture->ClassName());
            EXPECT_EQ(read.GetImage()->Width(), picture->Width());
            EXPECT_EQ(read.GetImage()->Height(), picture->Height());
            EXPECT_EQ(Describe(target), Describe(source));

            // Without dvfoLoadBack the record is read over and nothing is taken.
            DVFDocument ignoring;
            TDVBackground untouched(true);
            bv::TColor kept = bv::clNone;
            QBuffer again(&data);
            again.open(QIODevice::ReadOnly);
            ASSERT_TRUE(LoadDVF(ignoring, again, kept, nullptr, &untouched));
            EXPECT_EQ(kept, bv::clNone);
            EXPECT_EQ(untouched.Style, bsNoBitmap);
        }
}

} // namespace
} // namespace dv

namespace dv {
namespace {

TEST(DVFReaderTest, PicturesRoundTripWithTheirBody)
{
    for (TDVFOptions binary : {TDVFOptions{0}, dvfoSaveBinary}) {
        SCOPED_TRACE(binary);
        DVFDocument source;
        // With dvfoSavePicturesBody the picture itself goes into the stream. Describe shows
        // nothing of it, so width, hint and name are checked one by one.
        source.DVFOptions = dvfoSavePicturesBody | binary;
        source.AddText("before", 0, 0);
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->SetSize(4, 3);
        auto picture = std::make_unique<TDVGraphicItemInfo>(&source, std::move(bitmap), 0);
        picture->ParaNo = 0;
        picture->SetHint("pic");
        source.AddItem("img", std::move(picture));
        source.AddText("after", 0, -1);

        DVFDocument target;
        target.DVFOptions = binary;
        ASSERT_TRUE(Load(target, Save(source)));
        ASSERT_EQ(Describe(target), Describe(source));
        const auto *read = dynamic_cast<const TDVGraphicItemInfo *>(target.GetItem(1));
        ASSERT_NE(read, nullptr);
        ASSERT_NE(read->GetGraphic(), nullptr);
        EXPECT_EQ(read->GetGraphic()->Width(), 4);
        EXPECT_EQ(read->Hint(), "pic");
        EXPECT_EQ(target.GetItemTextRaw(1), "img");
        EXPECT_EQ(target.Warnings, 0);
    }
}

TEST(DVFReaderTest, ReadingPlaysNoMetafilePicture)
{
    // A 100 x 50 pixel picture drawing a red bar on its left half.
    bv::testing::EmfWriter emf(QRect(0, 0, 100, 50));
    emf.CreateBrush(1, qRgb(255, 0, 0)).SelectObject(1).SelectNullPen().Rectangle(QRect(0, 0, 50, 50));
    auto metafile = std::make_unique<TMetafile>();
    QByteArray bytes = emf.Bytes();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    ASSERT_TRUE(metafile->LoadFromStream(buffer));
    const QSize shown(metafile->Width(), metafile->Height());
    ASSERT_FALSE(shown.isEmpty());
    for (TDVFOptions binary : {TDVFOptions{0}, dvfoSaveBinary}) {
        SCOPED_TRACE(binary);
        DVFDocument source;
        source.DVFOptions = dvfoSavePicturesBody | binary;
        // The item takes ownership of its graphic, so each pass hands it a copy and keeps the
        // original for the next.
        source.AddItem("img", std::make_unique<TDVGraphicItemInfo>(&source, CopyGraphic(*metafile), 0));
        const QByteArray saved = Save(source);

        // Created after Save so that plays during writing are not counted. Reading the picture's
        // width and height must not play it either, which is why the check for zero comes after
        // the size comparison.
        const bv::testing::MetafilePlayCount count;
        DVFDocument target;
        ASSERT_TRUE(Load(target, saved));
        const TGraphic *picture = target.GetItem(0)->GetGraphic();
        ASSERT_NE(dynamic_cast<const TMetafile *>(picture), nullptr);
        EXPECT_EQ(QSize(picture->Width(), picture->Height()), shown);
        EXPECT_EQ(count.Plays(), 0);
        // The pixels are there when asked for: the red bar on the left.
        EXPECT_EQ(picture->Image().pixel(shown.width() / 4, shown.height() / 2), qRgb(255, 0, 0));
        // Asking for the image plays the metafile once. The sampled point, a quarter of the way
        // across and half way down, lies inside the red bar.
        EXPECT_EQ(count.Plays(), 1);
    }
}

// As metafiles are not played, photos are not decoded while a document is read: the document keeps their
// files (some kilobytes here, against 12 MB of pixels) until they are first shown.
TEST(DVFReaderTest, ReadingDecodesNoPhoto)
{
    for (const bool png : {false, true})
        for (TDVFOptions binary : {TDVFOptions{0}, dvfoSaveBinary}) {
            SCOPED_TRACE(std::string(png ? "PNG" : "JPEG") + (binary != 0 ? " binary" : " text"));
            QByteArray file = dv_test::PhotoFile(png ? "PNG" : "JPEG", 2000, 1500);
            std::unique_ptr<TGraphic> photo;
            if (png)
                photo = std::make_unique<TPngImage>();
            else
                photo = std::make_unique<TJPEGImage>();
            QBuffer buffer(&file);
            buffer.open(QIODevice::ReadOnly);
            ASSERT_TRUE(photo->LoadFromStream(buffer));
            DVFDocument source;
            source.DVFOptions = dvfoSavePicturesBody | binary;
            source.AddItem("img", std::make_unique<TDVGraphicItemInfo>(&source, std::move(photo), 0));
            const QByteArray saved = Save(source);

            // Taken when the source and the saved bytes already exist, so the difference shows
            // just what the loaded document holds on to.
            const int64_t before = dv_test::HeapInUse();
            DVFDocument target;
            ASSERT_TRUE(Load(target, saved));
            const int64_t kept = dv_test::HeapInUse() - before;
#if !defined(__SANITIZE_ADDRESS__)
            // Allows the size of the file plus 256 KB for the document around it. Decoded pixels
            // would take 2000 x 1500 x 4 bytes, 12 million, and miss the limit by far.
            // AddressSanitizer brings its own allocator, so the figure is not checked in such
            // builds.
            EXPECT_LT(kept, file.size() + 256 * 1024);
#endif
            const TGraphic *picture = target.GetItem(0)->GetGraphic();
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(QSize(picture->Width(), picture->Height()), QSize(2000, 1500));
            // The first request for pixels decodes the photo. The bounds leave some room because
            // JPEG does not keep colours exactly.
            const QRgb red = picture->Image().pixel(10, 10);
            EXPECT_TRUE(qRed(red) > 240 && qGreen(red) < 16 && qBlue(red) < 16) << std::hex << red;
        }
}

TEST(DVFReaderTest, TransparentBitmapsKeepTheirModeAndColourThroughTextAndBinary)
{
    // Blue with a red top-left pixel and a green one beside it; the bottom-left colour is blue.
    const auto picture = [] {
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->SetSize(4, 3);
        bitmap->Pixels().fill(qRgb(0, 0, 255));
        bitmap->Pixels().setPixel(0, 0, qRgb(255, 0, 0));
        bitmap->Pixels().setPixel(1, 0, qRgb(0, 255, 0));
        bitmap->SetTransparent(true);
        return bitmap;
    };
    struct Case
    {
        bv::TColor Fixed; // clDefault: automatic
        // The property lines that must follow the class name and spacing in the saved stream; they
        // are text even when the body is binary.
        QByteArray Lines;
        // The one sampled point that has the transparent colour.
        QPoint SeeThrough;
    };
    // Colours are stored as decimal numbers with red in the lowest byte: lime is 0x00FF00 or
    // 65280, red is 0x0000FF or 255. The automatic case writes tmode=0 and no colour, and then the
    // bottom-left pixel decides, here blue.
    const Case cases[] = {
        {bv::clLime, "transparent=1\r\ntmode=1\r\ntcolor=65280\r\n", QPoint(1, 0)},
        {bv::clRed, "transparent=1\r\ntmode=1\r\ntcolor=255\r\n", QPoint(0, 0)},
        {bv::clDefault, "transparent=1\r\ntmode=0\r\n", QPoint(2, 2)},
    };
    for (const Case &c : cases)
        for (TDVFOptions binary : {TDVFOptions{0}, dvfoSaveBinary}) {
            SCOPED_TRACE(c.Lines.toStdString() + (binary != 0 ? " binary" : " text"));
            DVFDocument source;
            source.DVFOptions = dvfoSavePicturesBody | binary;
            std::unique_ptr<TBitmap> bitmap = picture();
            bitmap->SetTransparentColor(c.Fixed);
            source.AddItem("img", std::make_unique<TDVGraphicItemInfo>(&source, std::move(bitmap), 0));
            const QByteArray saved = Save(source);
            EXPECT_TRUE(saved.contains("TBitmap\r\nspacing=0\r\n" + c.Lines));

            DVFDocument target;
            ASSERT_TRUE(Load(target, saved));
            const auto *item = dynamic_cast<const TDVGraphicItemInfo *>(target.GetItem(0));
            ASSERT_NE(item, nullptr);
            const auto *read = dynamic_cast<const TBitmap *>(item->GetGraphic());
            ASSERT_NE(read, nullptr);
            EXPECT_TRUE(read->Transparent());
            EXPECT_EQ(read->TransparentMode(), c.Fixed == bv::clDefault ? tmAuto : tmFixed);
            EXPECT_EQ(read->TransparentColor(), c.Fixed == bv::clDefault ? bv::clBlue : c.Fixed);
            // Exactly the pixels of the transparent colour are see-through.
            const QImage drawn = read->DrawnImage();
            // The three points are red, green and blue in that order, so in each case exactly one
            // is see-through and the other two stay opaque.
            for (QPoint p : {QPoint(0, 0), QPoint(1, 0), QPoint(2, 2)})
                EXPECT_EQ(qAlpha(drawn.pixel(p)), p == c.SeeThrough ? 0 : 255) << p.x() << "," << p.y();
            EXPECT_EQ(target.Warnings, 0);
        }
}

} // namespace
} // namespace dv
