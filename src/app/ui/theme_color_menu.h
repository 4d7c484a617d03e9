#pragma once

#include "base/color.h"

#include <QMenu>

#include <functional>

namespace bv {

class TThemeColorGrid;

// The "Theme" drop-down of the main toolbar: "Nolt Default Blue", "Windows Style", the colour
// set, "Other Color..." and "Cancel". Each choice makes its colour the base colour and applies
// it to every open window; on opening, the first two show a check mark when the base colour
// is exactly theirs.
class TThemeColorMenu : public QMenu
{
    Q_OBJECT

public:
    explicit TThemeColorMenu(QWidget *parent = nullptr);

    QAction *DefaultBlueItem() const { return FDefaultBlue; }
    QAction *WindowsStyleItem() const { return FWindowsStyle; }
    QAction *OtherColorItem() const { return FOtherColor; }
    TThemeColorGrid *ColorGrid() const { return FGrid; }

    // Runs after a chosen colour was applied, for what the caller colours itself.
    std::function<void()> OnThemeColorChanged;

private:
    void UpdateChecks();
    void Choose(TColor color);
    void PickOtherColor();

    QAction *FDefaultBlue;
    QAction *FWindowsStyle;
    QAction *FOtherColor;
    TThemeColorGrid *FGrid;
};

} // namespace bv
