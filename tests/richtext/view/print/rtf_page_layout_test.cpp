/*
 * Checks how the paper, orientation and margins of an RTF document are merged with a fallback page
 * layout. Given builds the properties together with a mask of the ones that were set, and
 * RTFPageLayout turns them into a QPageLayout that is read back in points. The properties are in
 * twips, twenty to a point.
 */
#include "richtext/model/rtf/rtf_section_props.h"
#include "richtext/view/print/rtf_page_layout.h"

#include <QPageSize>
#include <QRectF>

#include <gtest/gtest.h>

namespace dv {
namespace {

using Doc = TDVRTFDocProperties;

// A4 portrait with margins of three quarters of an inch: what a document that says nothing prints on.
QPageLayout Fallback()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(54, 54, 54, 54), QPageLayout::Point);
}

// The given mask tells a value of 0 that was set from one that is absent: a 0 margin whose bit is
// missing yields the fallback's 54 points.
Doc Given(int32_t width, int32_t height, int32_t left, int32_t top, int32_t right, int32_t bottom, uint8_t given,
          bool landscape = false)
{
    Doc doc;
    doc.PaperWidth = width;
    doc.PaperHeight = height;
    doc.LeftMargin = left;
    doc.TopMargin = top;
    doc.RightMargin = right;
    doc.BottomMargin = bottom;
    doc.Landscape = landscape;
    doc.Given = given;
    return doc;
}

constexpr uint8_t Paper = Doc::rtf_dp_PaperWidth | Doc::rtf_dp_PaperHeight;
constexpr uint8_t Margins =
    Doc::rtf_dp_LeftMargin | Doc::rtf_dp_TopMargin | Doc::rtf_dp_RightMargin | Doc::rtf_dp_BottomMargin;

// What the document gives is taken, the rest is the fallback's; paper no sheet can be, and margins that leave no
// room, are passed over.
TEST(RTFPageLayout, TakesWhatTheDocumentGivesAndTheFallbacksForTheRest)
{
    const struct
    {
        const char *Name;
        Doc Document;
        // Sides need not match a standard size exactly: 11907 twips are 595.35 points and still
        // count as A4. One side alone, or sides of 100 twips, leave the fallback's paper.
        QPageSize::PageSizeId Size;
        // Sides wider than tall give landscape without the keyword, and the keyword alone turns
        // the fallback's paper.
        QPageLayout::Orientation Orientation;
        // Twips divided by 20: 567 gives 28.35 and 3330 gives 166.5. Left and right margins of
        // 6000 add up to 12000 on paper 11906 wide, so all four fall back, even the top and bottom
        // given as 0.
        QMarginsF Margins; // points
    } cases[] = {
        {"nothing given", Doc(), QPageSize::A4, QPageLayout::Portrait, {54, 54, 54, 54}},
        {"landscape A4 by its sides",
         Given(16840, 11907, 567, 567, 567, 567, Paper | Margins),
         QPageSize::A4,
         QPageLayout::Landscape,
         {28.35, 28.35, 28.35, 28.35}},
        {"letter, one margin",
         Given(12240, 15840, 3330, 0, 0, 0, Paper | Doc::rtf_dp_LeftMargin),
         QPageSize::Letter,
         QPageLayout::Portrait,
         {166.5, 54, 54, 54}},
        {"landscape keyword alone",
         Given(0, 0, 0, 0, 0, 0, Doc::rtf_dp_Landscape, true),
         QPageSize::A4,
         QPageLayout::Landscape,
         {54, 54, 54, 54}},
        {"one side of the paper",
         Given(16840, 0, 0, 0, 0, 0, Doc::rtf_dp_PaperWidth),
         QPageSize::A4,
         QPageLayout::Portrait,
         {54, 54, 54, 54}},
        {"paper of 100 twips",
         Given(100, 100, 0, 0, 0, 0, Paper),
         QPageSize::A4,
         QPageLayout::Portrait,
         {54, 54, 54, 54}},
        {"negative margin",
         Given(0, 0, -720, 0, 0, 0, Doc::rtf_dp_LeftMargin),
         QPageSize::A4,
         QPageLayout::Portrait,
         {54, 54, 54, 54}},
        {"margins wider than the paper",
         Given(11906, 16838, 6000, 0, 6000, 0, Paper | Margins),
         QPageSize::A4,
         QPageLayout::Portrait,
         {54, 54, 54, 54}},
    };
    for (const auto &c : cases) {
        // Names the failing row, since the checks below are shared by all of them.
        SCOPED_TRACE(c.Name);
        const QPageLayout layout = RTFPageLayout(c.Document, Fallback());
        EXPECT_EQ(layout.pageSize().id(), c.Size);
        EXPECT_EQ(layout.orientation(), c.Orientation);
        const QMarginsF margins = layout.margins(QPageLayout::Point);
        EXPECT_NEAR(margins.left(), c.Margins.left(), 0.01);
        EXPECT_NEAR(margins.top(), c.Margins.top(), 0.01);
        EXPECT_NEAR(margins.right(), c.Margins.right(), 0.01);
        EXPECT_NEAR(margins.bottom(), c.Margins.bottom(), 0.01);
    }
}

// Paper of no standard size keeps its own size.
TEST(RTFPageLayout, KeepsPaperOfItsOwnSize)
{
    // 10000 by 8000 twips are 500 by 400 points; being wider than tall, the sheet is landscape
    // though the landscape flag is not set.
    const QPageLayout layout = RTFPageLayout(Given(10000, 8000, 0, 0, 0, 0, Paper), Fallback());
    EXPECT_EQ(layout.orientation(), QPageLayout::Landscape);
    // The full rectangle includes the margins and follows the orientation, so its width is the
    // longer side; half a point is left for rounding.
    const QRectF page = layout.fullRect(QPageLayout::Point);
    EXPECT_NEAR(page.width(), 500, 0.5);
    EXPECT_NEAR(page.height(), 400, 0.5);
}

} // namespace
} // namespace dv
