#pragma once

#include <QImage>
#include <QList>

class QPainter;

namespace kit {

// Pictures of one size, drawn by index: the image lists that buttons and lists take their
// pictures from. A disabled picture is drawn greyed. Lists with their own way of drawing (such
// as alpha-blended PNG lists) override DoDraw.
//
// A picture may come with a second one of twice as many pixels each way; on a surface of more than
// one device pixel per pixel (a 200 % screen) that one is drawn, in the same place and size.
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

    // Appends a picture (scaled to the list's size when it differs) and, when given, its double-density
    // version (scaled to twice the size); returns its index.
    int Add(const QImage &image, const QImage &image2x = QImage());
    QImage Image(int index) const;
    // The picture to draw at ratio device pixels per pixel: the double-density one above 1 when there is
    // one. Its device pixel ratio says how many of its pixels make one of the list's.
    QImage ImageFor(int index, qreal ratio) const;

    // Draws picture index with its top-left corner at (x, y); an index outside the list draws
    // nothing.
    void Draw(QPainter &painter, int x, int y, int index, bool enabled = true) const;

protected:
    virtual void DoDraw(QPainter &painter, int x, int y, int index, bool enabled) const;

private:
    struct TPicture
    {
        QImage Normal;
        QImage Double; // null when there is none
    };

    int FWidth;
    int FHeight;
    QList<TPicture> FImages;
};

} // namespace kit
