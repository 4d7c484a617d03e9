#pragma once

#include "richtext/model/items/custom_item_info.h"

namespace dv {

// An item that is not text: picture, control, bullet, hot spot, line, tab, list marker, table.
class TDVNonTextItemInfo : public TCustomDVItemInfo
{
public:
    static const TDVItemClassInfo ClassInfo;
    using TCustomDVItemInfo::TCustomDVItemInfo;
    TDVItemClass ClassType() const override { return &ClassInfo; }

    // The user may not delete the item ("unremovable").
    bool DeleteProtect = false;

    // Full size at screen resolution, spacing included.
    virtual int GetHeight() const { return 0; }
    virtual int GetWidth() const { return 0; }
    virtual int GetLeftOverhang() const { return 0; }
    // Places the item after formatting (an embedded control follows its item).
    virtual void MoveTo(int x, int y);

    int GetDVFExtraPropertyCount() const override;
    void SaveDVFExtraProperties(QIODevice &stream) const override;
    void AssignProperties(const TCustomDVItemInfo &source) override;
    bool SetIntProperty(int number, int value) override;
    bool GetIntProperty(int number, int &value) const override;
};

// An item that takes a whole line of its own (horizontal line, table).
class TDVFullLineItemInfo : public TDVNonTextItemInfo
{
public:
    static const TDVItemClassInfo ClassInfo;
    using TDVNonTextItemInfo::TDVNonTextItemInfo;
    TDVItemClass ClassType() const override { return &ClassInfo; }

    bool GetBoolProperty(int code) const override;
};

// An item with a rectangular content placed on the text line (pictures, controls, bullets, hot spots).
class TDVRectItemInfo : public TDVNonTextItemInfo
{
public:
    static const TDVItemClassInfo ClassInfo;
    explicit TDVRectItemInfo(TCustomDVData *document);
    TDVItemClass ClassType() const override { return &ClassInfo; }

    // When above 0 the item may be cut over printed pages, no part lower than this (screen pixels).
    int32_t MinHeightOnPage = 0;
    // 0 baseline, 1 middle.
    uint8_t VAlign = 0;
    // Shift against the baseline: percent of the height, or pixels with VShiftAbs.
    int32_t VShift = 0;
    bool VShiftAbs = false;
    // Empty space around the item on every side, pixels.
    int32_t Spacing = 1;

    virtual int GetSpacing() const { return Spacing; }
    int GetBorderWidth() const override { return Spacing; }
    int GetBorderHeight() const override { return Spacing; }

    // The CSS text of the vertical shift for HTML: empty unless the shift is not 0, the image height is
    // above 0 and the alignment is the baseline; then "vertical-align : %d" in pixels.
    QByteArray GetVShiftCSS(const TDVStyle *style) const;

    void GetDVFHeaderExtra(TCustomDVData *document, QByteArray &text) const override;
    bool ReadDVFHeaderExtra(const QByteArray &line, int &position, TCustomDVData *document) override;
    int GetDVFExtraPropertyCount() const override;
    void SaveDVFExtraProperties(QIODevice &stream) const override;
    void AssignProperties(const TCustomDVItemInfo &source) override;
    bool SetIntProperty(int number, int value) override;
    bool GetIntProperty(int number, int &value) const override;
};

} // namespace dv
