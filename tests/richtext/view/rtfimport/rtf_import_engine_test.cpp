/*
 * Feeds small RTF texts to the import and compares the resulting document with what is expected,
 * from breaks, styles and Unicode to hyperlinks, pictures, headers, damaged input and progress. A
 * test builds its text around a shared opening, reads it into an ImportDocument with a set of
 * reader options, and then looks at the one-line item descriptions, at single items, or at what
 * the document recorded of the calls made to it. The reader takes its behaviour from the options
 * and writes results such as InsertedCount and LastResult back into them. Tests that loop over
 * cases make a new document for each, because the short Import form appends after the items
 * already there. The PNG graphic class is global state, so the test that changes it must put it
 * back.
 */
#include "import_test_document.h"

#include "platform/canvas.h"
#include "richtext/model/document/graphic_formats.h"
#include "richtext/model/draw/metafile.h"
#include "richtext/model/items/dvf_extra_properties.h"
#include "richtext/model/items/kinds/graphic_item_info.h"
#include "richtext/model/items/kinds/tab_item_info.h"
#include "richtext/model/rtf/rtf_reader.h"
#include "richtext/model/text/item_text.h"
#include "richtext/model/writers/rtf_writer.h"
#include "support/metafile_play_count.h"
#include "support/metafile_writer.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace dv {
namespace {

using testing::AddingOptions;
using testing::Describe;
using testing::Import;
using testing::ImportDocument;
using Lines = std::vector<std::string>;

// The group opened here is left open, so that a test can end the text early and get damaged input.
// The last space ends \fs20; without it a body starting with a digit would be read as part of the
// font size.
const QByteArray Head = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset161 Arial Greek;}}\\f0\\fs20 ";

QByteArray Rtf(const QByteArray &body)
{
    // The added brace closes the group that Head opens, so the body must balance its own braces.
    return Head + body + "}";
}

// Puts a PNG graphic class in force for one test, as a host may, and the previous one back afterwards.
class PNGClassScope
{
public:
    // The previous class is saved in the initialiser, before the body overwrites the global.
    explicit PNGClassScope(const TGraphicClass *graphicClass) : FSaved(RTFPNGGraphicClass)
    {
        RTFPNGGraphicClass = graphicClass;
    }
    // Restoring in the destructor also covers an ASSERT that leaves the test early, so later tests
    // find the class they expect.
    ~PNGClassScope() { RTFPNGGraphicClass = FSaved; }
    // A copy would restore the saved class a second time, at the end of its own life, so copying
    // is forbidden.
    PNGClassScope(const PNGClassScope &) = delete;
    PNGClassScope &operator=(const PNGClassScope &) = delete;

private:
    // Only the pointer is kept; the class object is not owned and must outlive the scope.
    const TGraphicClass *FSaved;
};

TEST(RTFImportText, BreaksBecomeParagraphsLinesAndPageBreaks)
{
    struct Case
    {
        const char *name;
        QByteArray body;
        bool linesAsParagraphs;
        bool paragraphsAllowed;
        Lines expected;
    };
    // The endings differ: a closing \par adds nothing to "One", while a closing \line leaves an
    // empty line item. With two \par the first ends "One" and the second ends an empty paragraph,
    // so one empty item appears. With paragraph breaks refused, \par comes out as a line break,
    // "L" in place of "P".
    const Case cases[] = {
        {"paragraphs and lines",
         "One\\par Two\\line Three",
         false,
         true,
         {"One|P|s0|p0", "Two|P|s0|p0", "Three|L|s0|p0"}},
        {"lines as paragraphs", "One\\line Two", true, true, {"One|P|s0|p0", "Two|P|s0|p0"}},
        {"paragraph breaks refused",
         "One\\par Two\\line Three",
         false,
         false,
         {"One|P|s0|p0", "Two|L|s0|p0", "Three|L|s0|p0"}},
        {"page break", "One\\page Two", false, true, {"One|P|s0|p0", "Two|P!|s0|p0"}},
        {"an empty line at the end", "One\\line", false, true, {"One|P|s0|p0", "|L|s0|p0"}},
        {"an empty line ended by the last paragraph mark", "One\\line\\par", false, true, {"One|P|s0|p0", "|L|s0|p0"}},
        {"the last paragraph mark", "One\\par", false, true, {"One|P|s0|p0"}},
        {"an empty paragraph before the last mark", "One\\par\\par", false, true, {"One|P|s0|p0", "|P|s0|p0"}},
        {"formatting inside a paragraph",
         "One {\\b bold} end",
         false,
         true,
         {"One |P|s0|p0", "bold|C|s2|p0", " end|C|s0|p0"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ImportDocument document;
        TDVRTFReaderProperties options;
        options.LineBreaksAsParagraphs = c.linesAsParagraphs;
        // Both options are set in every case, so no case depends on their defaults.
        options.ParagraphBreaksAllowed = c.paragraphsAllowed;
        EXPECT_EQ(Import(document, Rtf(c.body), options), rtf_ec_OK);
        EXPECT_EQ(Describe(document), c.expected);
    }
}

// The \par stands before the hidden group. When the group is skipped, the waiting break must pass
// to "Two", or "Two" would continue the paragraph of "One".
TEST(RTFImportText, HiddenTextIsSkippedButKeepsItsParagraphBreak)
{
    const QByteArray rtf = Rtf("One\\par{\\v secret}Two");
    ImportDocument skipping;
    TDVRTFReaderProperties options;
    Import(skipping, rtf, options);
    EXPECT_EQ(Describe(skipping), (Lines{"One|P|s0|p0", "Two|P|s0|p0"}));

    ImportDocument keeping;
    // The options are reused from the first import, so this switch is the only difference between
    // the two runs. Now the empty item starts the paragraph, and both "secret" and "Two" continue
    // it.
    options.SkipHiddenText = false;
    Import(keeping, rtf, options);
    // The reader reports the start of the hidden run on its own (empty) before its text.
    EXPECT_EQ(Describe(keeping), (Lines{"One|P|s0|p0", "|P|s0|p0", "secret|C|s0|p0", "Two|C|s0|p0"}));
}

TEST(RTFImportText, TabRunsBecomeTabItemsOnlyWithoutSpacesInTab)
{
    // The space after \tab only ends the control word and is not text. The four spaces expected
    // below thus come from SpacesInTab, which ImportDocument sets to 4.
    const QByteArray rtf = Rtf("a\\tab b");
    ImportDocument spaces;
    TDVRTFReaderProperties options;
    Import(spaces, rtf, options);
    EXPECT_EQ(Describe(spaces), (Lines{"a    b|P|s0|p0"}));

    ImportDocument tabs;
    // With zero spaces a tab can't be written as text, so it becomes an item of its own between
    // "a" and "b".
    tabs.Style.SpacesInTab = 0;
    Import(tabs, rtf, options);
    ASSERT_EQ(Describe(tabs), (Lines{"a|P|s0|p0", "<-12>|C|s-12|p0", "b|C|s0|p0"}));
    // The cast is unchecked; it relies on the ASSERT above having found the tab item type at index
    // 1. The tab keeps the text style of its surroundings in TextStyleNo, as its StyleNo holds the
    // item type.
    EXPECT_EQ(static_cast<TDVTabItemInfo *>(tabs.GetItem(1))->TextStyleNo, 0);
}

TEST(RTFImportText, IgnoredTablesLeaveTheirCellTextAsParagraphs)
{
    ImportDocument document;
    TDVRTFReaderProperties options;
    options.IgnoreTables = true;
    ASSERT_EQ(Import(document, Rtf("\\trowd\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row\\pard after"), options),
              rtf_ec_OK);
    // Empty items are left out, so the test fixes the order of the cell texts and their paragraph
    // starts, but not whether the ignored table leaves blank items between them.
    std::vector<std::string> texts;
    for (int i = 0; i < document.GetItemCount(); ++i)
        if (!document.GetItemTextRaw(i).isEmpty())
            texts.push_back(document.GetItemTextRaw(i).toStdString() + (document.IsParaStart(i) ? "|P" : "|-"));
    EXPECT_EQ(texts, (std::vector<std::string>{"a|P", "b|P", "after|P"}));
}

TEST(RTFImportText, HighlightFollowsTheConversionOption)
{
    // Each conversion reads the same \highlight2, so the number means a different colour in each
    // case. The colours hold blue in the high byte and red in the low one: 0x00FFFF is full red
    // and green, the yellow of the table.
    struct Case
    {
        TDVRTFHighlight conversion;
        bv::TColor backColor;
    };
    // Colour 2 of the table is yellow; colour 2 of the fixed highlight colours is blue.
    const Case cases[] = {{rtfhlIgnore, bv::clNone}, {rtfhlColorTable, 0x00FFFF}, {rtfhlFixedColors, 0xFF0000}};
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.conversion));
        ImportDocument document;
        // Styles may be added here, so the highlight can get a text style with its own background,
        // which is where the test looks for it.
        TDVRTFReaderProperties options = AddingOptions();
        options.ConvertHighlight = c.conversion;
        // The semicolon right after \colortbl is entry 0, the automatic colour. Black is then
        // entry 1 and yellow entry 2.
        Import(document, Rtf("{\\colortbl;\\red0\\green0\\blue0;\\red255\\green255\\blue0;}{\\highlight2 x}"), options);
        ASSERT_EQ(document.GetItemCount(), 1);
        EXPECT_EQ(document.Style.TextStyles().GetItem(document.GetItem(0)->StyleNo)->BackColor, c.backColor);
    }
}

TEST(RTFImportText, InsertsAtTheGivenIndexAndCountsWhatFollowsTheFirstItem)
{
    ImportDocument document;
    document.AddText("before");
    document.AddText("after", 0, 0);
    TDVRTFReaderProperties options;
    // Index 1 lies between the two items, so "after" must move from index 1 to index 4 when three
    // items come in.
    int itemNo = 1;
    EXPECT_EQ(Import(document, Rtf("x\\par y\\par z"), options, itemNo), rtf_ec_OK);
    EXPECT_EQ(itemNo, 1);
    // The count leaves out the first placed item: x, y and z are three items, so it is 2, and the
    // last one stands at itemNo + InsertedCount = 3.
    EXPECT_EQ(options.InsertedCount, 2);
    EXPECT_EQ(Describe(document), (Lines{"before|P|s0|p0", "x|P|s0|p0", "y|P|s0|p0", "z|P|s0|p0", "after|P|s0|p0"}));
}

TEST(RTFImportText, ARefusedFirstItemAbortsTheImport)
{
    ImportDocument document;
    // InsertItem now returns false for whatever the reader offers, beginning with the very first
    // item.
    document.Refuse = true;
    TDVRTFReaderProperties options;
    int itemNo = 0;
    EXPECT_EQ(Import(document, Rtf("x\\par y"), options, itemNo), rtf_ec_HandlerException);
    EXPECT_TRUE(options.Aborted);
    // Minus one replaces the index passed in, telling the caller that no first item exists; it
    // must not be used as an index.
    EXPECT_EQ(itemNo, -1);
    EXPECT_EQ(document.GetItemCount(), 0);
}

TEST(RTFImportText, AFirstRunJoinedByTheTargetLeavesTheFirstPlaceToTheNextItem)
{
    ImportDocument document;
    document.AddText("abc");
    // The document appends the next text to "abc", destroys the offered item and switches the
    // merging off again. The "x" therefore has no item of its own, and "y" is inserted as usual.
    document.MergeText = true;
    TDVRTFReaderProperties options;
    int itemNo = 1;
    EXPECT_EQ(Import(document, Rtf("x\\par y\\par z"), options, itemNo), rtf_ec_OK);
    EXPECT_EQ(itemNo, 1);
    // The first placed item is "y" at index 1, so only "z" counts as following it. Counting "x"
    // would give 2 and point past the last item.
    EXPECT_EQ(options.InsertedCount, 1);
    EXPECT_EQ(Describe(document), (Lines{"abcx|P|s0|p0", "y|P|s0|p0", "z|P|s0|p0"}));
}

TEST(RTFImportText, UnicodeModesChooseTheTextForm)
{
    // Greek in a Greek font fits code page 1253; Chinese fits no Western code page.
    const QByteArray rtf = Rtf("{\\f1\\u945?\\u946?}\\par {\\u20013?\\u25991?}");
    struct Case
    {
        const char *name;
        TDVReaderUnicode mode;
        bool greekUnicode;
        bool chineseUnicode;
    };
    // Mixed mode decides run by run: the Greek stays 8-bit because its font's code page can hold
    // it, the Chinese does not.
    const Case cases[] = {
        {"mixed", dvruMixed, false, true},
        {"only Unicode", dvruOnlyUnicode, true, true},
        {"no Unicode", dvruNoUnicode, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ImportDocument document;
        TDVRTFReaderProperties options;
        options.UnicodeMode = c.mode;
        // Lets the import add a style for a run, so that the style's Unicode flag can be compared
        // with the flag of the item itself.
        options.TextStyleMode = dvrsAddIfNeeded;
        ASSERT_EQ(Import(document, rtf, options), rtf_ec_OK);
        ASSERT_EQ(document.GetItemCount(), 2);
        EXPECT_EQ(IsUnicodeItem(document.GetItemOptions(0)), c.greekUnicode);
        EXPECT_EQ(IsUnicodeItem(document.GetItemOptions(1)), c.chineseUnicode);
        EXPECT_EQ(document.Style.TextStyles().GetItem(document.GetItem(0)->StyleNo)->Unicode, c.greekUnicode);
        if (c.mode == dvruMixed) {
            // Stored as 8-bit text of code page 1253: alpha and beta are 0xE1 0xE2 there.
            EXPECT_EQ(document.GetItemTextRaw(0), QByteArray("\xE1\xE2"));
        }
        // In the mode without Unicode only the missing flag is checked for the Chinese run, not
        // the text left in its place.
        if (c.chineseUnicode) {
            EXPECT_EQ(RawUnicodeToWideString(document.GetItemTextRaw(1)), QString::fromUtf8("中文"));
        }
    }
}

TEST(RTFImportHyperlinks, FieldTargetsHintsAndBasePath)
{
    struct Case
    {
        const char *name;
        QByteArray instruction;
        QString basePath;
        QByteArray target;
        QByteArray hint;
    };
    // Backslashes are halved three times. Eight in the drive case's source are four in the RTF,
    // two after the RTF escapes are read and one after the field instruction's own escapes, giving
    // C:\dir\f.txt. The switch \o starts with four in the source, as it is escaped for C++ and RTF
    // only. The target with a scheme also has its %20 turned into a space.
    const Case cases[] = {
        {"relative target gets the base path", "HYPERLINK \"page.html\"", "/docs/", "/docs/page.html", ""},
        {"a scheme keeps its form", "HYPERLINK \"http://example.org/a%20b\"", "/docs/", "http://example.org/a b", ""},
        {"a drive keeps its form", "HYPERLINK \"C:\\\\\\\\dir\\\\\\\\f.txt\"", "/docs/", "C:\\dir\\f.txt", ""},
        {"screen tip", "HYPERLINK \"x.html\" \\\\o \"Tip text\"", "", "x.html", "Tip text"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ImportDocument document;
        // The document answers with style 4 for link text, so "s4" in the description proves that
        // its answer was used.
        document.LinkTextStyle = 4;
        TDVRTFReaderProperties options;
        options.BasePath = c.basePath;
        const QByteArray rtf = Rtf("see {\\field{\\*\\fldinst " + c.instruction + "}{\\fldrslt link}} end");
        ASSERT_EQ(Import(document, rtf, options), rtf_ec_OK);
        // The texts before and after the field do not ask the document about a link; only the
        // link's single item does.
        ASSERT_EQ(document.Links.size(), 1u);
        EXPECT_EQ(document.Links[0].Target, c.target);
        EXPECT_EQ(document.Links[0].DocFormat, 2);
        ASSERT_EQ(Describe(document), (Lines{"see |P|s0|p0", "link|C|s4|p0", " end|C|s0|p0"}));
        EXPECT_EQ(document.GetItem(1)->Hint(), c.hint);
        // The tag is the number of links recorded so far, so the first link carries 1.
        EXPECT_EQ(document.GetItem(1)->Tag().Value, 1);
    }
}

TEST(RTFImportHyperlinks, LinkTextGetsAJumpStyleOnlyInsideALink)
{
    ImportDocument document;
    TDVRTFReaderProperties options;
    // Both words are underlined, so the underline alone can't explain a difference in Jump. The
    // space between them lacks it and makes an item of its own, which puts the link at index 2.
    Import(document, Rtf("{\\ul plain} {\\field{\\*\\fldinst HYPERLINK \"a\"}{\\fldrslt{\\ul link}}}"), options);
    ASSERT_EQ(document.GetItemCount(), 3);
    EXPECT_FALSE(document.Style.TextStyles().GetItem(document.GetItem(0)->StyleNo)->Jump);
    EXPECT_TRUE(document.Style.TextStyles().GetItem(document.GetItem(2)->StyleNo)->Jump);
}

// Hexadecimal picture data of a small JPEG picture.
QByteArray JpegHex(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    // RTF carries picture bytes as hexadecimal digits, so the result can stand directly in a \pict
    // group.
    return bytes.toHex();
}

TEST(RTFImportPictures, PicturesBecomePictureItemsSizedByGoalAndScale)
{
    struct Case
    {
        const char *name;
        QByteArray properties;
        int stretchedWidth;
        int stretchedHeight;
    };
    // At 15 twips to a pixel a goal of 600 x 300 is 40 x 20 pixels, and half of that is 20 x 10.
    // Without a goal the scale applies to the picture: 4 pixels at 200 percent are 8. A zero means
    // that the side is not stretched, as for the height in that case. The huge values stop at
    // 32767 rather than overflowing.
    const Case cases[] = {
        {"natural size", "\\picw4\\pich3", 0, 0},
        {"scaled by half from the goal size", "\\picwgoal600\\pichgoal300\\picscalex50\\picscaley50", 20, 10},
        {"scale without goal uses the picture's size", "\\picscalex200", 8, 0},
        {"hostile scale is bounded", "\\picscalex2000000000\\picwgoal2000000000", 32767, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ImportDocument document;
        TDVRTFReaderProperties options;
        const QByteArray rtf = Rtf("A{\\pict\\jpegblip" + c.properties + " " + JpegHex(4, 3) + "}B");
        ASSERT_EQ(Import(document, rtf, options), rtf_ec_OK);
        ASSERT_EQ(Describe(document), (Lines{"A|P|s0|p0", "<-3>|C|s-3|p0", "B|C|s0|p0"}));
        const auto *picture = dynamic_cast<TDVGraphicItemInfo *>(document.GetItem(1));
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(picture->GetGraphic(), nullptr);
        // The graphic stays 4 pixels wide in every case: goal and scale change the item's
        // stretched size, not the picture.
        EXPECT_EQ(picture->GetGraphic()->Width(), 4);
        EXPECT_EQ(picture->StretchedWidth, c.stretchedWidth);
        EXPECT_EQ(picture->StretchedHeight, c.stretchedHeight);
    }
}

TEST(RTFImportPictures, IgnoredDamagedAndLinkedPictures)
{
    {
        SCOPED_TRACE("ignored");
        ImportDocument document;
        TDVRTFReaderProperties options;
        options.IgnorePictures = true;
        Import(document, Rtf("A{\\pict\\jpegblip " + JpegHex(2, 2) + "}B"), options);
        // "B" still continues the paragraph, so dropping the picture leaves no break behind.
        EXPECT_EQ(Describe(document), (Lines{"A|P|s0|p0", "B|C|s0|p0"}));
    }
    {
        SCOPED_TRACE("a metafile that draws more than a bitmap is kept as a metafile of its size");
        ImportDocument document;
        TDVRTFReaderProperties options;
        // A placeable-less Windows metafile header that draws nothing, a millimetre square.
        const QByteArray wmf = "0100090000030c00000000000000000000000300000000000000";
        Import(document, Rtf("{\\pict\\wmetafile8\\picw100\\pich100 " + wmf + "}"), options);
        ASSERT_EQ(document.GetItemCount(), 1);
        EXPECT_EQ(document.GetItem(0)->StyleNo, dvsPicture);
        const auto *metafile = dynamic_cast<const TMetafile *>(document.GetItem(0)->GetGraphic());
        ASSERT_NE(metafile, nullptr);
        EXPECT_EQ(metafile->MMWidth(), 100);
        // Its records, after a window of the picture's size in their units (they set none of their own):
        // the header counting the two records more.
        EXPECT_EQ(metafile->Data().mid(22), QByteArray::fromHex("010009000003160000000000050000000000"
                                                                "050000000b0200000000"
                                                                "050000000c0264006400"
                                                                "0300000000000000"));
    }
    {
        SCOPED_TRACE("a linked picture comes from the document's host, with its file name stored");
        ImportDocument document;
        TDVRTFReaderProperties options;
        // Without this option there is no promise of a stored name; with it the location is kept
        // as a string property of the item, read back below.
        options.StoreImagesFileNames = true;
        options.BasePath = "/pics/";
        Import(document, Rtf("{\\field{\\*\\fldinst INCLUDEPICTURE \"known.bmp\" \\\\d}{\\fldrslt x}}"), options);
        // The base path is put before the name before the document is asked, and it is asked once.
        ASSERT_EQ(document.PicturesAsked, (std::vector<QByteArray>{"/pics/known.bmp"}));
        // At least one item, since the test leaves open whether the field's result text "x"
        // follows the picture.
        ASSERT_GE(document.GetItemCount(), 1);
        ASSERT_EQ(document.GetItem(0)->StyleNo, dvsPicture);
        EXPECT_EQ(document.GetItem(0)->GetGraphic()->Width(), 5);
        QByteArray fileName;
        document.GetItem(0)->GetStringProperty(dvespImageFileName, fileName);
        EXPECT_EQ(fileName, "/pics/known.bmp");
    }
}

TEST(RTFImportPictures, ADamagedMetafileShowsWhatCameBeforeTheDamageAndTheRestOfTheDocumentStays)
{
    // A red rectangle, then a record whose size runs past the data, then a rectangle that is never reached.
    bv::testing::EmfWriter emf(QRect(0, 0, 100, 50));
    emf.CreateBrush(1, qRgb(255, 0, 0)).SelectObject(1).SelectNullPen().Rectangle(QRect(0, 0, 50, 50));
    // The short record has 4 bytes of data, 12 with its type and size. A full rectangle record is
    // longer, so the search below, which includes the size 12, finds this one and not its
    // neighbours.
    emf.Record(43, QByteArray::fromHex("00000000")).Rectangle(QRect(50, 0, 50, 50));
    QByteArray damaged = emf.Bytes();
    // The bad record's size: far more than the bytes that follow it.
    const qsizetype bad = damaged.indexOf(QByteArray::fromHex("2b0000000c000000"));
    // A failed search gives -1, and the write below would then hit a byte near the start of the
    // file.
    ASSERT_GT(bad, 0);
    // The size is stored low byte first from bad + 4, so this sets its second byte: 0x0C becomes
    // 0x7F0C, 32524 bytes.
    damaged[bad + 5] = '\x7f';
    // A Windows metafile whose records are noise after its header.
    bv::testing::WmfWriter noise(QRect(0, 0, 1440, 720), 1440);
    noise.RecordBytes(0x0538, QByteArray::fromHex("ffff0100ffff7f7f"));
    noise.RecordBytes(0x0A32, QByteArray::fromHex("0000000010000600"));
    for (const QByteArray &picture :
         {"\\emfblip " + damaged.toHex(), "\\wmetafile8\\picw2540\\pich1270 " + noise.Records().toHex()}) {
        SCOPED_TRACE(picture.left(20).toStdString());
        ImportDocument document;
        TDVRTFReaderProperties options;
        ASSERT_EQ(Import(document, Rtf("Before{\\pict" + picture + "}After\\par Next"), options), rtf_ec_OK);
        ASSERT_EQ(Describe(document), (Lines{"Before|P|s0|p0", "<-3>|C|s-3|p0", "After|C|s0|p0", "Next|P|s0|p0"}));
        const auto *metafile = dynamic_cast<const TMetafile *>(document.GetItem(1)->GetGraphic());
        ASSERT_NE(metafile, nullptr);
        // Pixels are checked for the enhanced picture only: (25, 25) lies in the rectangle before
        // the damage, (75, 25) in the one after it, which must stay transparent. For the Windows
        // one it is enough that it arrives as a metafile and the text around it survives.
        if (metafile->Enhanced()) {
            EXPECT_EQ(metafile->Image().pixel(25, 25), qRgb(255, 0, 0));
            EXPECT_EQ(qAlpha(metafile->Image().pixel(75, 25)), 0);
        }
    }
}

TEST(RTFImportPictures, ReadingPlaysNoMetafileAndTheFirstPaintPlaysEachOnce)
{
    // An enhanced and a Windows metafile, each 100 x 50 pixels with a red left half.
    bv::testing::EmfWriter emf(QRect(0, 0, 100, 50));
    emf.CreateBrush(1, qRgb(255, 0, 0)).SelectObject(1).SelectNullPen().Rectangle(QRect(0, 0, 50, 50));
    // At 1440 units to an inch and 96 pixels to an inch, 1500 x 750 units make 100 x 50 pixels,
    // the same size as the enhanced picture.
    bv::testing::WmfWriter wmf(QRect(0, 0, 1500, 750), 1440);
    wmf.SetWindowOrg(0, 0)
        .SetWindowExt(1500, 750)
        .CreatePen(5, 0, 0)
        .SelectObject(0)
        .CreateBrush(qRgb(255, 0, 0))
        .SelectObject(1)
        .Rectangle(QRect(0, 0, 750, 750));
    const QByteArray rtf = Rtf("a{\\pict\\emfblip " + emf.Bytes().toHex() +
                               "}b{\\pict\\wmetafile8\\picw2646\\pich1323\\picwgoal1500\\pichgoal750 " +
                               wmf.Records().toHex() + "}c\\par");
    // Made before the import, so that a play during reading would be counted too.
    const bv::testing::MetafilePlayCount count;
    ImportDocument document;
    TDVRTFReaderProperties options;
    ASSERT_EQ(Import(document, rtf, options), rtf_ec_OK);
    ASSERT_EQ(Describe(document), (Lines{"a|P|s0|p0", "<-3>|C|s-3|p0", "b|C|s0|p0", "<-3>|C|s-3|p0", "c|C|s0|p0"}));
    EXPECT_EQ(count.Plays(), 0);
    // Items 1 and 3 are the pictures. For item 1 the count goes from 0 to 1 and for item 3 from 1
    // to 2, which is what (itemNo - 1) / 2 and (itemNo + 1) / 2 give.
    for (int itemNo : {1, 3}) {
        SCOPED_TRACE(itemNo);
        const TGraphic *graphic = document.GetItem(itemNo)->GetGraphic();
        ASSERT_NE(dynamic_cast<const TMetafile *>(graphic), nullptr);
        // The size from the header or the picture's own, the picture not drawn.
        EXPECT_EQ(QSize(graphic->Width(), graphic->Height()), QSize(100, 50));
        EXPECT_EQ(count.Plays(), (itemNo - 1) / 2);
        // Painted: played once, red on the left, the white page on the right.
        for (int paint = 0; paint < 2; ++paint) {
            QImage screen(100, 50, QImage::Format_RGB32);
            screen.fill(Qt::white);
            {
                // The inner block ends the painter before the pixels of the image are read.
                QPainter painter(&screen);
                bv::platform::Canvas canvas(&painter);
                graphic->Draw(canvas, 0, 0);
            }
            EXPECT_EQ(screen.pixel(25, 25), qRgb(255, 0, 0));
            EXPECT_EQ(screen.pixel(75, 25), qRgb(255, 255, 255));
        }
        // Two paints have added a single play, so the second one must have reused the result of
        // the first.
        EXPECT_EQ(count.Plays(), (itemNo + 1) / 2);
    }
}

TEST(RTFImportPictures, AShapePictureWithoutGraphicLeavesItsPlaceToThePlainOne)
{
    // Without a PNG class (a host took it away) the shape's PNG picture has no graphic; the JPEG
    // alternative is read instead.
    const PNGClassScope noPNG(nullptr);
    ImportDocument document;
    TDVRTFReaderProperties options;
    ASSERT_EQ(Import(document,
                     Rtf("{\\*\\shppict{\\pict\\pngblip 89504e470d0a1a0a}}{\\nonshppict{\\pict\\jpegblip " +
                         JpegHex(6, 2) + "}}"),
                     options),
              rtf_ec_OK);
    // One item only: the two groups are alternatives for the same picture and must not both be
    // placed.
    ASSERT_EQ(document.GetItemCount(), 1);
    ASSERT_NE(document.GetItem(0)->GetGraphic(), nullptr);
    // Six pixels is the width of the JPEG, which tells it from the PNG alternative.
    EXPECT_EQ(document.GetItem(0)->GetGraphic()->Width(), 6);
}

TEST(RTFImportPictures, PNGPicturesComeInAsPNGGraphicsAndAreWrittenBackAsPNG)
{
    QImage image(3, 2, QImage::Format_ARGB32);
    // The partly transparent fill shows whether the alpha channel survives; an opaque one could
    // not.
    image.fill(QColor(0, 128, 255, 100));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "PNG"));

    ImportDocument document;
    TDVRTFReaderProperties options;
    ASSERT_EQ(Import(document, Rtf("{\\pict\\pngblip\\picw3\\pich2 " + png.toHex() + "}"), options), rtf_ec_OK);
    ASSERT_EQ(document.GetItemCount(), 1);
    const TGraphic *graphic = document.GetItem(0)->GetGraphic();
    ASSERT_NE(graphic, nullptr);
    EXPECT_EQ(graphic->ClassName(), QStringLiteral("TPngImage"));
    EXPECT_EQ(graphic->Width(), 3);
    EXPECT_EQ(qAlpha(graphic->Image().pixel(2, 1)), 100);

    QByteArray written;
    QBuffer out(&written);
    out.open(QIODevice::WriteOnly);
    ASSERT_TRUE(SaveRTFToStream(document, out, {}, false, bv::clWindow));
    // The writer uses capital hexadecimal digits, unlike toHex above, so the search text must do
    // so too.
    EXPECT_TRUE(written.contains("{\\pict\\pngblip\\picw3\\pich2 89504E47"));
    ImportDocument again;
    ASSERT_EQ(Import(again, written, options), rtf_ec_OK);
    ASSERT_EQ(again.GetItemCount(), 1);
    ASSERT_NE(again.GetItem(0)->GetGraphic(), nullptr);
    // PNG loses nothing, so the images can be compared exactly after being written and read again.
    EXPECT_EQ(again.GetItem(0)->GetGraphic()->Image(), graphic->Image());
}

TEST(RTFImportPictures, APictureInsideAHyperlinkTakesTheHostsItemType)
{
    ImportDocument document;
    // The document changes the type only for items offered with a negative style number, as
    // pictures are; link text would keep its style.
    document.LinkPictureStyle = dvsHotPicture;
    TDVRTFReaderProperties options;
    Import(document, Rtf("{\\field{\\*\\fldinst HYPERLINK \"t\"}{\\fldrslt{\\pict\\jpegblip " + JpegHex(2, 2) + "}}}"),
           options);
    ASSERT_EQ(document.GetItemCount(), 1);
    EXPECT_EQ(document.GetItem(0)->StyleNo, dvsHotPicture);
    EXPECT_EQ(document.GetItem(0)->Tag().Value, 1);
    ASSERT_EQ(document.Links.size(), 1u);
    // The link is recorded before the document changes the number, so it still shows the plain
    // picture type that the import offered.
    EXPECT_EQ(document.Links[0].StyleNo, dvsPicture);
}

TEST(RTFImportPictures, AHostHookMakesThePictureItems)
{
    ImportDocument document;
    TDVRTFReaderProperties options;
    std::vector<bool> linked;
    // The hook gets graphic, text and item by reference: it takes the graphic over and fills in
    // the other two for the import to insert.
    options.OnPictureItem = [&](TCustomDVData *owner, std::unique_ptr<TGraphic> &graphic, QByteArray &text,
                                const TDVRTFPicture *picture, std::unique_ptr<TCustomDVItemInfo> &item,
                                bool hyperlink) {
        linked.push_back(hyperlink);
        EXPECT_NE(picture, nullptr);
        item = std::make_unique<TDVGraphicItemInfo>(owner, std::move(graphic), 0);
        text = "made";
    };
    Import(document,
           Rtf("{\\pict\\jpegblip " + JpegHex(2, 2) +
               "}{\\field{\\*\\fldinst HYPERLINK \"t\"}{\\fldrslt{\\pict\\jpegblip " + JpegHex(3, 3) + "}}}"),
           options);
    // One entry for each picture in reading order: the first stands outside the link, the second
    // inside.
    EXPECT_EQ(linked, (std::vector<bool>{false, true}));
    ASSERT_EQ(document.GetItemCount(), 2);
    EXPECT_EQ(document.GetItemTextRaw(1), "made");
    EXPECT_EQ(document.GetItem(1)->GetGraphic()->Width(), 3);
    // The host's hyperlink reading is asked for every item the hook made, outside links with an empty target.
    ASSERT_EQ(document.Links.size(), 2u);
    EXPECT_EQ(document.Links[0].Target, "");
    EXPECT_EQ(document.Links[1].Target, "t");
}

TEST(RTFImportDocuments, HeaderAndFooterGoToTheirOwnDocuments)
{
    ImportDocument document;
    ImportDocument header;
    ImportDocument footer;
    // The old text is missing from the expected header below, so the import must empty the header
    // document before filling it.
    header.AddText("old");
    TDVRTFReaderProperties options;
    // The options hold only the addresses, so both documents must live until the import is over.
    options.HeaderData = &header;
    options.FooterData = &footer;
    const QByteArray rtf = Rtf("\\headery1440{\\header Head\\par line}{\\footer Foot}Body");
    ASSERT_EQ(Import(document, rtf, options), rtf_ec_OK);
    EXPECT_EQ(Describe(header), (Lines{"Head|P|s0|p0", "line|P|s0|p0"}));
    EXPECT_EQ(Describe(footer), (Lines{"Foot|P|s0|p0"}));
    EXPECT_EQ(Describe(document), (Lines{"Body|P|s0|p0"}));
    EXPECT_EQ(options.HeaderY, 25); // an inch in millimetres
}

TEST(RTFImportDocuments, WithoutHeaderDocumentsTheirTextIsLeftOut)
{
    ImportDocument document;
    TDVRTFReaderProperties options;
    Import(document, Rtf("{\\header Head}Body"), options);
    // The header text is dropped, not moved into the body, and the body still starts its own
    // paragraph.
    EXPECT_EQ(Describe(document), (Lines{"Body|P|s0|p0"}));
}

TEST(RTFImportDamaged, BrokenInputEndsWithItsCodeAndKeepsWhatWasRead)
{
    struct Case
    {
        const char *name;
        QByteArray rtf;
        uint8_t result;
    };
    // Two cases use Head directly because the brace added by Rtf would alter them: after a final
    // backslash it would be read as an escaped brace and not as the end of the text.
    const Case cases[] = {
        {"open group at the end", Head + "One{\\b two", rtf_ec_UnmatchedBrace},
        // A damaged escape is a damaged character, skipped: the read goes on.
        {"bad hexadecimal escape", Rtf("One\\'zz"), rtf_ec_OK},
        {"end after a backslash", Head + "One\\", rtf_ec_EndOfFile},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ImportDocument document;
        TDVRTFReaderProperties options = AddingOptions();
        EXPECT_EQ(Import(document, c.rtf, options), c.result);
        // The code is returned and also kept in the options, and the two must agree.
        EXPECT_EQ(options.LastResult, c.result);
    }
}

TEST(RTFImportDamaged, HostileNumbersStayBounded)
{
    ImportDocument document;
    TDVRTFReaderProperties options = AddingOptions();
    // The numbers lie at the edge of a 32-bit integer, where a plain multiplication or change of
    // sign could overflow. List and level numbers are out of range as well, and could be mistaken
    // for indexes.
    const QByteArray rtf = Rtf("\\li2147483647\\fi-2147483647\\sl-2147483647\\slmult1\\sb2147483647"
                               "\\expndtw2147483647\\fs2147483647\\charscalex2147483647 x\\par"
                               "\\pard\\ls2147483647\\ilvl-5 y\\par {\\pn\\pnlvl2147483647\\pndec}z");
    EXPECT_EQ(Import(document, rtf, options), rtf_ec_OK);
    // The bad numbers cost no text: x, y and z each still get their item.
    EXPECT_EQ(document.GetItemCount(), 3);
    EXPECT_GE(document.Style.ParaStyles().GetItem(document.GetItem(0)->ParaNo)->LineSpacing, 0);
}

TEST(RTFImportProgress, LongTextReportsProgressToTheDocument)
{
    ImportDocument document;
    // The document reports this flag as its wish for progress, so without it the list below could
    // stay empty.
    document.WantsProgress = true;
    TDVRTFReaderProperties options;
    Import(document, Rtf(QByteArray(30000, 'x')), options);
    // Two reports are the least that can hold both a start and an end; how many come between them
    // is left open.
    ASSERT_GE(document.Progress.size(), 2u);
    EXPECT_EQ(document.Progress.front().first, rtf_ps_Starting);
    EXPECT_EQ(document.Progress.back().first, rtf_ps_Ending);
}

} // namespace
} // namespace dv
