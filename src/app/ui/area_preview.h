#pragma once

#include "app/core/user_settings.h"

#include <QFont>
#include <QWidget>

class QLabel;

namespace bv {

// The font of a text area as its style names it.
QFont AreaStyleFont(const TAreaStyle &style);

// A preview of one text area ("This is how it will look") in the area's colours and font,
// with the buttons "F" (font dialog), "C" (background colour dialog) and "use default" (the
// area's default style).
class TAreaPreview : public QWidget
{
    Q_OBJECT

public:
    TAreaPreview(const QString &objectName, const TAreaStyle &style, const TAreaStyle &defaultStyle,
                 QWidget *parent = nullptr);

    const TAreaStyle &Style() const { return FStyle; }
    void SetStyle(const TAreaStyle &style);

    // The panel showing the sample text.
    QLabel *Sample() const { return FSample; }

private:
    void PickFont();
    void PickColor();

    TAreaStyle FStyle;
    TAreaStyle FDefaultStyle;
    QLabel *FSample;
};

} // namespace bv
