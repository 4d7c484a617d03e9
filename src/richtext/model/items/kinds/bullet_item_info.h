#pragma once

#include "base/color.h"
#include "richtext/model/items/rect_item_info.h"

namespace dv {

class TCustomImageList;

// One image of an image list in the text (StyleNo -6). The image list belongs to the application.
class TDVBulletItemInfo : public TDVRectItemInfo
{
public:
    static const TDVItemClassInfo ClassInfo;
    explicit TDVBulletItemInfo(TCustomDVData *document);
    ~TDVBulletItemInfo() override;
    TDVItemClass ClassType() const override { return &ClassInfo; }

    // Not owned. When the application destroys the list, every living bullet and hot spot that shows it
    // is left with none (ImageListDestroyed), and draws and saves as one without a list.
    TCustomImageList *ImageList = nullptr;
    // An image list's destructor: every living bullet and hot spot that shows imageList forgets it.
    static void ImageListDestroyed(const TCustomImageList &imageList);
    int32_t ImageIndex = 0;
    // HTML does not write width and height.
    bool NoHTMLImageSize = false;
    QByteArray Alt;

    // The image shown: the image index (a hot spot shows its hot image under the mouse).
    virtual int GetImageIndex(bool hot) const;

    bool GetBoolProperty(int code) const override;
    int GetMinWidth(const TDVDeviceResolution *res, bv::platform::Canvas *canvas,
                    TCustomDVData *document) const override;
    void Paint(int x, int y, bv::platform::Canvas &canvas, int state, const TDVStyle *style,
               TDVDrawLineInfo &drawItem) override;
    bool PrintToBitmap(QImage &bitmap, bool preview, TCustomDVData *document, TDVColorMode colorMode, int part,
                       TDVDrawLineInfo *drawItem) override;
    int GetImageWidth(const TDVStyle *style) const override;
    int GetImageHeight(const TDVStyle *style) const override;
    int GetHeight() const override;
    int GetWidth() const override;

    // "Tag index": the image list's Tag (0 without a list) and the image index.
    void GetDVFHeaderExtra(TCustomDVData *document, QByteArray &text) const override;
    // The image list's Tag and the image index; the list comes from the host. An index beyond a given list
    // sets DVF warning 8 and fails unless dvfoConvLargeImageIdxToZero makes it 0.
    bool ReadDVFHeaderExtra(const QByteArray &line, int &position, TCustomDVData *document) override;
    int GetDVFExtraPropertyCount() const override;
    void SaveDVFExtraProperties(QIODevice &stream) const override;
    void AssignProperties(const TCustomDVItemInfo &source) override;
    bool ReadDVFLine(const QByteArray &line, TCustomDVData *document, int readType, int lineNo, int lineCount,
                     QByteArray &name, int &readMode, int &readState) override;
    void SaveDVF(QIODevice &stream, TCustomDVData *document, int itemNo, int paraNo, const QByteArray &name, int part,
                 bool forceSameAsPrev) const override;
    bool SetIntProperty(int number, int value) override;
    bool GetIntProperty(int number, int &value) const override;
    bool SetStringProperty(int number, const QByteArray &value) override;
    bool GetStringProperty(int number, QByteArray &value) const override;

    // The image as an RTF picture group.
    bool SaveRTF(QIODevice &stream, TCustomDVData &document, const QByteArray &path, TDVRTFTables &tables,
                 int level) const override;
    // The further attributes of the bullet's "img" element (framed by blanks, or empty).
    QByteArray GetBulletHTMLAttributes(const TDVStyle *style, uint16_t saveOptions, bool cssDialect,
                                       int codePage) const;
    // The bullet in HTML at the location the document's HTML image hook gives, else its image saved beside the
    // page on the paragraph's background colour; nothing without a location.
    void SaveHTML(QIODevice &stream, TCustomDVData *document, int itemNo, const QByteArray &itemText,
                  TDVHTMLSaveContext &context) const override;
    // The "img" element for the image stored at location.
    QByteArray HTMLImageElement(const QByteArray &location, const TDVStyle *style, uint16_t saveOptions,
                                bool cssDialect, int codePage) const;

protected:
    // An image index read for the list: checked against the list's size.
    bool CheckReadImageIndex(int32_t &index, TCustomDVData *document) const;
};

// A bullet that is a hyperlink and shows another image under the mouse (StyleNo -4).
class TDVHotspotItemInfo : public TDVBulletItemInfo
{
public:
    static const TDVItemClassInfo ClassInfo;
    explicit TDVHotspotItemInfo(TCustomDVData *document);
    TDVItemClass ClassType() const override { return &ClassInfo; }

    int32_t HotImageIndex = 0;

    int GetImageIndex(bool hot) const override;
    bool GetBoolPropertyEx(int code, const TDVStyle *style) const override;
    void GetDVFHeaderExtra(TCustomDVData *document, QByteArray &text) const override;
    // The bullet's fields, then the hot image index (the image index at the line's end), range-checked.
    bool ReadDVFHeaderExtra(const QByteArray &line, int &position, TCustomDVData *document) override;
    void AssignProperties(const TCustomDVItemInfo &source) override;
    // The header and the name line only: a hot spot's record carries no extra properties.
    void SaveDVF(QIODevice &stream, TCustomDVData *document, int itemNo, int paraNo, const QByteArray &name, int part,
                 bool forceSameAsPrev) const override;
};

// " border=0 " with the no-border option, else " "; then "width=%d height=%d " with the image-size option
// unless noHTMLSize. The numbers are quoted where the page is XHTML written by the CSS writer (cssDialect), so
// that the page stays well-formed XML.
QByteArray GetBulletHTMLSizeAttributes(uint16_t saveOptions, int width, int height, bool noHTMLSize, bool cssDialect);

// One RTF picture group of an image of an image list; nothing without a list or for an index outside it. The
// image is written as a bitmap with dvrtfSaveBitmapDefault, else drawn into a Windows metafile.
void WriteImageListRTF(QIODevice &stream, const TCustomImageList *imageList, int imageIndex, uint8_t rtfOptions,
                       double twipsPerPixel);

} // namespace dv
