// The table's background picture and style, its visible borders and the picture's file name property.
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/format/formatted_data.h"
#include "richtext/view/table/table_item_info.h"
#include "richtext/view/table/table_props.h"
#include "richtext/view/table/table_props_records.h"

#include <QWidget>

namespace dv {

TGraphic *TDVTableItemInfo::GetBackgroundImage() const
{
    return Background != nullptr ? Background->GetImage() : nullptr;
}

TDVItemBackgroundStyle TDVTableItemInfo::GetBackgroundStyle() const
{
    // A table without a background object reports dvbsColor, so setting dvbsColor on it stops at
    // the equality test and creates nothing.
    return Background != nullptr ? Background->GetItemBackgroundStyle() : dvbsColor;
}

namespace {

// A background left with neither picture nor style goes; an open cell editor shows the change and the
// document showing the table restarts its animations so that a new picture starts animating.
void SettleBackground(std::unique_ptr<TDVBackground> &background, QWidget *editor, TCustomDVData *document)
{
    if (background != nullptr && background->IsEmpty())
        background.reset();
    if (editor != nullptr)
        editor->update();
    if (auto *formatted = dynamic_cast<TCustomDVFormattedData *>(document))
        formatted->ResetAnimation();
}

} // namespace

void TDVTableItemInfo::SetBackgroundImage(const TGraphic *picture)
{
    // Pictures are compared by address, not content. Null given to a table without a background
    // stops here too.
    if (picture == GetBackgroundImage())
        return;
    // Row and column -1 mean the table itself rather than a cell. On true the change has been
    // taken over and nothing more is done here.
    if (ChangeBackgroundImageInEditor(*this, -1, -1, picture))
        return;
    TCustomDVData *document = Rows->MainDVData;
    const bool hasPicture = picture != nullptr && !picture->Empty();
    // The object is created only for a picture with content, so null or an empty picture leaves a
    // plain table without one.
    if (Background == nullptr && hasPicture)
        Background = std::make_unique<TDVBackground>(false);
    // SetImage gets the document's palette settings; a table outside a document passes
    // dvpaDoNothing and no palette.
    if (Background != nullptr && hasPicture)
        Background->SetImage(*picture, document != nullptr ? document->GetDoInPaletteMode() : dvpaDoNothing,
                             document != nullptr ? document->GetLogPalette() : nullptr);
    else if (Background != nullptr)
        Background->FreeImage();
    // Background may be null after this call, because dropping the picture can leave the object
    // empty.
    SettleBackground(Background, InplaceEditor.get(), document);
}

void TDVTableItemInfo::SetBackgroundStyle(TDVItemBackgroundStyle style)
{
    if (style == GetBackgroundStyle())
        return;
    // With an owning editor the change goes through SetProperty instead, and the direct path below
    // is not taken.
    if (OwnerEditor(*this) != nullptr) {
        SetProperty("BackgroundStyle", style, false, false);
        return;
    }
    if (Background == nullptr)
        Background = std::make_unique<TDVBackground>(false);
    Background->SetItemBackgroundStyle(style);
    SettleBackground(Background, InplaceEditor.get(), Rows->MainDVData);
}

void TDVTableItemInfo::SetVisibleBorders(const TDVBooleanRect &value)
{
    if (ChangeVisibleBordersInEditor(*this, -1, -1, value))
        return;
    VisibleBorders.SetValues(value.Left, value.Top, value.Right, value.Bottom);
}

bool TDVTableItemInfo::IsVisibleBordersStored() const
{
    // True as soon as one side is hidden, false when all four are visible.
    return !(VisibleBorders.Left && VisibleBorders.Top && VisibleBorders.Right && VisibleBorders.Bottom);
}

} // namespace dv
