/*
 * Builds and maintains a style sheet. The constructor creates the four owned collections,
 * registers the cursors, fills in the default styles and only then announces the sheet through
 * StyleSheetCreated; the destructor announces the end while the members still exist. The setters
 * copy into the owned collections rather than replace them, so references from the accessors keep
 * pointing at the same objects. Style 0 of the text and of the paragraph collection doubles as the
 * base for style templates, so the order of the defaults matters.
 */
#include "richtext/model/styles/style_sheet.h"

#include "platform/screen_cursors.h"
#include "richtext/model/styles/style_sheet_links.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QPainter>
#include <QPolygon>
#include <optional>

namespace dv {

namespace {

// The 32 x 32 picture shown in place of a picture that cannot be loaded: a framed white square crossed out
// in red.
std::unique_ptr<TBitmap> MakeBadPicture()
{
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(32, 32);
    QPainter painter(&bitmap->Pixels());
    painter.setPen(QColor(128, 128, 128));
    // Qt draws a thin outline one pixel beyond the given size, so 31 by 31 covers pixels 0 to 31,
    // the very edge of the picture.
    painter.drawRect(0, 0, 31, 31);
    painter.setPen(QPen(QColor(255, 0, 0), 2));
    painter.drawLine(8, 8, 23, 23);
    painter.drawLine(23, 8, 8, 23);
    return bitmap;
}

// The cursor of the line-selection margin: an arrow pointing up and to the right, its tip the hot spot.
QCursor FlipArrowCursor()
{
    QBitmap shape(32, 32);
    shape.fill(Qt::color0);
    QBitmap mask(32, 32);
    mask.fill(Qt::color0);
    const QPolygon arrow({{11, 0}, {11, 16}, {7, 12}, {4, 18}, {2, 17}, {5, 11}, {0, 11}});
    // QCursor reads the two bitmaps together: shape 1 with mask 1 is black, shape 0 with mask 1 is
    // white, and 0 in both is transparent. So the arrow is filled in the mask but only outlined in
    // the shape. Each painter ends with its pass, before the cursor is built.
    for (QBitmap *bitmap : {&shape, &mask}) {
        QPainter painter(bitmap);
        painter.setPen(Qt::color1);
        painter.setBrush(bitmap == &shape ? Qt::color0 : Qt::color1);
        painter.drawPolygon(arrow);
    }
    return QCursor(shape, mask, 11, 0);
}

// Cursor 101 becomes the hand over hyperlinks and 106 the line-selection arrow, for every sheet made. Cursors
// are pixmaps, which only exist in a GUI application.
void RegisterStyleSheetCursors()
{
    // The cast gives null both when there is no application object and when it is a console-only
    // one.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    bv::platform::SetScreenCursor(DefaultJumpCursor, QCursor(Qt::PointingHandCursor));
    bv::platform::SetScreenCursor(106, FlipArrowCursor());
}

} // namespace

TDVStyle::TDVStyle() : TDVStyle(TDVStyleItemClasses{}) {}

TDVStyle::TDVStyle(const TDVStyleItemClasses &itemClasses)
    : FItemClasses(itemClasses), FTextStyles(std::make_unique<TFontInfos>(this, itemClasses.TextStyle)),
      FParaStyles(std::make_unique<TParaInfos>(this, itemClasses.ParaStyle)),
      FListStyles(std::make_unique<TDVListInfos>(this, itemClasses.ListStyle)),
      FStyleTemplates(std::make_unique<TDVStyleTemplateCollection>(this))
{
    RegisterStyleSheetCursors();
    ResetParaStyles();
    ResetTextStyles();
    StyleSheetCreated(*this);
}

TDVStyle::~TDVStyle()
{
    StyleSheetDestroyed(*this);
}

void TDVStyle::SetTextStyles(const TFontInfos &value)
{
    if (&value != FTextStyles.get())
        FTextStyles->Assign(value);
}

void TDVStyle::SetParaStyles(const TParaInfos &value)
{
    if (&value != FParaStyles.get())
        FParaStyles->Assign(value);
}

void TDVStyle::SetListStyles(const TDVListInfos &value)
{
    if (&value != FListStyles.get())
        FListStyles->Assign(value);
}

void TDVStyle::SetStyleTemplates(const TDVStyleTemplateCollection &value)
{
    if (&value != FStyleTemplates.get())
        FStyleTemplates->Assign(value);
}

void TDVStyle::Loaded()
{
    // The flag must fall first, because the templates do not link to parents while
    // IsStyleSheetLoading is true.
    FLoading = false;
    FStyleTemplates->ResolveParents();
}

void TDVStyle::ResetTextStyles()
{
    FTextStyles->Clear();
    // A new style with the defaults of a text style, the given font styles and, when given, its own colour.
    const auto add = [this](const char *name, std::initializer_list<TFontStyle> styles,
                            std::optional<bv::TColor> color) {
        TFontInfo *style = FTextStyles->Add();
        style->StyleName = QString::fromLatin1(name);
        for (TFontStyle s : styles)
            style->Style.Include(s);
        // Without a colour the style keeps the one it was created with.
        if (color)
            style->Color = *color;
        return style;
    };
    add("Normal text", {}, std::nullopt);
    add("Heading", {fsBold}, 0xFF0000);
    add("Subheading", {fsBold}, 0x800000);
    add("Keywords", {fsItalic}, 0x000080);
    for (const char *name : {"Jump 1", "Jump 2"}) {
        TFontInfo *link = add(name, {fsUnderline}, 0x008000);
        link->Jump = true;
        // Copied once, so a later change of the sheet's JumpCursor does not by itself reach these
        // two styles.
        link->JumpCursor = JumpCursor;
    }
}

void TDVStyle::ResetParaStyles()
{
    FParaStyles->Clear();
    FParaStyles->Add()->StyleName = QStringLiteral("Paragraph Style");
    TParaInfo *centered = FParaStyles->Add();
    centered->StyleName = QStringLiteral("Centered");
    centered->Alignment = dvaCenter;
}

TPicture &TDVStyle::InvalidPicture()
{
    // After SetInvalidPicture(nullptr) the next call makes the default picture again, and
    // references from before that reset are no longer valid.
    if (!FInvalidPicture) {
        FInvalidPicture = std::make_unique<TPicture>();
        FInvalidPicture->TakeGraphic(MakeBadPicture());
    }
    return *FInvalidPicture;
}

void TDVStyle::SetInvalidPicture(const TPicture *value)
{
    if (!value) {
        FInvalidPicture.reset();
        return;
    }
    if (value == FInvalidPicture.get())
        return;
    if (!FInvalidPicture)
        FInvalidPicture = std::make_unique<TPicture>();
    FInvalidPicture->Assign(*value);
}

void TDVStyle::ImageListRemoved(const TCustomImageList *imageList)
{
    FListStyles->RemoveImageList(imageList);
}

bv::TColor TDVStyle::ResolveHoverColor(bv::TColor color) const
{
    // The result can still be clNone, since that is also the default of the sheet's own
    // HoverColor.
    return color == bv::clNone ? HoverColor : color;
}

bv::TColor TDVStyle::GetStyleHoverColor(int styleNo) const
{
    return ResolveHoverColor(FTextStyles->GetItem(styleNo)->HoverColor);
}

bool TDVStyle::IsStyleHoverSensitive(int styleNo)
{
    const TFontInfo *style = FTextStyles->GetItem(styleNo);
    // With both hover colours clNone and HoverBackColor equal to BackColor nothing changes under
    // the mouse, so the result is false. Giving the sheet a HoverColor makes even such a style
    // sensitive. The handler then sees this result and may overrule it either way.
    bool sensitive = !(GetStyleHoverColor(styleNo) == bv::clNone && style->HoverBackColor == style->BackColor);
    if (OnStyleHoverSensitive)
        OnStyleHoverSensitive(*this, styleNo, sensitive);
    return sensitive;
}

} // namespace dv
