#pragma once

#include "base/color.h"
#include "richtext/model/items/rect_item_info.h"

namespace bv::platform {
struct TRect;
}

namespace dv {

// A horizontal line across the whole text width (StyleNo -1).
class TDVBreakItemInfo : public TDVFullLineItemInfo
{
public:
    static const TDVItemClassInfo ClassInfo;
    explicit TDVBreakItemInfo(TCustomDVData *document);
    TDVItemClass ClassType() const override { return &ClassInfo; }

    // Pixels.
    uint8_t LineWidth = 1;
    // 0 a line, 1 a rectangle, 2 a sunken 3D rectangle.
    uint8_t Style = 0;
    // clNone: the colour of text style 0.
    bv::TColor Color = bv::clNone;

    bool GetBoolProperty(int code) const override;
    bool GetBoolPropertyEx(int code, const TDVStyle *style) const override;
    void PaintFullWidth(int left, int right, int top, bv::platform::Canvas &canvas, int state, const TDVStyle *style,
                        TCustomDVData *document) override;
    void Print(bv::platform::Canvas &canvas, int x, int y, int rightEdge, bool preview, bool correction,
               const TDVDeviceResolution &res, TDVDrawLineInfo *drawItem, int part, TDVColorMode colorMode,
               TCustomDVData *document) override;
    // lineWidth characters (at least one): "-" for a line narrower than 2 pixels, else "=".
    void AsText(int lineWidth, TCustomDVData *document, QByteArray &text, bool unicode, bool textOnly, int itemNo,
                const QByteArray &itemText) const override;
    // "colour style width".
    void GetDVFHeaderExtra(TCustomDVData *document, QByteArray &text) const override;
    // Colour, style and width; nothing after the tag field gives clNone, 0 and 1.
    bool ReadDVFHeaderExtra(const QByteArray &line, int &position, TCustomDVData *document) override;
    void SaveDVF(QIODevice &stream, TCustomDVData *document, int itemNo, int paraNo, const QByteArray &name, int part,
                 bool forceSameAsPrev) const override;
    void AssignProperties(const TCustomDVItemInfo &source) override;
    void FillRTFTables(TDVColorList &colorList, TDVIntegerList &listOverrides, TCustomDVData *document) override;

    // The line as an empty RTF paragraph of its own with a bottom border (inside table cells at nesting
    // levels above 0); it ends that paragraph itself.
    bool SaveRTF(QIODevice &stream, TCustomDVData &document, const QByteArray &path, TDVRTFTables &tables,
                 int level) const override;
    // The "hr" element; styleSheets: CSS colour in a style attribute.
    QByteArray HTMLText(uint16_t saveOptions, bool styleSheets, bool cssDialect, int codePage) const;
    // The "hr" element, with style sheets in the CSS dialect.
    void SaveHTML(QIODevice &stream, TCustomDVData *document, int itemNo, const QByteArray &itemText,
                  TDVHTMLSaveContext &context) const override;

    // The colour drawn: the line's own, or text style 0's.
    bv::TColor LineColor(const TDVStyle *style) const;
};

// Bevelled rectangle outline of rings rings (at least 1) on the corner points of rect (inclusive): top and
// left edges in topLeftColor, bottom and right edges in bottomRightColor when the rectangle is at least rings
// pixels high.
void DrawBevelFrame(bv::platform::Canvas &canvas, const bv::platform::TRect &rect, bv::TColor topLeftColor, int rings,
                    bv::TColor bottomRightColor);

} // namespace dv
