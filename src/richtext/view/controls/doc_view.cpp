#include "richtext/view/controls/doc_view.h"

#include "richtext/model/document/document_beep.h"
#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/dvf/dvf_reader.h"
#include "richtext/model/dvf/dvf_writer.h"
#include "richtext/model/rtf/rtf_reader.h"
#include "richtext/model/styles/font_infos.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/styles/style_sheet_links.h"
#include "richtext/model/text/font_info_canvas.h"
#include "richtext/model/writers/rtf_writer.h"
#include "richtext/model/writers/text_writer.h"
#include "richtext/view/controls/animation_timer.h"
#include "richtext/view/controls/doc_view_accessible.h"
#include "richtext/view/controls/doc_view_accessible_announcer.h"
#include "richtext/view/controls/doc_view_data.h"
#include "richtext/view/controls/document_snapshot.h"
#include "richtext/view/controls/mouse_checkpoints.h"
#include "richtext/view/controls/view_tab_entry.h"
#include "richtext/view/controls/widget_control_classes.h"
#include "richtext/view/rtfimport/rtf_reader_properties.h"
#include "richtext/view/table/table_item_info.h"

#include "platform/sys_color.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScopeGuard>

namespace dv {

using bv::platform::Canvas;
using bv::platform::TextMetricsSource;
using bv::platform::TRect;

namespace {

std::unique_ptr<Canvas> MakeMeasuringCanvas(TextMetricsSource source)
{
    auto canvas = std::make_unique<Canvas>(nullptr, source);
    const int ppi = GetScreenPixelsPerInch();
    canvas->SetPixelsPerInch(ppi, ppi);
    return canvas;
}

// Points the control's canvas at the paint canvas for the duration of a paint.
class TPaintCanvasScope
{
public:
    TPaintCanvasScope(Canvas *&slot, Canvas &canvas) : FSlot(slot) { FSlot = &canvas; }
    ~TPaintCanvasScope() { FSlot = nullptr; }
    TPaintCanvasScope(const TPaintCanvasScope &) = delete;
    TPaintCanvasScope &operator=(const TPaintCanvasScope &) = delete;

private:
    Canvas *&FSlot;
};

} // namespace

TCustomDocView::TDVDataFactory TCustomDocView::GetDataClass()
{
    return [](TCustomDocView &view) { return std::make_unique<TDocViewDVData>(view); };
}

TCustomDocView::TCustomDocView(QWidget *parent) : TCustomDocView(parent, GetDataClass()) {}

TCustomDocView::TCustomDocView(QWidget *parent, const TDVDataFactory &dataClass)
    : TDVScroller(parent), FCanvas(MakeMeasuringCanvas(TextMetricsSource::Qt))
{
    // The document model beeps at refused edits through this hook.
    if (!DVBeepHook)
        DVBeepHook = [] { QApplication::beep(); };
    // Documents shown here may hold tables; the call also keeps the table's code in programs that link the
    // view library statically.
    RegisterTableItemClass();
    // Documents shown here may embed widgets, and the native format reads the standard ones back.
    RegisterEmbeddedControls();
    // Screen readers and automation read the document's text through Qt's accessibility.
    InstallDocViewAccessibility();
    FDVData = dataClass(*this);
    // While assistive technology listens, what the view shows is told from its start.
    RememberAccessibleState(*this);
    // Painting covers every pixel it is asked for (through the off-screen buffer): nothing is erased first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // The window's Tab and Shift+Tab reach the embedded widgets only through the view's own navigation.
    new TDVViewTabEntry(*this, *viewport(), [this] {
        return !FDestroyingView && FStyle != nullptr && FDVData != nullptr && FDVData->TabNavigation != dvtnNone;
    });
    resize(100, 40);
    SetBorderStyle(bsSingle);
}

QAccessibleInterface *TCustomDocView::CreateAccessible()
{
    return new TDocViewAccessible(*this);
}

TCustomDocView::~TCustomDocView()
{
    FDestroyingView = true;
    RemoveStyleSheetFreeNotification(this);
    Clear();
    FDVData.reset();
    FRTFReadProperties.reset();
}

TDVRTFReaderProperties &TCustomDocView::GetRTFReadProperties()
{
    if (FRTFReadProperties == nullptr)
        FRTFReadProperties = std::make_unique<TDVRTFReaderProperties>();
    return *FRTFReadProperties;
}

void TCustomDocView::SetRTFReadProperties(const TDVRTFReaderProperties *value)
{
    if (value == nullptr)
        FRTFReadProperties.reset();
    else
        GetRTFReadProperties().Assign(*value);
}

bool TCustomDocView::IsDestroying() const
{
    return FDestroyingView || Destroying();
}

void TCustomDocView::SetStyle(TDVStyle *value)
{
    // A sheet destroyed while the view shows it leaves the view without one, not with a pointer to freed memory.
    if (value != nullptr)
        StyleSheetFreeNotification(*value, this, [this] { SetStyle(nullptr); });
    else
        RemoveStyleSheetFreeNotification(this);
    FStyle = value;
    if ((Options & dvoFormatInvalidate) != 0)
        Invalidate();
}

void TCustomDocView::SetAnimationMode(TDVAnimationMode value)
{
    if (value == FAnimationMode)
        return;
    FAnimationMode = value;
    if (value == dvaniDisabled)
        ViewAnimation(*this).KillAnimators();
}

void TCustomDocView::SetColor(bv::TColor value)
{
    FColor = value;
    Invalidate();
    // Animators that blend with the background repaint their frames on the new colour.
    FDVData->ResetAnimation();
}

bv::TColor TCustomDocView::GetEffectiveColor() const
{
    if (FColor != bv::clNone)
        return FColor;
    return FStyle != nullptr ? FStyle->Color : bv::clWindow;
}

void TCustomDocView::SetBackgroundStyle(TBackgroundStyle value)
{
    FBackground.Style = value;
    BackgroundChanged();
}

void TCustomDocView::SetBackgroundBitmap(const TGraphic *graphic)
{
    if (graphic != nullptr)
        FBackground.SetImage(*graphic, DoInPaletteMode(), GetLogPalette());
    else
        FBackground.FreeImage();
    BackgroundChanged();
}

void TCustomDocView::BackgroundChanged()
{
    if (FDVData->IsUpdatingBackgroundPalette())
        return;
    SetFullRedrawOnScroll(FBackground.NeedsFullRedraw());
    FDVData->UpdateBackgroundPalette(FBackground);
    if ((Options & dvoFormatInvalidate) != 0)
        Invalidate();
    FDVData->ResetAnimation();
}

int TCustomDocView::FirstJumpNo() const
{
    return FDVData->FirstJumpNo;
}

void TCustomDocView::SetFirstJumpNo(int value)
{
    FDVData->FirstJumpNo = value;
}

TDVTabNavigationType TCustomDocView::TabNavigation() const
{
    return FDVData->TabNavigation;
}

void TCustomDocView::SetTabNavigation(TDVTabNavigationType value)
{
    FDVData->TabNavigation = value;
}

void TCustomDocView::SetOption(TDVOptions option, bool value)
{
    if (value)
        Options |= option;
    else
        Options &= ~option;
}

void TCustomDocView::SetAllowSelection(bool value)
{
    SetOption(dvoAllowSelection, value);
}

void TCustomDocView::SetSingleClick(bool value)
{
    SetOption(dvoSingleClick, value);
}

void TCustomDocView::SetBiDiMode(TDVBiDiMode value)
{
    if (value == BiDiMode())
        return;
    TDVScroller::SetBiDiMode(value);
    Deselect();
    if (!FDVData->IsFormattingLocked())
        Format();
}

void TCustomDocView::SetVSmallStep(int32_t value)
{
    if (value <= 0)
        return;
    if (VScrollVisible() && FDVData->DocumentHeight / value > MaxVerticalSteps)
        return;
    TDVScroller::SetVSmallStep(value);
}

void TCustomDocView::SetTextMetricsSource(TextMetricsSource source)
{
    FCanvas = MakeMeasuringCanvas(source);
}

Canvas &TCustomDocView::GetCanvas() const
{
    return FPaintCanvas != nullptr ? *FPaintCanvas : *FCanvas;
}

void TCustomDocView::Format()
{
    FormatDocument(false, true, GetCanvas(), false, true, false);
    if ((Options & dvoFormatInvalidate) != 0)
        Invalidate();
    ViewAnimation(*this).Formatted();
    // A newly laid out document is usually a new text.
    AnnounceAccessibleChange(*this);
}

void TCustomDocView::Reformat()
{
    FormatDocument(true, true, GetCanvas(), false, true, true);
    if ((Options & dvoFormatInvalidate) != 0)
        Invalidate();
}

void TCustomDocView::FormatDocument(bool onlyResized, bool forceFormat, Canvas &canvas, bool onlyTail, bool layoutFlag1,
                                    bool layoutFlag2)
{
    // Lines break at the client area the view shows: a view formatted before it was first shown takes its
    // window now (frame and bars; the window's own format is left to this one), and a hidden view lays its
    // client area out for its present size, so that showing it keeps the layout.
    if (!HandleAllocated()) {
        const bool wasLocked = FDVData->IsFormattingLocked();
        FDVData->LockFormatting();
        HandleNeeded();
        if (!wasLocked)
            FDVData->UnlockFormatting();
    }
    LayOutHiddenClientArea();
    if (VSmallStep() == 0)
        return;
    FDVData->Format(onlyResized, forceFormat, false, 0, &canvas, onlyTail, layoutFlag1, layoutFlag2);
    FFormattedWidth = viewport()->width();
}

void TCustomDocView::DropFormatting()
{
    StopAutoScrollTimer();
    FDVData->DropFormatting();
}

void TCustomDocView::Clear()
{
    DropFormatting();
    FDVData->Clear();
}

void TCustomDocView::Deselect()
{
    FDVData->Deselect(nullptr, true);
}

bool TCustomDocView::SelectAll()
{
    return FDVData->SelectAll();
}

void TCustomDocView::SetSelectionBounds(int startItemNo, int startOffs, int endItemNo, int endOffs)
{
    FDVData->BeginSelectionChange();
    FDVData->SetSelectionBounds(startItemNo, endItemNo, startOffs, endOffs);
}

int TCustomDocView::ItemCount() const
{
    return FDVData->GetItemCount();
}

TCustomDVItemInfo *TCustomDocView::GetItem(int itemNo) const
{
    return FDVData->GetItem(itemNo);
}

int TCustomDocView::GetItemStyle(int itemNo) const
{
    return FDVData->GetItemStyle(itemNo);
}

int TCustomDocView::GetItemStartOffset(int itemNo) const
{
    return FDVData->GetItemStartOffset(itemNo);
}

int TCustomDocView::GetItemEndOffset(int itemNo) const
{
    return FDVData->GetItemEndOffset(itemNo);
}

bool TCustomDocView::IsLineStart(int itemNo) const
{
    return FDVData->IsLineStart(itemNo);
}

bool TCustomDocView::GetItemExtraIntProperty(int itemNo, int prop, int &value) const
{
    return FDVData->GetItemExtraIntProperty(itemNo, prop, value);
}

int TCustomDocView::DocumentHeight() const
{
    return FDVData->DocumentHeight;
}

void TCustomDocView::InvalidateChain()
{
    Invalidate();
    auto *editor = dynamic_cast<TCustomDocView *>(GetInplaceEditor());
    while (editor != nullptr && editor->HandleAllocated() && !editor->IsDestroying()) {
        editor->Invalidate();
        editor = dynamic_cast<TCustomDocView *>(editor->GetInplaceEditor());
    }
}

bool TCustomDocView::LoadDVFFromStream(QIODevice &stream)
{
    TDVLayoutInfo layout;
    bv::TColor color = FColor;
    DropFormatting();
    if (!LoadDVF(*FDVData, stream, color, &layout, &FBackground))
        return false;
    FColor = color;
    if (layout.Loaded)
        ApplyLayoutInfo(layout);
    BackgroundChanged();
    return true;
}

bool TCustomDocView::ReplaceDocument(const std::function<bool()> &load)
{
    TDVDocumentSnapshot previous(*FDVData);
    if (!previous.Taken())
        return false;
    Clear();
    bool loaded = false;
    try {
        loaded = load();
    } catch (const std::exception &) {
        loaded = false;
    }
    if (!loaded)
        previous.Restore();
    return loaded;
}

bool TCustomDocView::LoadRTFFromStream(QIODevice &stream)
{
    if (!TDVRTFReader::StartsAsRTF(stream))
        return false;
    return ReplaceDocument([&] {
        int itemNo = 0;
        TDVRTFReaderProperties &properties = GetRTFReadProperties();
        const uint8_t result = properties.ReadRTF(stream, *FDVData, itemNo);
        // A file cut short (groups still open, or its end right after a backslash) is RTF all the same: what
        // it holds is kept, as other readers keep it, and the missing end counts as a skipped part.
        if (result == rtf_ec_UnmatchedBrace || result == rtf_ec_EndOfFile) {
            ++properties.SkippedParts;
            return true;
        }
        return result == rtf_ec_OK;
    });
}

bool TCustomDocView::LoadTextFromStream(QIODevice &stream, int styleNo, int paraNo)
{
    return ReplaceDocument([&] { return AddMultilineText(stream.readAll(), styleNo, paraNo, paraNo); });
}

bool TCustomDocView::AddMultilineText(const QByteArray &text, int styleNo, int firstParaNo, int paraNo)
{
    return FDVData->AddMultilineText(text, styleNo, firstParaNo, paraNo, TDVTag());
}

bool TCustomDocView::SaveDVFToStream(QIODevice &stream, bool selectionOnly)
{
    const TDVLayoutInfo layout = CreateLayoutInfo();
    return SaveDVF(*FDVData, stream, selectionOnly, &layout, &FBackground, FColor);
}

bool TCustomDocView::SaveRTFToStream(QIODevice &stream, bool selectionOnly)
{
    return dv::SaveRTFToStream(*FDVData, stream, QByteArray(), selectionOnly, GetEffectiveColor());
}

bool TCustomDocView::SaveTextToStream(const QByteArray &path, QIODevice &stream, bool selectionOnly, bool textOnly)
{
    return dv::SaveTextToStream(*FDVData, path, stream, 0, selectionOnly, textOnly, false, false);
}

bool TCustomDocView::SaveTextToStreamW(const QByteArray &path, QIODevice &stream, bool selectionOnly, bool textOnly)
{
    return dv::SaveTextToStream(*FDVData, path, stream, 0, selectionOnly, textOnly, true, false);
}

TDVLayoutInfo TCustomDocView::CreateLayoutInfo() const
{
    TDVLayoutInfo layout;
    layout.LeftMargin = LeftMargin;
    layout.RightMargin = RightMargin;
    layout.TopMargin = TopMargin;
    layout.BottomMargin = BottomMargin;
    layout.MinTextWidth = MinTextWidth;
    layout.MaxTextWidth = MaxTextWidth;
    layout.BiDiMode = BiDiMode();
    return layout;
}

void TCustomDocView::ApplyLayoutInfo(const TDVLayoutInfo &layout)
{
    LeftMargin = layout.LeftMargin;
    RightMargin = layout.RightMargin;
    TopMargin = layout.TopMargin;
    BottomMargin = layout.BottomMargin;
    MinTextWidth = layout.MinTextWidth;
    MaxTextWidth = layout.MaxTextWidth;
    // The new direction is laid out by the caller's next Format, not by SetBiDiMode.
    const bool wasLocked = FDVData->IsFormattingLocked();
    FDVData->LockFormatting();
    const auto unlock = qScopeGuard([&] {
        if (!wasLocked)
            FDVData->UnlockFormatting();
    });
    SetBiDiMode(layout.BiDiMode);
}

void TCustomDocView::VScrolled()
{
    TDVScroller::VScrolled();
    GenerateMouseMove();
    CheckVisibleCheckpoints(*FDVData);
    RedrawNested(false);
}

void TCustomDocView::HScrolled()
{
    TDVScroller::HScrolled();
    GenerateMouseMove();
    RedrawNested(false);
}

void TCustomDocView::RedrawNested(bool refresh)
{
    if (refresh)
        viewport()->repaint();
    if (FullRedrawOnScroll())
        if (auto *editor = dynamic_cast<TCustomDocView *>(GetInplaceEditor()))
            editor->RedrawNested(true);
}

void TCustomDocView::UpdatePaletteInfo()
{
    TDVScroller::UpdatePaletteInfo();
    if (FDVData == nullptr)
        return;
    FDVData->UpdateItemsPalette();
    FDVData->UpdateBackgroundPalette(FBackground);
    Invalidate();
}

void TCustomDocView::ResetScrollPosition()
{
    if (ItemCount() == 0)
        TDVScroller::ResetScrollPosition();
}

void TCustomDocView::InitScrollBars()
{
    if (ItemCount() > 0)
        FormatDocument(true, false, GetCanvas(), false, false, false);
    else
        TDVScroller::InitScrollBars();
}

void TCustomDocView::CreateWnd()
{
    TDVScroller::CreateWnd();
    viewport()->setAcceptDrops(true);
}

void TCustomDocView::DestroyWnd()
{
    StopAutoScrollTimer();
    TDVScroller::DestroyWnd();
}

bool TCustomDocView::HandleViewportEvent(QEvent *event)
{
    return HostDragEvent(event) || TDVScroller::HandleViewportEvent(event);
}

int32_t TCustomDocView::LineHeight() const
{
    if (FStyle == nullptr || FStyle->TextStyles().Count() == 0)
        return TDVScroller::LineHeight();
    // A canvas of its own, so that the formatting canvas keeps its font.
    Canvas canvas(nullptr, FCanvas->MetricsSource());
    canvas.SetPixelsPerInch(FCanvas->PixelsPerInchX(), FCanvas->PixelsPerInchY());
    ApplyToCanvas(*FStyle->TextStyles()[0], canvas, BiDiMode(), false);
    bv::platform::TTextMetric metrics;
    canvas.GetTextMetrics(metrics);
    return metrics.tmHeight;
}

void TCustomDocView::Resize()
{
    TDVScroller::Resize();
    if (!HandleAllocated() || FStyle == nullptr || FFormattedWidth < 0 || FDVData->IsFormattingLocked())
        return;
    // Lines break at the window's width: a new width lays the document out again. A new height alone keeps
    // the lines but sets the vertical bar's page to the client height and brings the position back in range.
    if (viewport()->width() != FFormattedWidth)
        Reformat();
    else
        FormatDocument(true, false, GetCanvas(), false, false, false);
}

void TCustomDocView::Invalidate()
{
    viewport()->update();
}

void TCustomDocView::PaintMessage(Canvas &canvas, const QString &text)
{
    QPainter &painter = *canvas.Painter();
    const QRect client = viewport()->rect();
    painter.fillRect(canvas.ClipRect().value_or(TRect{0, 0, client.width(), client.height()}).ToQRect(),
                     bv::platform::ToQColor(GetEffectiveColor()));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(bv::platform::ToQColor(bv::clWindowText));
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    painter.drawText(client, Qt::TextWordWrap, shown);
    if (!Ctl3D()) {
        painter.setPen(bv::platform::ToQColor(bv::clWindowText));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(client.adjusted(0, 0, -1, -1));
    }
}

void TCustomDocView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    Canvas canvas(&painter, FCanvas->MetricsSource());
    canvas.SetPixelsPerInch(FCanvas->PixelsPerInchX(), FCanvas->PixelsPerInchY());
    canvas.Font().PixelsPerInch = FCanvas->Font().PixelsPerInch;
    const QRect area = event->rect();
    canvas.SelectClipRect(TRect{area.left(), area.top(), area.right() + 1, area.bottom() + 1});
    TPaintCanvasScope scope(FPaintCanvas, canvas);
    if (FStyle == nullptr) {
        PaintMessage(canvas, QStringLiteral("Style is not defined\rCreate a TDVStyle object and assign it to %1.Style")
                                 .arg(objectName()));
        return;
    }
    const bool xorShown = FDVData->HideXorFeedback();
    FDVData->PaintBuffered();
    if (OnPaint)
        OnPaint(this, canvas, false);
    if (xorShown)
        FDVData->XorDraw();
}

} // namespace dv
