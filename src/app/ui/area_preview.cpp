/*
 * Builds a sample label with three buttons that edit one text style. Both dialogs and the reset
 * button produce a complete style and pass it to SetStyle, where the stored style and the label's
 * look change together, so Style() matches what is shown. A cancelled dialog leaves both as they
 * were.
 */
#include "app/ui/area_preview.h"

#include "platform/dialogs.h"
#include "platform/sys_color.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace bv {

QFont AreaStyleFont(const TAreaStyle &style)
{
    QFont font(style.FontName);
    // Qt refuses point sizes of zero or less, so a stored size of 0 or -3 becomes 1.
    font.setPointSize(std::max(1, style.FontSize));
    font.setBold(style.FontBold);
    font.setItalic(style.FontItalic);
    return font;
}

TAreaPreview::TAreaPreview(const QString &objectName, const TAreaStyle &style, const TAreaStyle &defaultStyle,
                           QWidget *parent)
    : QWidget(parent), FDefaultStyle(defaultStyle)
{
    setObjectName(objectName);
    FSample = new QLabel(QStringLiteral("This is how it will look"), this);
    FSample->setObjectName(QStringLiteral("Sample"));
    FSample->setAlignment(Qt::AlignCenter);
    FSample->setFrameShape(QFrame::StyledPanel);
    FSample->setFrameShadow(QFrame::Sunken);
    // Without this the label would not paint the Window colour that SetStyle puts into its
    // palette.
    FSample->setAutoFillBackground(true);
    FSample->setMinimumHeight(34);

    auto makeButton = [this](QAbstractButton *button, const char *name, const QString &hint) {
        button->setObjectName(QLatin1String(name));
        button->setToolTip(hint);
        // "F" and "C" say nothing read aloud: a screen reader names them by what they change.
        if (!hint.isEmpty())
            button->setAccessibleName(hint);
        return button;
    };
    auto smallButton = [&](const QString &caption, const char *name, const QString &hint) {
        auto *button = new QToolButton(this);
        button->setText(caption);
        return makeButton(button, name, hint);
    };
    // Made in the order they stand, left to right, which is the order Tab visits them.
    QAbstractButton *font = smallButton(QStringLiteral("F"), "FontButton", QStringLiteral("Font"));
    QAbstractButton *color = smallButton(QStringLiteral("C"), "ColorButton", QStringLiteral("Background colour"));
    auto *reset = static_cast<QPushButton *>(
        makeButton(new QPushButton(QStringLiteral("use default"), this), "DefaultButton", QString()));
    // "F" and "C" are square, as high as "use default" and as wide as the wider caption needs.
    const int side = std::max({reset->sizeHint().height(), font->sizeHint().width(), color->sizeHint().width()});
    for (QAbstractButton *button : {font, color})
        button->setFixedSize(side, side);
    connect(font, &QAbstractButton::clicked, this, &TAreaPreview::PickFont);
    connect(color, &QAbstractButton::clicked, this, &TAreaPreview::PickColor);
    // The default is the widget's own copy, so the reset does not depend on the caller's object
    // living on.
    connect(reset, &QPushButton::clicked, this, [this] { SetStyle(FDefaultStyle); });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(font);
    buttons->addWidget(color);
    buttons->addStretch();
    buttons->addWidget(reset);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FSample, 1);
    layout->addLayout(buttons);
    // Comes after FSample is made, because SetStyle reads and changes the label's palette.
    SetStyle(style);
}

void TAreaPreview::SetStyle(const TAreaStyle &style)
{
    FStyle = style;
    // Starting from the label's present palette keeps the roles that are not set here.
    QPalette palette = FSample->palette();
    palette.setColor(QPalette::Window, platform::ToQColor(style.Background));
    palette.setColor(QPalette::WindowText, platform::ToQColor(style.FontColor));
    FSample->setPalette(palette);
    FSample->setFont(AreaStyleFont(style));
}

void TAreaPreview::PickFont()
{
    if (auto font = platform::AppDialogs().PickFont(window(), AreaStyleFont(FStyle))) {
        // The change is made on a copy of the whole style, so both colours, which the font dialog
        // does not return, carry over.
        TAreaStyle style = FStyle;
        style.FontName = font->family();
        // A font sized in pixels reports a point size of -1; the previous size is kept then.
        if (font->pointSize() > 0)
            style.FontSize = font->pointSize();
        style.FontBold = font->bold();
        style.FontItalic = font->italic();
        SetStyle(style);
    }
}

void TAreaPreview::PickColor()
{
    if (auto color = platform::AppDialogs().PickColor(window(), FStyle.Background)) {
        TAreaStyle style = FStyle;
        style.Background = *color;
        SetStyle(style);
    }
}

} // namespace bv
