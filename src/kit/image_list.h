#pragma once

#include <QImage>
#include <QList>

class QPainter;

namespace kit {

// Pictures of one size, drawn by index: the image lists that buttons and lists take their
// pictures from. A disabled picture is drawn greyed. Lists with their own way of drawing (such
// as alpha-blended PNG lists) override DoDraw.
class TImageList
{
public:
    TImageList(int width, int height);
    virtual ~TImageList();
    TImageList(const TImageList &) = delete;
    TImageList &operator=(const TImageList &) = delete;

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    virtual int Count() const;

    // Appends a picture (scaled to the list's size when it differs); returns its index.
    int Add(const QImage &image);
    QImage Image(int index) const;

    // Draws picture index with its top-left corner at (x, y); an index outside the list draws
    // nothing.
    void Draw(QPainter &painter, int x, int y, int index, bool enabled = true) const;

protected:
    virtual void DoDraw(QPainter &painter, int x, int y, int index, bool enabled) const;

private:
    int FWidth;
    int FHeight;
    QList<QImage> FImages;
};

} // namespace kit
