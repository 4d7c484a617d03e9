#pragma once

#include <QProxyStyle>

// The kit's look for the stock controls of the program's windows: push-button faces, check boxes
// and radio buttons (with the "NoltGray" toolbar theme and a palette that is not in Windows style),
// group-box frames and the column headers of trees and lists (whenever the palette is not in
// Windows style), and the sunken edge of trees and tables (always, from the palette). Everything
// else, and the controls inside toolbars and the status bar, goes to the base style, so KitStyle
// stacks with the toolbar theme in either order:
//   KitSelectTheme("NoltGray", new KitStyle);   // the theme on top of the kit
//   QApplication::setStyle(new KitStyle(KitCreateTheme("NoltGray")));
namespace kit {

class KitStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // base: the style for everything KitStyle does not paint (taken over); null for the
    // platform's default style.
    explicit KitStyle(QStyle *base = nullptr);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;

    void polish(QWidget *widget) override;
    using QProxyStyle::polish;
};

// True for a tree or table whose frame is the sunken edge that KitStyle paints.
bool KitHasClientEdge(const QWidget *widget);

} // namespace kit
