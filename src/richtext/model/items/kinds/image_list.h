#pragma once

#include "base/color.h"

#include <QImage>
#include <QList>
#include <QString>

#include <cstdint>

namespace bv::platform {
class Canvas;
}

namespace dv {

// A list of equally sized images that bullets, hot spots and list levels show by index. The application
// owns it; items and list levels only refer to it.
class TCustomImageList
{
public:
    TCustomImageList(int width, int height);
    ~TCustomImageList();
    TCustomImageList(const TCustomImageList &) = delete;
    TCustomImageList &operator=(const TCustomImageList &) = delete;

    // The name by which a list level streamed outside a document refers to the list; empty for a list that
    // cannot be referred to.
    QString Name;
    // The living image list of that name; nullptr when there is none (or the name is empty).
    static TCustomImageList *FindByName(const QString &name);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // The application's number for the list; the native format stores it in place of the list.
    int32_t Tag = 0;

    int Count() const { return static_cast<int>(FImages.size()); }
    // Adds an image, scaled to the list's size; returns its index.
    int Add(const QImage &image);
    // The image at index; a null image outside 0 .. Count - 1.
    QImage Image(int index) const;

    // Draws image index at (x, y) keeping its transparency; with a blend colour other than clNone the image
    // is blended by 50 % with that colour. Nothing for an index outside the list.
    void Draw(bv::platform::Canvas &canvas, int x, int y, int index, bv::TColor blendColor = bv::clNone) const;

private:
    int FWidth;
    int FHeight;
    QList<QImage> FImages;
};

} // namespace dv
