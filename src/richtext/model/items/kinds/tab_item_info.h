#pragma once

#include "richtext/model/items/rect_item_info.h"
#include "richtext/model/styles/font_info_types.h"

#include <QString>

namespace dv {

// Draw-state bits that only tabs read.
constexpr int dvisUseOwnPixelsPerInch = 0x80;
constexpr int dvisRightToLeft = 0x100;
constexpr int dvisShowSpecialCharacters = 0x200;

// A tab character (StyleNo -12). Formatting sets its width and leader from the paragraph's tab stops.
class TDVTabItemInfo : public TDVRectItemInfo
{
public:
    static const TDVItemClassInfo ClassInfo;
    explicit TDVTabItemInfo(TCustomDVData *document);
    TDVItemClass ClassType() const override { return &ClassInfo; }

    // The font of the tab and its leader.
    int32_t TextStyleNo = 0;
    // The characters that fill the tab.
    QString Leader;

    int GetAssociatedTextStyleNo() const override { return TextStyleNo; }
    void SetAssociatedTextStyleNo(int value) override { TextStyleNo = value; }
    // The tab's font is converted by the document, like the text around it.
    void ApplyStyleConversion(TCustomDVData *document, int itemNo, int userData) override;
    bool GetBoolProperty(int code) const override;
    bool GetBoolPropertyEx(int code, const TDVStyle *style) const override;
    // Height and descent from the text style's font; the width stays for formatting to set.
    void UpdateSize(int availableWidth, TDVDrawLineInfo &drawItem, uint8_t lineState1, uint8_t lineState2, int &descent,
                    int &shift, const TDVDeviceResolution *res, TCustomDVData *document, bv::platform::Canvas *canvas,
                    bool keepControlSizes) override;
    void Paint(int x, int y, bv::platform::Canvas &canvas, int state, const TDVStyle *style,
               TDVDrawLineInfo &drawItem) override;
    void Print(bv::platform::Canvas &canvas, int x, int y, int rightEdge, bool preview, bool correction,
               const TDVDeviceResolution &res, TDVDrawLineInfo *drawItem, int part, TDVColorMode colorMode,
               TCustomDVData *document) override;
    void AsText(int lineWidth, TCustomDVData *document, QByteArray &text, bool unicode, bool textOnly, int itemNo,
                const QByteArray &itemText) const override;
    void GetDVFHeaderExtra(TCustomDVData *document, QByteArray &text) const override;
    // The text style number; at the line's end the current one is kept.
    bool ReadDVFHeaderExtra(const QByteArray &line, int &position, TCustomDVData *document) override;
    void SaveDVF(QIODevice &stream, TCustomDVData *document, int itemNo, int paraNo, const QByteArray &name, int part,
                 bool forceSameAsPrev) const override;
    void MarkUsedStyles(TDVStyleUsage &usage) const override;
    void RenumberStyles(const TDVStyleRenumbering &renumbering) override;

    // "\\tab ".
    bool SaveRTF(QIODevice &stream, TCustomDVData &document, const QByteArray &path, TDVRTFTables &tables,
                 int level) const override;
    // SpacesInTab worth (8 when 0 or less) of the leader, or of " &nbsp;" without one.
    QByteArray HTMLText(const TDVStyle &style, uint16_t saveOptions, int codePage, bool cssDialect = false) const;
    void SaveHTML(QIODevice &stream, TCustomDVData *document, int itemNo, const QByteArray &itemText,
                  TDVHTMLSaveContext &context) const override;

    // The tab's box of the draw item's size at (x, y): background, underline, the tab arrow with special
    // characters shown, and copies of the leader.
    void DrawTab(bv::platform::Canvas &canvas, int x, int y, const TDVDrawLineInfo &drawItem, TDVStyle &style,
                 int state, bool printing, TDVColorMode colorMode) const;
};

} // namespace dv
