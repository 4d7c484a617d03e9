#include "formatted_test_document.h"

#include <gtest/gtest.h>

namespace dv::testing {
namespace {

// Paragraph 0: "one two" wrapped into two draw items, then a picture; a line break starts "three" (one
// draw item showing "thr" with its tail "ee" hidden); paragraph 1: a list marker and "four".
class StructureDocument : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc.AddText("one two");
        doc.AddSized(dvsPicture);
        doc.AddText("three", 0, false);
        doc.GetItem(2)->SetLineBreakBefore(true);
        doc.AddSized(dvsListMarker, true);
        doc.AddText("four", 0, false);
        doc.Place(0, 1, 3, 5, 5, 18, 12, true);    // 0 "one"
        doc.Place(0, 5, 3, 5, 17, 18, 12, true);   // 1 "two"
        doc.Place(1, 0, 1, 23, 17, 10, 10, false); // 2 picture
        doc.Place(2, 1, 3, 5, 29, 18, 12, true);   // 3 "thr"
        doc.Place(3, 0, 1, 5, 41, 8, 12, true);    // 4 marker
        doc.Place(4, 1, 4, 13, 41, 24, 12, false); // 5 "four"
    }
    FormattedTestDocument doc;
};

TEST_F(StructureDocument, DrawItemTestsFollowTheItemOptions)
{
    struct Row
    {
        const char *Name;
        bool (TCustomDVFormattedData::*Test)(int) const;
        std::vector<bool> Expected; // for draw items 0 .. 5
    };
    const Row rows[] = {
        {"ParaStart", &TCustomDVFormattedData::IsDrawItemParaStart, {true, false, false, false, true, false}},
        {"ItemStart", &TCustomDVFormattedData::IsDrawItemItemStart, {true, false, true, true, true, true}},
        {"LineStart", &TCustomDVFormattedData::IsDrawItemLineStart, {true, false, false, true, true, false}},
        {"ParaEnd", &TCustomDVFormattedData::IsDrawItemParaEnd, {false, false, false, true, false, true}},
        {"VisualLineStart", &TCustomDVFormattedData::IsDrawItemVisualLineStart, {true, true, false, true, true, true}},
        {"WrapEnd", &TCustomDVFormattedData::IsDrawItemWrapEnd, {true, false, false, false, false, false}},
        {"HiddenTail", &TCustomDVFormattedData::HasHiddenTail, {true, false, false, true, false, false}},
    };
    for (const Row &row : rows)
        for (int dNo = 0; dNo < doc.DrawItemCount(); ++dNo)
            EXPECT_EQ((doc.*row.Test)(dNo), row.Expected[static_cast<size_t>(dNo)])
                << row.Name << " of draw item " << dNo;
}

TEST_F(StructureDocument, SelectionDirectionAndParagraphBreaks)
{
    struct Case
    {
        int StartD, StartO, EndD, EndO;
        bool Forward, ParaBreak;
    };
    const Case cases[] = {
        {0, 1, 3, 2, true, false},  // a line break inside the paragraph is no paragraph break
        {3, 2, 5, 1, true, true},   // reaches into the next paragraph
        {5, 1, 3, 2, false, true},  // the same backwards
        {4, 0, 4, 0, true, false},  // collapsed
        {1, 3, 1, 2, false, false}, // backwards inside one draw item
        {-1, 0, -1, 0, true, false} // no selection
    };
    for (const Case &c : cases) {
        doc.SelStartDrawItem = c.StartD;
        doc.SelStartOffs = c.StartO;
        doc.SelEndDrawItem = c.EndD;
        doc.SelEndOffs = c.EndO;
        EXPECT_EQ(doc.IsSelectionForward(), c.Forward) << c.StartD << ":" << c.StartO << " " << c.EndD;
        EXPECT_EQ(doc.SelectionHasParaBreak(), c.ParaBreak) << c.StartD << ":" << c.StartO << " " << c.EndD;
    }
}

} // namespace
} // namespace dv::testing
