#pragma once

#include "richtext/model/items/kinds/item_control.h"
#include "richtext/model/items/rect_item_info.h"

#include <memory>

namespace dv {

// An embedded window control (StyleNo -5). The item owns the control through its model-side wrapper and
// keeps it hidden and re-parented while the item is outside a document; formatting places and shows it.
class TDVControlItemInfo : public TDVRectItemInfo
{
public:
    static const TDVItemClassInfo ClassInfo;
    explicit TDVControlItemInfo(TCustomDVData *document);
    TDVControlItemInfo(TCustomDVData *document, std::unique_ptr<TDVItemControl> control, uint8_t vAlign);
    ~TDVControlItemInfo() override;
    TDVItemClass ClassType() const override { return &ClassInfo; }

    // The user may resize the control.
    bool Resizable = false;
    // 1 to 100: the control takes that share of the available width; anything else is a fixed width.
    int32_t PercentWidth = 0;

    TDVItemControl *GetControl() const { return FControl.get(); }
    // Takes the control over (nullptr leaves the item without one), hidden and parented to parent.
    void SetControl(std::unique_ptr<TDVItemControl> control, QObject *parent);
    bool GetVisible() const { return FVisible; }
    // Shows or hides the control when it has a parent.
    void SetVisible(bool value);
    bool HasFixedWidth() const { return PercentWidth < 1 || PercentWidth > 100; }

    bool GetBoolProperty(int code) const override;
    bool GetBoolPropertyEx(int code, const TDVStyle *style) const override;
    int GetMinWidth(const TDVDeviceResolution *res, bv::platform::Canvas *canvas,
                    TCustomDVData *document) const override;
    void Paint(int x, int y, bv::platform::Canvas &canvas, int state, const TDVStyle *style,
               TDVDrawLineInfo &drawItem) override;
    // The control's own image as a bitmap; nullptr when it gives none.
    static std::unique_ptr<TGraphic> OwnImage(const TDVItemControl &control);
    bool PrintToBitmap(QImage &bitmap, bool preview, TCustomDVData *document, TDVColorMode colorMode, int part,
                       TDVDrawLineInfo *drawItem) override;
    int GetImageWidth(const TDVStyle *style) const override;
    int GetImageHeight(const TDVStyle *style) const override;
    std::unique_ptr<TDVDrawLineInfo> CreatePrintingDrawItem(TCustomDVData *document,
                                                            const TDVDeviceResolution &res) override;
    void Inserting(TCustomDVData *document, QByteArray &text, bool safe) override;
    void UpdateSize(int availableWidth, TDVDrawLineInfo &drawItem, uint8_t lineState1, uint8_t lineState2, int &descent,
                    int &shift, const TDVDeviceResolution *res, TCustomDVData *document, bv::platform::Canvas *canvas,
                    bool keepControlSizes) override;
    int GetHeight() const override;
    int GetWidth() const override;
    void MoveTo(int x, int y) override;
    bool IsPlacedOnScreen() const override { return true; }
    // Left := x + spacing, Tag := y + spacing (the document position); with setTop the control's top is
    // placed from its Tag; the control shows when the item is visible.
    void PlaceControl(int x, int y, bool setTop);

    int GetDVFExtraPropertyCount() const override;
    void SaveDVFExtraProperties(QIODevice &stream) const override;
    void AssignProperties(const TCustomDVItemInfo &source) override;
    bool OwnsControl(const QObject *control) const override;
    void AsText(int lineWidth, TCustomDVData *document, QByteArray &text, bool unicode, bool textOnly, int itemNo,
                const QByteArray &itemText) const override;
    bool ReadDVFLine(const QByteArray &line, TCustomDVData *document, int readType, int lineNo, int lineCount,
                     QByteArray &name, int &readMode, int &readState) override;
    void SaveDVF(QIODevice &stream, TCustomDVData *document, int itemNo, int paraNo, const QByteArray &name, int part,
                 bool forceSameAsPrev) const override;
    void BeforeMoveToUndo(int itemNo, TCustomDVData *document) override;
    void AfterMoveFromUndo(int itemNo, TCustomDVData *document) override;
    void Focus() override;
    bool SetIntProperty(int number, int value) override;
    bool GetIntProperty(int number, int &value) const override;

    // The control's HTML (format 1) and RTF (format 2) as the document's component saving gives them.
    QByteArray HTMLText(TCustomDVData *document, const QByteArray &path) const;
    void SaveHTML(QIODevice &stream, TCustomDVData *document, int itemNo, const QByteArray &itemText,
                  TDVHTMLSaveContext &context) const override;
    // The text the host gives the control for RTF (nothing without one).
    bool SaveRTF(QIODevice &stream, TCustomDVData &document, const QByteArray &path, TDVRTFTables &tables,
                 int level) const override;

private:
    QByteArray ComponentText(TCustomDVData *document, const QByteArray &path, int format) const;
    bool ReadControlData(const QByteArray &line, TCustomDVData *document, int readType);

    std::unique_ptr<TDVItemControl> FControl;
    bool FVisible = true;
};

} // namespace dv
