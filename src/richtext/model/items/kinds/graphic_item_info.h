#pragma once

#include "richtext/model/draw/background.h"
#include "richtext/model/draw/graphic.h"
#include "richtext/model/items/kinds/picture_animator.h"
#include "richtext/model/items/rect_item_info.h"

#include <memory>

namespace dv {

// A picture in the text (StyleNo -3). The item owns its picture, the palette copy of it that a palette
// update makes, and the animator that plays an animated bitmap.
class TDVGraphicItemInfo : public TDVRectItemInfo
{
public:
    static const TDVItemClassInfo ClassInfo;
    explicit TDVGraphicItemInfo(TCustomDVData *document);
    // A picture item holding graphic (its own from now on), with spacing 0.
    TDVGraphicItemInfo(TCustomDVData *document, std::unique_ptr<TGraphic> graphic, uint8_t vAlign);
    ~TDVGraphicItemInfo() override;
    TDVItemClass ClassType() const override { return &ClassInfo; }

    std::unique_ptr<TDVAnimator> Animator;
    // When above 0 the picture is shown this wide / high.
    int32_t StretchedWidth = 0;
    int32_t StretchedHeight = 0;
    // When above 0 an animated bitmap may be animated.
    int32_t AnimationInterval = 0;
    // HTML does not write the natural size.
    bool NoHTMLImageSize = false;
    QByteArray Alt;
    QByteArray ImageFileName;

    TGraphic *GetGraphic() const override { return FImage.get(); }
    // Replaces the picture (nullptr leaves the item without one).
    void SetGraphic(std::unique_ptr<TGraphic> graphic);
    // The palette copy; nullptr outside palette mode.
    TGraphic *GetImageCopy() const { return FImageCopy.get(); }
    bool IsStretched() const { return StretchedWidth > 0 || StretchedHeight > 0; }

    bool GetBoolProperty(int code) const override;
    bool GetBoolPropertyEx(int code, const TDVStyle *style) const override;
    int GetMinWidth(const TDVDeviceResolution *res, bv::platform::Canvas *canvas,
                    TCustomDVData *document) const override;
    void Paint(int x, int y, bv::platform::Canvas &canvas, int state, const TDVStyle *style,
               TDVDrawLineInfo &drawItem) override;
    bool PrintToBitmap(QImage &bitmap, bool preview, TCustomDVData *document, TDVColorMode colorMode, int part,
                       TDVDrawLineInfo *drawItem) override;
    void Print(bv::platform::Canvas &canvas, int x, int y, int rightEdge, bool preview, bool correction,
               const TDVDeviceResolution &res, TDVDrawLineInfo *drawItem, int part, TDVColorMode colorMode,
               TCustomDVData *document) override;
    int GetImageWidth(const TDVStyle *style) const override;
    int GetImageHeight(const TDVStyle *style) const override;
    std::unique_ptr<TDVDrawLineInfo> CreatePrintingDrawItem(TCustomDVData *document,
                                                            const TDVDeviceResolution &res) override;
    int GetHeight() const override;
    int GetWidth() const override;

    int GetDVFExtraPropertyCount() const override;
    void SaveDVFExtraProperties(QIODevice &stream) const override;
    void AssignProperties(const TCustomDVItemInfo &source) override;
    void TakeOverFrom(TCustomDVItemInfo &source, TCustomDVData *document) override;
    bool ReadDVFLine(const QByteArray &line, TCustomDVData *document, int readType, int lineNo, int lineCount,
                     QByteArray &name, int &readMode, int &readState) override;
    void SaveDVF(QIODevice &stream, TCustomDVData *document, int itemNo, int paraNo, const QByteArray &name, int part,
                 bool forceSameAsPrev) const override;
    void BeforeMoveToUndo(int itemNo, TCustomDVData *document) override;
    bool SetIntProperty(int number, int value) override;
    bool GetIntProperty(int number, int &value) const override;
    bool SetStringProperty(int number, const QByteArray &value) override;
    bool GetStringProperty(int number, QByteArray &value) const override;
    void UpdateAnimator(TCustomDVData *document) override;

    // Palette mode: frees or makes the palette copy of the picture.
    void UpdatePaletteInfo(TDVPaletteAction action, bool forceCopy, const TDVLogPalette *logPalette) override;
    // One RTF picture group of the picture.
    bool SaveRTF(QIODevice &stream, TCustomDVData &document, const QByteArray &path, TDVRTFTables &tables,
                 int level) const override;
    // The attribute text of the picture's "img" element (framed by blanks).
    QByteArray GetPictureHTMLAttributes(const TDVStyle *style, uint16_t saveOptions, bool cssDialect,
                                        int codePage) const;
    // The picture in HTML for the page in the context's folder: its location is what the document's HTML image
    // hook gives, else the item's file name made relative to the page's folder (with dvsoUseItemImageFileNames),
    // else the picture saved beside the page; nothing without a location.
    void SaveHTML(QIODevice &stream, TCustomDVData *document, int itemNo, const QByteArray &itemText,
                  TDVHTMLSaveContext &context) const override;
    // The "img" element for a picture stored at location (nothing for an empty location).
    QByteArray HTMLImageElement(const QByteArray &location, const TDVStyle *style, uint16_t saveOptions,
                                bool cssDialect, int codePage) const;

private:
    // The picture's box drawn on a canvas, stretched when a size is set.
    void DrawPicture(bv::platform::Canvas &canvas, const TGraphic &graphic, int x, int y) const;
    // Reads the body of a record: the class name line and the data line.
    bool ReadPictureClass(const QByteArray &line, TCustomDVData *document);
    void ReadPictureData(const QByteArray &line, TCustomDVData *document, int readType);
    // A record without a body: the host supplies the picture by name (or by file name).
    void AskHostForPicture(const QByteArray &name, TCustomDVData *document);

    std::unique_ptr<TGraphic> FImage;
    std::unique_ptr<TGraphic> FImageCopy;
};

// A picture that is also a hyperlink (StyleNo -10).
class TDVHotGraphicItemInfo : public TDVGraphicItemInfo
{
public:
    static const TDVItemClassInfo ClassInfo;
    explicit TDVHotGraphicItemInfo(TCustomDVData *document);
    TDVHotGraphicItemInfo(TCustomDVData *document, std::unique_ptr<TGraphic> graphic, uint8_t vAlign);
    TDVItemClass ClassType() const override { return &ClassInfo; }

    bool GetBoolPropertyEx(int code, const TDVStyle *style) const override;
};

// " align=middle" for vertical alignment 1 (quoted with useQuotes in XHTML); empty for any other.
QByteArray GetHTMLAlignAttribute(uint8_t vAlign, uint16_t saveOptions, bool useQuotes);

} // namespace dv
