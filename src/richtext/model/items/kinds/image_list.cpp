#include "richtext/model/items/kinds/image_list.h"

#include "platform/canvas.h"
#include "platform/sys_color.h"
#include "richtext/model/items/kinds/bullet_item_info.h"
#include "richtext/model/styles/style_sheet_links.h"

#include <QPainter>

#include <algorithm>
#include <vector>

namespace dv {

namespace {

// Every image list alive, for references by name.
std::vector<TCustomImageList *> &LivingImageLists()
{
    static std::vector<TCustomImageList *> lists;
    return lists;
}

} // namespace

TCustomImageList::TCustomImageList(int width, int height) : FWidth(width), FHeight(height)
{
    LivingImageLists().push_back(this);
}

TCustomImageList::~TCustomImageList()
{
    std::erase(LivingImageLists(), this);
    // Nothing that showed the list keeps it: list levels of living sheets, bullets and hot spots.
    ImageListDestroyed(*this);
    TDVBulletItemInfo::ImageListDestroyed(*this);
}

TCustomImageList *TCustomImageList::FindByName(const QString &name)
{
    if (name.isEmpty())
        return nullptr;
    const auto &lists = LivingImageLists();
    const auto found = std::find_if(lists.begin(), lists.end(), [&name](const TCustomImageList *list) {
        return list->Name.compare(name, Qt::CaseInsensitive) == 0;
    });
    return found != lists.end() ? *found : nullptr;
}

int TCustomImageList::Add(const QImage &image)
{
    FImages.push_back(image.size() == QSize(FWidth, FHeight)
                          ? image.convertToFormat(QImage::Format_ARGB32)
                          : image.scaled(FWidth, FHeight).convertToFormat(QImage::Format_ARGB32));
    return Count() - 1;
}

QImage TCustomImageList::Image(int index) const
{
    return index >= 0 && index < Count() ? FImages[index] : QImage();
}

void TCustomImageList::Draw(bv::platform::Canvas &canvas, int x, int y, int index, bv::TColor blendColor) const
{
    QImage image = Image(index);
    if (image.isNull())
        return;
    if (blendColor != bv::clNone) {
        QColor blend = bv::platform::ToQColor(blendColor);
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        blend.setAlpha(128);
        painter.fillRect(image.rect(), blend);
    }
    canvas.Draw(x, y, image);
}

} // namespace dv
