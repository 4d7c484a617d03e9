#include "kit/nolt_edit.h"

#include "kit/edit_values.h"
#include "kit/kit_draw.h"
#include "kit/kit_keys.h"
#include "kit/kit_palette.h"
#include "kit/kit_property.h"
#include "platform/sys_color.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>

namespace kit {

TnoltEdit::TnoltEdit(QWidget *parent) : QLineEdit(parent)
{
    setFrame(false);
    // Typed into on the window colour; a disabled edit shows the kit's base colour, so that it
    // does not look like a field that takes text. The colours are set before anything can give
    // the edit a style sheet, which keeps the palette it finds at that moment.
    QPalette colors = palette();
    colors.setColor(QPalette::Base, bv::platform::ToQColor(KitColor(kcWindow)));
    colors.setColor(QPalette::Disabled, QPalette::Base, bv::platform::ToQColor(KitColor(kcBtnFace)));
    setPalette(colors);
    ApplyBorder();
    connect(this, &QLineEdit::textChanged, this, [this] { Change(); });
}

void TnoltEdit::SetTextAlign(TAlignment value)
{
    if (KitAssign(FTextAlign, value))
        setAlignment(KitHorizontalAlignment(value) | Qt::AlignVCenter);
}

void TnoltEdit::SetBorderStyle(TBorderStyle value)
{
    if (!KitAssign(FBorderStyle, value))
        return;
    ApplyBorder();
    BorderChanged();
}

void TnoltEdit::SetPasswordChar(QChar mask)
{
    setEchoMode(QLineEdit::Password);
    // The mask character is a style sheet's to set. A style sheet also paints the edit's background
    // in every state from the colours the edit had when it was first styled, so the disabled
    // colour goes into the sheet as well.
    const QColor disabled = palette().color(QPalette::Disabled, QPalette::Base);
    setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: %1; } "
                                 "QLineEdit:disabled { background-color: %2; }")
                      .arg(mask.unicode())
                      .arg(disabled.name()));
}

int TnoltEdit::AsInteger() const
{
    return KitTextToInt(text());
}

void TnoltEdit::SetAsInteger(int value)
{
    if (KitTryTextToInt(text()) != value)
        SetTextIfChanged(QString::number(value));
}

void TnoltEdit::SetAsString(const QString &value)
{
    SetTextIfChanged(value);
}

double TnoltEdit::AsFloat() const
{
    return KitTextToFloat(text());
}

void TnoltEdit::SetAsFloat(double value)
{
    if (KitTryTextToFloat(text()) != value)
        SetTextIfChanged(KitFloatToText(value));
}

TDateTime TnoltEdit::AsDate() const
{
    return KitTextToDate(text());
}

void TnoltEdit::SetAsDate(TDateTime value)
{
    if (KitTryTextToDate(text()) != value)
        SetTextIfChanged(KitDateToText(value));
}

void TnoltEdit::PaintBorder(QPainter &painter, QRect r)
{
    KitDrawEditBorder(painter, r);
}

void TnoltEdit::Change()
{
    if (OnChange)
        OnChange(this);
}

void TnoltEdit::paintEvent(QPaintEvent *event)
{
    {
        // The colour group of the edit's state: disabled, active or inactive.
        QPainter painter(this);
        painter.fillRect(rect(), palette().brush(QPalette::Base));
    }
    QLineEdit::paintEvent(event);
    if (FBorderStyle == bsSingle) {
        QPainter painter(this);
        PaintBorder(painter, rect());
        if (hasFocus())
            KitDrawFocusBorder(painter, rect());
    }
}

void TnoltEdit::keyPressEvent(QKeyEvent *event)
{
    if (KitIsAltKey(*event)) {
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TnoltEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A pop-up (the context menu) keeps the selection it acts on.
    if (!isReadOnly() && event->reason() != Qt::PopupFocusReason)
        setCursorPosition(0);
}

void TnoltEdit::enterEvent(QEnterEvent *event)
{
    QLineEdit::enterEvent(event);
    MouseEnter();
}

void TnoltEdit::leaveEvent(QEvent *event)
{
    QLineEdit::leaveEvent(event);
    MouseLeave();
}

void TnoltEdit::SetRightRoom(int width)
{
    if (KitAssign(FRightRoom, width))
        ApplyBorder();
}

void TnoltEdit::SetTextIfChanged(const QString &value)
{
    if (value != text())
        setText(value);
}

void TnoltEdit::ApplyBorder()
{
    const int margin = FBorderStyle == bsSingle ? BorderWidth : 0;
    setTextMargins(margin, margin, margin + FRightRoom, margin);
    update();
}

} // namespace kit
