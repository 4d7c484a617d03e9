#include "richtext/view/print/rtf_page_layout.h"

#include "richtext/model/rtf/rtf_section_props.h"

#include <QMarginsF>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>

#include <algorithm>

namespace dv {

namespace {

constexpr double TwipsPerPoint = 20.0;
// Sides of paper a document may ask for, in twips: one inch to 200 inches.
constexpr int32_t MinPaperSide = 1440;
constexpr int32_t MaxPaperSide = 288000;

double Points(int32_t twips)
{
    return twips / TwipsPerPoint;
}

// The margin the document gives, in points, or the fallback's.
double MarginOf(const TDVRTFDocProperties &document, TDVRTFDocProperties::TGiven property, int32_t twips,
                double fallback)
{
    return document.IsGiven(property) && twips >= 0 && twips <= MaxPaperSide ? Points(twips) : fallback;
}

} // namespace

QPageLayout RTFPageLayout(const TDVRTFDocProperties &document, const QPageLayout &fallback)
{
    using Doc = TDVRTFDocProperties;
    QPageSize pageSize = fallback.pageSize();
    bool landscape = fallback.orientation() == QPageLayout::Landscape;
    const bool paperGiven = document.IsGiven(Doc::rtf_dp_PaperWidth) && document.IsGiven(Doc::rtf_dp_PaperHeight) &&
                            std::min(document.PaperWidth, document.PaperHeight) >= MinPaperSide &&
                            std::max(document.PaperWidth, document.PaperHeight) <= MaxPaperSide;
    if (paperGiven) {
        // The paper is given as it lies: a landscape sheet is wider than high.
        const double shortSide = Points(std::min(document.PaperWidth, document.PaperHeight));
        const double longSide = Points(std::max(document.PaperWidth, document.PaperHeight));
        pageSize = QPageSize(QSizeF(shortSide, longSide), QPageSize::Point, QString(), QPageSize::FuzzyMatch);
        landscape = document.PaperWidth > document.PaperHeight;
    }
    if (document.IsGiven(Doc::rtf_dp_Landscape))
        landscape = landscape || document.Landscape;

    const QMarginsF defaults = fallback.margins(QPageLayout::Point);
    const QMarginsF margins(MarginOf(document, Doc::rtf_dp_LeftMargin, document.LeftMargin, defaults.left()),
                            MarginOf(document, Doc::rtf_dp_TopMargin, document.TopMargin, defaults.top()),
                            MarginOf(document, Doc::rtf_dp_RightMargin, document.RightMargin, defaults.right()),
                            MarginOf(document, Doc::rtf_dp_BottomMargin, document.BottomMargin, defaults.bottom()));
    const QPageLayout::Orientation orientation = landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    QPageLayout layout(pageSize, orientation, margins, QPageLayout::Point);
    const QSizeF paper = layout.fullRect(QPageLayout::Point).size();
    // Margins that leave no room for text are not the document's page: its paper keeps the fallback's margins.
    if (margins.left() + margins.right() >= paper.width() || margins.top() + margins.bottom() >= paper.height())
        layout = QPageLayout(pageSize, orientation, defaults, QPageLayout::Point);
    return layout;
}

} // namespace dv
