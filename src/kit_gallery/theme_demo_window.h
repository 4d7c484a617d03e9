#pragma once

#include <QMainWindow>

class QMenu;
class QToolBar;
class QToolButton;

// A main window laid out like the program's, for looking at the toolbar and menu theme: a menu bar
// with icons, ticks and radio items, a main toolbar with plain, split and drop-down buttons, a
// search toolbar with edit items, a toolbar that can be floated, a dock panel and the status bar
// with its four panels.
class ThemeDemoWindow : public QMainWindow
{
public:
    ThemeDemoWindow();

    // What the screenshots show.
    QMenu *FileMenu() const { return FFileMenu; }
    QToolButton *ThemeButton() const { return FThemeButton; }
    // Drags the navigator toolbar by its handle to a free spot of the screen, as a user would.
    void FloatNavigatorToolbar(QPoint globalTarget);

private:
    void BuildMenus();
    void BuildToolbars();
    void BuildDockAndCentre();
    void BuildStatusBar();
    QMenu *ThemeMenu(QWidget *parent);

    QMenu *FFileMenu = nullptr;
    QToolButton *FThemeButton = nullptr;
    QToolBar *FNavigatorToolbar = nullptr;
};
