#pragma once

#include "base/date_time.h"
#include "kit/kit_alignment.h"
#include "kit/range_bar_model.h"

#include <QLineEdit>
#include <functional>

namespace kit {

using bv::TDateTime;

// A single-line edit with the kit's two-pixel palette border (none with bsNone; in the highlight
// colour while the edit has the keyboard focus), the palette's window colour taken at creation (the
// base colour while disabled), text alignment and four typed views of its text. Leaving the
// edit (except for a pop-up such as its context menu) puts the caret back at the start. A key with
// Alt as its only modifier is an accelerator: the edit passes it on and types nothing, also when no
// control owns the letter.
//
// The typed writers change the text only when the value differs from what the text reads as; text
// that does not read as a value at all is always replaced. OnChange runs on every change of the
// text, typed or set.
class TnoltEdit : public QLineEdit
{
    Q_OBJECT

public:
    static constexpr int BorderWidth = 2;

    explicit TnoltEdit(QWidget *parent = nullptr);

    TAlignment TextAlign() const { return FTextAlign; }
    void SetTextAlign(TAlignment value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);

    // Masks the text, showing `mask` for every character.
    void SetPasswordChar(QChar mask);

    // A decimal integer; 0 for text that is not one.
    int AsInteger() const;
    void SetAsInteger(int value);
    QString AsString() const { return text(); }
    void SetAsString(const QString &value);
    // A float in the current locale; 0 for text that is not one.
    double AsFloat() const;
    void SetAsFloat(double value);
    // A date (whole days) in the current locale's short date order; 0 for text that is not one.
    TDateTime AsDate() const;
    void SetAsDate(TDateTime value);

    std::function<void(TnoltEdit *)> OnChange;

protected:
    // The border inside r.
    virtual void PaintBorder(QPainter &painter, QRect r);
    // Hooks for descendants, run after the mouse entered or left the edit.
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}
    // Runs on every change of the text; the kit's version runs OnChange.
    virtual void Change();
    // Keeps the text out of the given width at the right of the client area.
    void SetRightRoom(int width);
    // Runs after the border style changed.
    virtual void BorderChanged() {}

    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void SetTextIfChanged(const QString &value);
    void ApplyBorder();

    TAlignment FTextAlign = taLeftJustify;
    TBorderStyle FBorderStyle = bsSingle;
    int FRightRoom = 0;
};

} // namespace kit
