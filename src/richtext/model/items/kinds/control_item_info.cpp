/*
 * Implements a document item that wraps an embedded control: it reports the control's size to
 * layout, places and shows it, pictures it for printing, and saves and loads it as a record.
 * Spacing, counted on both sides, separates the control's own size from the item's. The wanted
 * visibility lives in FVisible apart from the control's actual state, because a control without a
 * parent stays hidden until layout places it. Inserting, undo moves and record reading change the
 * parent, and PlaceControl later applies FVisible. On saving, the header's line count, the extra
 * property lines and the data must agree, since reading recognises lines by their number.
 */
#include "richtext/model/items/kinds/control_item_info.h"

#include "platform/canvas.h"
#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/draw/draw_line_info.h"
#include "richtext/model/items/dvf_extra_properties.h"
#include "richtext/model/items/html_save_context.h"
#include "richtext/model/items/kinds/dvf_item_record.h"
#include "richtext/model/items/kinds/rect_item_drawing.h"
#include "richtext/model/writers/writer_helpers.h"

#include <QBuffer>
#include <QPainter>

namespace dv {

using bv::platform::Canvas;

const TDVItemClassInfo TDVControlItemInfo::ClassInfo{"TDVControlItemInfo", &TDVRectItemInfo::ClassInfo,
                                                     &ConstructItem<TDVControlItemInfo>};

TDVControlItemInfo::TDVControlItemInfo(TCustomDVData *document) : TDVRectItemInfo(document)
{
    StyleNo = dvsComponent;
}

// The control is taken as it comes: unlike SetControl, nothing here hides it or gives it a parent.
// Inserting does both later.
TDVControlItemInfo::TDVControlItemInfo(TCustomDVData *document, std::unique_ptr<TDVItemControl> control, uint8_t vAlign)
    : TDVControlItemInfo(document)
{
    FControl = std::move(control);
    VAlign = vAlign;
}

TDVControlItemInfo::~TDVControlItemInfo() = default;

void TDVControlItemInfo::SetControl(std::unique_ptr<TDVItemControl> control, QObject *parent)
{
    // The assignment destroys a control held before, even when the new one is nullptr.
    FControl = std::move(control);
    if (FControl == nullptr)
        return;
    // Hiding comes before parenting so that the control does not show in its new parent before
    // layout has given it a position. FVisible is left alone, so PlaceControl still knows whether
    // to show it.
    FControl->SetVisible(false);
    FControl->SetParentControl(parent);
}

void TDVControlItemInfo::SetVisible(bool value)
{
    // The wish is kept even when there is no control or no parent to act on, and PlaceControl
    // applies it later.
    FVisible = value;
    if (FControl != nullptr && FControl->ParentControl() != nullptr)
        FControl->SetVisible(value);
}

bool TDVControlItemInfo::GetBoolProperty(int code) const
{
    switch (code) {
    case dvbpValid:
        // Reading can leave the item without a control, when the class is unknown or the data does
        // not load; such an item reports itself as not valid.
        return FControl != nullptr;
    case dvbpClickSelect:
    case dvbpImmediateControlOwner:
    case dvbpResizeHandlesOutside:
        return true;
    case dvbpResizable:
        // A width given as a percentage is recomputed from the available width at each layout, so
        // a size set by dragging would not last.
        return Resizable && PercentWidth == 0;
    default:
        return TDVRectItemInfo::GetBoolProperty(code);
    }
}

bool TDVControlItemInfo::GetBoolPropertyEx(int code, const TDVStyle *style) const
{
    switch (code) {
    case dvbpAllowsFocus:
        return FControl != nullptr && FControl->CanTakeFocus();
    case dvbpXORFocus:
        return false;
    case dvbpActualPrintSize:
        // The printed size of a percent-width control follows the page and not the size the
        // control has on the screen.
        return !HasFixedWidth();
    default:
        return TDVRectItemInfo::GetBoolPropertyEx(code, style);
    }
}

int TDVControlItemInfo::GetMinWidth(const TDVDeviceResolution *res, bv::platform::Canvas *, TCustomDVData *) const
{
    constexpr int PercentMinWidth = 20;
    // A percent-width control answers with a small constant because its current width is only the
    // result of the last layout; reporting that would keep the text from getting narrower again. A
    // fixed control 100 wide with Spacing 1 answers 102. The result is in screen pixels unless res
    // is given to scale it.
    const int width = PercentWidth != 0 ? PercentMinWidth : GetWidth();
    return res != nullptr ? ScaleXToDevice(width, *res) : width;
}

int TDVControlItemInfo::GetImageWidth(const TDVStyle *) const
{
    // Without a control the image size is 0, so GetWidth and GetHeight still return the spacing
    // alone.
    return FControl != nullptr ? FControl->Width() : 0;
}

int TDVControlItemInfo::GetImageHeight(const TDVStyle *) const
{
    return FControl != nullptr ? FControl->Height() : 0;
}

int TDVControlItemInfo::GetWidth() const
{
    return GetImageWidth(nullptr) + 2 * Spacing;
}

int TDVControlItemInfo::GetHeight() const
{
    return GetImageHeight(nullptr) + 2 * Spacing;
}

void TDVControlItemInfo::Paint(int x, int y, bv::platform::Canvas &canvas, int state, const TDVStyle *style,
                               TDVDrawLineInfo &)
{
    // The control paints itself; the item adds only its frames.
    if (FControl == nullptr || !FControl->Visible())
        return;
    DrawItemFrames(canvas, state, style, x, y, GetImageWidth(style), GetImageHeight(style), Spacing);
}

std::unique_ptr<TGraphic> TDVControlItemInfo::OwnImage(const TDVItemControl &control)
{
    const QImage image = control.Image();
    // A null image becomes nullptr and not an empty bitmap; PrintToBitmap then returns false and
    // leaves the bitmap untouched.
    if (image.isNull())
        return nullptr;
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetImage(image);
    return bitmap;
}

// Draws the control's picture into bitmap in four steps: give the control the page width if
// needed, get the picture, bring the bitmap to the picture's resolution, then place the picture.
// Returns false with the bitmap unchanged when there is no control, the item is hidden or no
// picture is supplied.
bool TDVControlItemInfo::PrintToBitmap(QImage &bitmap, bool, TCustomDVData *document, TDVColorMode, int part,
                                       TDVDrawLineInfo *drawItem)
{
    if (FControl == nullptr || !FVisible)
        return false;
    // A control of a percent width is pictured as wide as the page lays it out (the bitmap's width), not as
    // wide as the screen last made it.
    const int screenWidth = FControl->Width();
    // Only a percent-width control is resized, and only when there is a bitmap to take the width
    // from. With a control 300 wide on screen and a bitmap 480 wide, the control is 480 wide while
    // it is pictured and 300 again afterwards.
    const bool pageWidth = !HasFixedWidth() && !bitmap.isNull() && bitmap.width() != screenWidth;
    // The width is put back in a destructor because the function has several returns after the
    // change. The object must be created before SetWidth is called, with the old width already
    // stored.
    struct TControlWidthRestore
    {
        TDVItemControl &Control;
        int Width;
        bool Changed;
        ~TControlWidthRestore()
        {
            if (Changed)
                Control.SetWidth(Width);
        }
    } restore{*FControl, screenWidth, pageWidth};
    if (pageWidth)
        FControl->SetWidth(bitmap.width());
    // The document knows who supplies the picture: a print job's handler or the control's printed look.
    std::unique_ptr<TGraphic> image =
        document != nullptr ? document->GetPrintedControlImage(*FControl) : OwnImage(*FControl);
    if (image == nullptr || image->Empty())
        return false;
    // A picture made at the printer's resolution says how many of its pixels make one screen pixel: the
    // bitmap is enlarged to that resolution first, so that the picture keeps every pixel of its own.
    QImage picture = image->DrawnImage();
    const qreal scale = picture.devicePixelRatio();
    // With its ratio reset to 1 the picture is drawn pixel for pixel; otherwise QPainter would
    // shrink it by that ratio. The ratio has to be read first, since it is needed below.
    picture.setDevicePixelRatio(1);
    // For a ratio of 3, a bitmap of 100 by 50 becomes 300 by 150 with its old content stretched
    // over it.
    if (scale != 1 && !bitmap.isNull()) {
        QImage sharp(qRound(bitmap.width() * scale), qRound(bitmap.height() * scale), QImage::Format_RGB32);
        QPainter painter(&sharp);
        painter.drawImage(sharp.rect(), bitmap);
        painter.end();
        bitmap = sharp;
    }
    // The offset of the part is counted in unenlarged pixels, so it is scaled like the bitmap.
    const int top = qRound(ImagePartTop(drawItem, part) * scale);
    // With a minimum height on the page, the picture is drawn at the left edge and at the part's
    // offset, neither centred nor given a larger bitmap. What falls outside the bitmap is cut off,
    // which leaves just the wanted part of a tall picture.
    if (MinHeightOnPage > 0) {
        QPainter painter(&bitmap);
        painter.drawImage(0, top, picture);
        return true;
    }
    // A picture larger than the bitmap would be cut off, so the bitmap grows in the direction that
    // is too small. The old content stays at the top left and the added area is white.
    if (bitmap.width() < picture.width() || bitmap.height() < picture.height()) {
        QImage grown(std::max(bitmap.width(), picture.width()), std::max(bitmap.height(), picture.height()),
                     QImage::Format_RGB32);
        grown.fill(Qt::white);
        QPainter painter(&grown);
        painter.drawImage(0, 0, bitmap);
        // The painter must be finished before the image is handed over, as QImage data should not
        // be shared while it is being painted on.
        painter.end();
        bitmap = grown;
    }
    QPainter painter(&bitmap);
    // Centres the picture: one 80 wide in a bitmap 100 wide starts at 10.
    painter.drawImage((bitmap.width() - picture.width()) / 2, top + (bitmap.height() - picture.height()) / 2, picture);
    return true;
}

std::unique_ptr<TDVDrawLineInfo> TDVControlItemInfo::CreatePrintingDrawItem(TCustomDVData *document,
                                                                            const TDVDeviceResolution &res)
{
    return CreateImagePrintingDrawItem(*this, document, res);
}

void TDVControlItemInfo::Inserting(TCustomDVData *document, QByteArray &text, bool safe)
{
    if (FControl != nullptr) {
        FControl->SetVisible(false);
        // A safe insertion, or one without a document, leaves the control without a parent, and
        // SetVisible then only records the wish.
        FControl->SetParentControl(safe || document == nullptr ? nullptr : document->GetParentControl());
    }
    TDVRectItemInfo::Inserting(document, text, safe);
}

// Computes the layout size of a percent-width control. With a fixed width only descent and shift
// are set, and the size in drawItem is left to the caller.
void TDVControlItemInfo::UpdateSize(int availableWidth, TDVDrawLineInfo &drawItem, uint8_t, uint8_t, int &descent,
                                    int &shift, const TDVDeviceResolution *res, TCustomDVData *, bv::platform::Canvas *,
                                    bool keepControlSizes)
{
    shift = 0;
    if (HasFixedWidth()) {
        descent = Spacing;
        return;
    }
    // Integer division rounds down: 33 percent of 650 gives 214, and with Spacing 1 the control
    // itself becomes 212 wide.
    const int share = availableWidth * PercentWidth / 100;
    // The width is set before the height is read below, so that a control whose height depends on
    // its width is measured in its new shape. With keepControlSizes the control is not touched,
    // and its present height is used.
    if (!keepControlSizes && FControl != nullptr)
        FControl->SetWidth(share - 2 * Spacing);
    const TDVDeviceResolution screen;
    const TDVDeviceResolution &device = res != nullptr ? *res : screen;
    drawItem.Width = share;
    drawItem.Height = ScaleYToDevice(GetImageHeight(nullptr) + 2 * Spacing, device);
    descent = ScaleYToDevice(Spacing, device);
}

void TDVControlItemInfo::MoveTo(int x, int y)
{
    PlaceControl(x, y, true);
}

// For x 10, y 2000 and Spacing 1, Left becomes 11 and Tag 2001. Without setTop only the Tag
// records the vertical position and the control's top stays where it was.
void TDVControlItemInfo::PlaceControl(int x, int y, bool setTop)
{
    if (FControl == nullptr)
        return;
    FControl->SetLeft(x + Spacing);
    FControl->SetTag(y + Spacing);
    if (setTop)
        FControl->SetTopFromTag();
    // Showing comes last, so that the control appears at its new position.
    FControl->SetVisible(FVisible);
}

// The conditions must match those in SaveDVFExtraProperties one for one. The sum goes into the
// record's line count, and the reader finds the data line by that count; a mismatch would make it
// take a property line for data. A resizable, hidden control of fixed width without a minimum
// height adds 2.
int TDVControlItemInfo::GetDVFExtraPropertyCount() const
{
    return TDVRectItemInfo::GetDVFExtraPropertyCount() + (MinHeightOnPage > 0 ? 1 : 0) + (Resizable ? 1 : 0) +
           (FVisible ? 0 : 1) + (HasFixedWidth() ? 0 : 1);
}

// Only values that differ from the defaults are written, so a property missing from a record means
// its default. A new property needs a line here, a term in the count and a case in SetIntProperty.
void TDVControlItemInfo::SaveDVFExtraProperties(QIODevice &stream) const
{
    TDVRectItemInfo::SaveDVFExtraProperties(stream);
    if (MinHeightOnPage > 0)
        WriteDVFIntProperty(stream, dvepMinHeightOnPage, MinHeightOnPage);
    if (Resizable)
        WriteDVFIntProperty(stream, dvepResizable, 1);
    if (!FVisible)
        WriteDVFIntProperty(stream, dvepVisible, 0);
    if (!HasFixedWidth())
        WriteDVFIntProperty(stream, dvepPercentWidth, PercentWidth);
}

// Copies settings but not the control itself. A source of another item type supplies only what the
// base class takes from it.
void TDVControlItemInfo::AssignProperties(const TCustomDVItemInfo &source)
{
    if (const auto *control = dynamic_cast<const TDVControlItemInfo *>(&source)) {
        PercentWidth = control->PercentWidth;
        Resizable = control->Resizable;
        // Assigned directly and not through SetVisible, so the control is neither shown nor hidden
        // until it is next placed.
        FVisible = control->FVisible;
    }
    TDVRectItemInfo::AssignProperties(source);
}

bool TDVControlItemInfo::OwnsControl(const QObject *control) const
{
    // The test for a null argument keeps a wrapper without an object from matching it.
    return FControl != nullptr && control != nullptr && FControl->Object() == control;
}

// Shared by the text, HTML and RTF output, which pass formats 0, 1 and 2. The document supplies
// the text; without a document or a control the result is empty.
QByteArray TDVControlItemInfo::ComponentText(TCustomDVData *document, const QByteArray &path, int format) const
{
    QByteArray text;
    if (document != nullptr && FControl != nullptr)
        document->SaveComponentToFile(path, FControl->Object(), format, text);
    return text;
}

void TDVControlItemInfo::AsText(int, TCustomDVData *document, QByteArray &text, bool, bool, int,
                                const QByteArray &) const
{
    text = ComponentText(document, {}, 0);
}

QByteArray TDVControlItemInfo::HTMLText(TCustomDVData *document, const QByteArray &path) const
{
    return ComponentText(document, path, 1);
}

void TDVControlItemInfo::SaveHTML(QIODevice &stream, TCustomDVData *document, int, const QByteArray &,
                                  TDVHTMLSaveContext &context) const
{
    WriteToStream(stream, HTMLText(document, context.Path));
}

bool TDVControlItemInfo::SaveRTF(QIODevice &stream, TCustomDVData &document, const QByteArray &path, TDVRTFTables &,
                                 int) const
{
    WriteToStream(stream, ComponentText(&document, path, 2));
    return false;
}

// The control loses its parent before the document is told, so from here on SetVisible only
// records the wish and cannot show a control whose item has left the text.
void TDVControlItemInfo::BeforeMoveToUndo(int itemNo, TCustomDVData *document)
{
    if (FControl != nullptr)
        FControl->SetParentControl(nullptr);
    if (document != nullptr)
        document->DoControlAction(dvcaMoveToUndo, itemNo, this);
    TDVRectItemInfo::BeforeMoveToUndo(itemNo, document);
}

// Mirrors BeforeMoveToUndo: the document is told first and the control gets its parent afterwards.
// The control stays hidden or shown as it was; PlaceControl settles that at the next layout.
void TDVControlItemInfo::AfterMoveFromUndo(int itemNo, TCustomDVData *document)
{
    if (document != nullptr)
        document->DoControlAction(dvcaMoveFromUndo, itemNo, this);
    if (FControl != nullptr && document != nullptr)
        FControl->SetParentControl(document->GetParentControl());
}

void TDVControlItemInfo::Focus()
{
    if (FControl != nullptr)
        FControl->SetFocus();
}

bool TDVControlItemInfo::SetIntProperty(int number, int value)
{
    switch (number) {
    case dvepMinHeightOnPage:
        MinHeightOnPage = value;
        return true;
    case dvepResizable:
        Resizable = value != 0;
        return true;
    case dvepVisible:
        // Goes through SetVisible so that a control with a parent changes at once. The other
        // properties handled here are only stored.
        SetVisible(value != 0);
        return true;
    case dvepPercentWidth:
        // A value outside 1 to 100 is kept as given, and HasFixedWidth counts it as a fixed width.
        PercentWidth = value;
        return true;
    default:
        return TDVRectItemInfo::SetIntProperty(number, value);
    }
}

bool TDVControlItemInfo::GetIntProperty(int number, int &value) const
{
    switch (number) {
    case dvepMinHeightOnPage:
        value = MinHeightOnPage;
        return true;
    case dvepResizable:
        value = Resizable ? 1 : 0;
        return true;
    case dvepVisible:
        value = FVisible ? 1 : 0;
        return true;
    case dvepPercentWidth:
        value = PercentWidth;
        return true;
    default:
        return TDVRectItemInfo::GetIntProperty(number, value);
    }
}

// Writes the lines in the order the reader expects: header, name, class name, extra properties,
// data. Without a body the record ends after the extra properties, and on reading the host is
// asked for the control by name.
void TDVControlItemInfo::SaveDVF(QIODevice &stream, TCustomDVData *document, int itemNo, int paraNo,
                                 const QByteArray &name, int, bool forceSameAsPrev) const
{
    // Without a control, the class name passed below is empty and no body is started, so FControl
    // is never null once the early return is passed.
    const bool withBody = (DocumentDVFOptions(document) & dvfoSaveControlsBody) != 0 && FControl != nullptr;
    bool binary = false;
    const bool body = WriteBodyRecordStart(stream, *this, document, paraNo, name, forceSameAsPrev,
                                           withBody ? FControl->ClassName().toLatin1() : QByteArray(), binary);
    SaveDVFExtraProperties(stream);
    if (!body)
        return;
    // The document's report only reads the item; saving does not change it.
    auto *self = const_cast<TDVControlItemInfo *>(this);
    if (document != nullptr)
        document->DoControlAction(dvcaBeforeDVFSave, itemNo, self);
    // The control is saved to memory first because a binary block begins with its byte count,
    // which is known only when saving is done.
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    FControl->SaveToStream(buffer);
    WriteDVFData(stream, data, binary);
    if (document != nullptr)
        document->DoControlAction(dvcaAfterDVFSave, itemNo, self);
}

// Loads the control created by the class-name line. If that class was unknown or loading fails,
// the item ends up without a control and a warning is set. The result is then true only with
// dvfoIgnoreUnknownCtrls, which lets an item without a control through.
bool TDVControlItemInfo::ReadControlData(const QByteArray &line, TCustomDVData *document, int readType)
{
    bool loaded = false;
    if (FControl != nullptr) {
        QByteArray data = ReadDVFData(line, readType == dvfrtBinary, loaded);
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        // The control gets to read whatever was decoded, but incomplete hexadecimal text counts as
        // a failure even if the control accepts it.
        loaded = FControl->LoadFromStream(buffer) && loaded;
        if (!loaded)
            FControl.reset();
    }
    if (FControl != nullptr)
        return true;
    AddDVFWarning(document, dvfwUnknownCtrls);
    return (DocumentDVFOptions(document) & dvfoIgnoreUnknownCtrls) != 0;
}

bool TDVControlItemInfo::ReadDVFLine(const QByteArray &line, TCustomDVData *document, int readType, int lineNo,
                                     int lineCount, QByteArray &name, int &readMode, int &)
{
    QObject *parent = document != nullptr ? document->GetParentControl() : nullptr;
    switch (ClassifyBodyRecordLine(readType, lineNo, lineCount, readMode)) {
    case TDVBodyRecordLine::Name:
        name = line;
        // A record without a body names a control that the host must supply. With a body, the
        // control is made from the class-name line instead.
        if (readType == dvfrtNoBody && document != nullptr)
            SetControl(WrapItemControl(document->DVFControlNeeded(name, Tag())), parent);
        return true;
    case TDVBodyRecordLine::ClassName:
        // For an unknown class the item is left without a control and reading goes on; the data
        // line reports the failure.
        SetControl(NewItemControlOfClass(QString::fromLatin1(line)), parent);
        return true;
    case TDVBodyRecordLine::Data:
        return ReadControlData(line, document, readType);
    case TDVBodyRecordLine::ExtraProperty:
        break;
    }
    ReadDVFExtraProperty(line);
    return true;
}

} // namespace dv
