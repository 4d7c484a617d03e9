#include "kit/image_list.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

namespace kit {

TImageList::TImageList(int width, int height) : FWidth(std::max(width, 1)), FHeight(std::max(height, 1)) {}

TImageList::~TImageList() = default;

int TImageList::Count() const
{
    return static_cast<int>(FImages.size());
}

int TImageList::Add(const QImage &image)
{
    QImage picture = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (picture.size() != QSize(FWidth, FHeight))
        picture = picture.scaled(FWidth, FHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    FImages.append(picture);
    return Count() - 1;
}

QImage TImageList::Image(int index) const
{
    if (index < 0 || index >= static_cast<int>(FImages.size()))
        return {};
    return FImages[index];
}

void TImageList::Draw(QPainter &painter, int x, int y, int index, bool enabled) const
{
    if (index < 0 || index >= Count())
        return;
    DoDraw(painter, x, y, index, enabled);
}

void TImageList::DoDraw(QPainter &painter, int x, int y, int index, bool enabled) const
{
    const QImage picture = Image(index);
    if (picture.isNull())
        return;
    if (enabled) {
        painter.drawImage(x, y, picture);
        return;
    }
    QStyleOption option;
    option.palette = QApplication::palette();
    const QPixmap greyed =
        QApplication::style()->generatedIconPixmap(QIcon::Disabled, QPixmap::fromImage(picture), &option);
    painter.drawPixmap(x, y, greyed);
}

} // namespace kit
