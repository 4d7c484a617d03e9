#include "import_test_document.h"

#include "richtext/model/items/markers/marker_item_info.h"
#include "richtext/model/rtf/rtf_reader.h"
#include "richtext/model/styles/list_info.h"
#include "richtext/model/writers/rtf_writer.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

using testing::AddingOptions;
using testing::Import;
using testing::ImportDocument;
using Lines = std::vector<std::string>;

using testing::WrittenRtf;

// Each paragraph as its marker's text and its first text item: "3. Three".
Lines NumberedParagraphs(const TCustomDVData &document)
{
    Lines lines;
    for (int i = 0; i < document.GetItemCount(); ++i) {
        if (!document.GetItem(i)->GetContinuesPara() && i > 0 && lines.back().empty())
            lines.back() = "?";
        if (const auto *marker = dynamic_cast<const TDVMarkerItemInfo *>(document.GetItem(i)))
            lines.push_back(marker->MarkerText.toStdString());
        else if (!document.GetItem(i)->GetContinuesPara())
            lines.push_back(document.GetItemTextA(i).toStdString());
        else
            lines.back() += " " + document.GetItemTextA(i).toStdString();
    }
    return lines;
}

// The head of both documents: a decimal list (id 100) with a lettered second level.
const QByteArray DecimalListHead =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}"
    "{\\*\\listtable{\\list\\listtemplateid1"
    "{\\listlevel\\levelnfc0\\leveljc0\\levelstartat1{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}\\fi-360\\li720}"
    "{\\listlevel\\levelnfc4\\leveljc0\\levelstartat1{\\leveltext\\'02\\'01.;}{\\levelnumbers\\'01;}\\fi-360\\li1440}"
    "\\listid100}}";

// The list with its second level restarted, as word processors write it: through an override of the list itself.
const QByteArray RestartedSubLevel =
    DecimalListHead +
    "{\\*\\listoverridetable{\\listoverride\\listid100\\listoverridecount0\\ls1}"
    "{\\listoverride\\listid100\\listoverridecount2{\\lfolevel}{\\lfolevel\\listoverridestartat\\levelstartat1}\\ls2}}"
    "\\pard\\ls1\\ilvl0 One\\par\\pard\\ls1\\ilvl0 Two\\par"
    "\\pard\\ls2\\ilvl1 Sub A\\par\\pard\\ls2\\ilvl1 Sub B\\par"
    "\\pard\\ls2\\ilvl0 Three\\par\\pard Plain\\par}";

// The list restarted at its first level (through a second override of list 100).
const QByteArray RestartedList =
    DecimalListHead +
    "{\\*\\listoverridetable{\\listoverride\\listid100\\listoverridecount0\\ls1}"
    "{\\listoverride\\listid100\\listoverridecount1{\\lfolevel\\listoverridestartat\\levelstartat1}\\ls2}}"
    "\\pard\\ls1\\ilvl0 One\\par\\pard\\ls1\\ilvl0 Two\\par\\pard Between\\par"
    "\\pard\\ls2\\ilvl0 Again\\par\\pard\\ls2\\ilvl1 Sub\\par\\pard\\ls2\\ilvl0 Next\\par}";

// Old-style numbering of the body level without a number type: the text before a decimal number, counted from the
// level's start (0 when none is given), and a space after it when it has no text after it.
const QByteArray BodyLevelNumbering = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard First\\par"
                                      "\\pard{\\*\\pn \\pnlvlbody {\\pntxtb \\'78}}Second\\par Third\\par"
                                      "\\pard Plain\\par}";
const QByteArray BodyLevelNumberingFrom5 = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard First\\par"
                                           "\\pard{\\*\\pn \\pnlvlbody\\pnstart5 {\\pntxtb \\'78}{\\pntxta )}}"
                                           "Second\\par Third\\par\\pard Plain\\par}";
const QByteArray BodyLevelNumberingWithoutFonts = "{\\rtf1\\ansi\\pard First\\par\\pard{\\*\\pn \\pnlvlbody {\\pntxtb "
                                                  "\\'78}}Second\\par Third\\par\\pard Plain\\par}";

// What the library writes of a list reads back with the same numbers and one list style, however often it makes
// the trip: a restarted deeper level leaves the numbers above it counting on, a restart of the list begins at 1, and
// old-style numbering gives the numbers other readers show from the first import on.
TEST(RTFListRoundTrip, RestartedNumbersAndListStylesSurviveRepeatedTrips)
{
    const struct
    {
        const char *Name;
        const QByteArray &Rtf;
        Lines Expected;
    } cases[] = {
        {"sub-level", RestartedSubLevel, {"1. One", "2. Two", "a. Sub A", "b. Sub B", "3. Three", "Plain"}},
        {"list", RestartedList, {"1. One", "2. Two", "Between", "1. Again", "a. Sub", "2. Next"}},
        {"body level", BodyLevelNumbering, {"First", "x0  Second", "x1  Third", "Plain"}},
        {"body level from 5", BodyLevelNumberingFrom5, {"First", "x5) Second", "x6) Third", "Plain"}},
        {"body level without a font table",
         BodyLevelNumberingWithoutFonts,
         {"First", "x0  Second", "x1  Third", "Plain"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        auto document = std::make_unique<ImportDocument>();
        TDVRTFReaderProperties options = AddingOptions();
        ASSERT_EQ(Import(*document, c.Rtf, options), rtf_ec_OK);
        ASSERT_EQ(NumberedParagraphs(*document), c.Expected);
        ASSERT_EQ(document->Style.ListStyles().Count(), 1);
        for (int trip = 1; trip <= 2; ++trip) {
            SCOPED_TRACE(trip);
            const QByteArray written = WrittenRtf(*document);
            document = std::make_unique<ImportDocument>();
            options = AddingOptions();
            ASSERT_EQ(Import(*document, written, options), rtf_ec_OK);
            EXPECT_EQ(NumberedParagraphs(*document), c.Expected) << written.toStdString();
            EXPECT_EQ(document->Style.ListStyles().Count(), 1);
        }
    }
}

} // namespace
} // namespace dv
