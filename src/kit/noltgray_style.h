#pragma once

#include "kit/noltgray_colors.h"

#include <QProxyStyle>

class QStyleOptionComboBox;
class QStyleOptionDockWidget;
class QStyleOptionMenuItem;
class QStyleOptionSpinBox;
class QStyleOptionToolButton;

// The "NoltGray" theme: menu bar, popup menus, toolbars with their buttons, separators, grips,
// chevrons and edit items, floating toolbars, dock panels and the status bar, painted from the kit
// palette through the theme's colour rules. Everything else goes to the base style, so the theme
// can sit on top of another proxy style or be wrapped by one.
namespace kit {

class NoltGrayStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // The theme's registered name.
    static constexpr const char *ThemeName = "NoltGray";
    // The master alpha (of 255) of a disabled item's picture: it keeps its colours, faded.
    static constexpr int DisabledImageAlpha = 48;

    // base: the style for everything the theme does not paint (taken over); null for the
    // platform's default style.
    explicit NoltGrayStyle(QStyle *base = nullptr);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                         const QWidget *widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption *option,
                         const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contents,
                           const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    // The disabled picture of toolbar buttons and menu items (every disabled icon while the theme
    // is the application's style) is the picture at DisabledImageAlpha.
    QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap &pixmap, const QStyleOption *option) const override;

    void polish(QWidget *widget) override;
    void unpolish(QWidget *widget) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Metrics shared by the painting and the layout of the theme's parts.
    static constexpr int kPopupBorder = 3;     // border of popup menus
    static constexpr int kMenuColumn = 22;     // image column of popup menus (16-pixel icons)
    static constexpr int kMenuTextGap = 6;     // between the image column and the caption
    static constexpr int kMenuCheckWidth = 13; // room for the submenu arrow at the right
    static constexpr int kMenuItemPadding = 6; // added to a popup item's height
    static constexpr int kMenuSeparator = 7;   // height of a popup separator
    static constexpr int kMenuBarPadding = 7;  // left and right of a menu-bar title
    static constexpr int kToolbarArrow = 12;   // arrow part of split and drop-down buttons
    static constexpr int kToolbarHandle = 9;   // drag handle of a toolbar
    static constexpr int kEditFrame = 2;       // border of edit items
    static constexpr int kEditButton = 14;     // drop-down and spin buttons of edit items
    static constexpr int kIndicator = 13;      // check boxes and radio buttons in bars

    // The button at the right end of an edit item, over the right part of its border.
    static QRect EditButtonRect(const QRect &item);

    // Menus (noltgray_style_menus.cpp).
    void DrawMenuBarItem(const QStyleOptionMenuItem &item, QPainter &painter, const QWidget *widget) const;
    void DrawMenuItem(const QStyleOptionMenuItem &item, QPainter &painter, const QWidget *widget) const;
    QSize MenuItemSize(const QStyleOptionMenuItem &item, const QSize &contents) const;
    static int MenuColumnWidth(const QStyleOptionMenuItem &item);

    // Toolbars, their items and dock panels (noltgray_style_toolbars.cpp).
    void DrawToolButton(const QStyleOptionToolButton &button, QPainter &painter, const QWidget *widget) const;
    void DrawDockTitleButton(const QStyleOptionToolButton &button, QPainter &painter, const QWidget *widget) const;
    void DrawComboBox(const QStyleOptionComboBox &combo, QPainter &painter) const;
    void DrawSpinBox(const QStyleOptionSpinBox &spin, QPainter &painter) const;
    void DrawDockTitle(const QStyleOptionDockWidget &dock, QPainter &painter, const QWidget *widget) const;
};

// The theme state of a widget's style option: hot, pressed, checked, disabled, inactive, mixed.
TNoltStates NoltStatesOf(const QStyleOption &option);

// True for a widget the theme paints as a toolbar item (a direct child of a toolbar).
bool NoltIsToolbarItem(const QWidget *widget);
// True for a widget inside a toolbar or a status bar.
bool NoltIsBarItem(const QWidget *widget);

} // namespace kit
