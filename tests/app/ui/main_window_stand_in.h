/*
 * Provides a main window with filled toolbars but no program behind them: no button is connected
 * to anything here. The constructor describes each toolbar as a list of captions, and one helper
 * turns the list into separators, buttons and drop-down menus, with icons drawn on the spot.
 * Toolbars and buttons get object names, so that a test can find them with findChild.
 */
#pragma once

#include <QAction>
#include <QComboBox>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QToolBar>
#include <QWidgetAction>

namespace bvtest {

// A picture for a test button: a coloured square with the caption's first letter.
inline QIcon TestIcon(const QString &caption, int hue)
{
    // The hue must lie within 0 to 359, the range fromHsv takes. The half-pixel inset centres the
    // one-pixel outline on whole pixels: at 1.5 it covers 1 to 2.
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor::fromHsv(hue, 140, 220));
    painter.setPen(QColor::fromHsv(hue, 200, 120));
    painter.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 4, 4);
    painter.setPen(Qt::black);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, caption.left(1));
    return QIcon(pixmap);
}

// The main window's toolbars and their buttons, as the main window will have them; "|" in a
// list is a separator, a caption ending in "..." gets a drop-down menu.
class MainWindowStandIn : public QMainWindow
{
public:
    MainWindowStandIn()
    {
        MainToolbar = AddToolbar("TBToolbar3", "Main Toolbar",
                                 {"New User", "|", "New File", "Open File...", "Save File", "|", "Log Off", "|",
                                  "Settings", "Generator", "Encrypt", "Decrypt", "|", "Theme..."});
        AddToolbar("TBToolbar5", "Navigator Toolbar",
                   {"Add a new folder", "Add a new sub folder", "Rename folder", "Delete folder", "Flag...",
                    "Go to other markers...", "Previous folder", "Forward"});
        // Starts a second row; the two toolbars above stay on the first.
        addToolBarBreak();
        AddToolbar("TBToolbar12", "Item Toolbar",
                   {"Add", "Edit", "Del", "Scramble", "Move selected items up", "Move selected items down", "List"});
        AddToolbar("TBXToolbar2", "Item Filter", {"All types of items..."});
        // Made empty, because the search box has to be added before the buttons and the caption
        // list can only make buttons.
        QToolBar *search = AddToolbar("TBXToolbar1", "Item Search Toolbar", {});
        auto *box = new QWidgetAction(search);
        box->setDefaultWidget(new QComboBox);
        search->addAction(box);
        for (const char *caption : {"Find First", "Find Next Match", "Clear Search History"})
            search->addAction(QLatin1String(caption));
        AddToolbar("TBToolbar4", "Nolt Logo and Tools", {"Change View Layout", "Contact", "Help"});
        resize(900, 300);
    }

    // Owned by the window, so it is valid only as long as the window lives.
    QToolBar *MainToolbar;

private:
    QToolBar *AddToolbar(const char *name, const char *title, std::initializer_list<const char *> buttons)
    {
        auto *toolbar = addToolBar(QLatin1String(title));
        toolbar->setObjectName(QLatin1String(name));
        int hue = 0;
        for (const char *button : buttons) {
            QString caption = QLatin1String(button);
            if (caption == QLatin1String("|")) {
                toolbar->addSeparator();
                continue;
            }
            const bool dropDown = caption.endsWith(QLatin1String("..."));
            if (dropDown)
                caption.chop(3);
            // The caption has lost its dots by now, so "Theme..." gives a button with the text and
            // object name "Theme".
            QAction *action = toolbar->addAction(TestIcon(caption, hue), caption);
            action->setObjectName(caption);
            // Steps the colour so that neighbours differ: 0, 37, 74 and so on, with 333 followed
            // by 370 - 360 = 10. Each toolbar starts again at 0.
            hue = (hue + 37) % 360;
            if (dropDown) {
                // The window is the parent because setMenu does not take ownership of the menu.
                auto *menu = new QMenu(this);
                menu->addAction(QStringLiteral("Cancel"));
                action->setMenu(menu);
            }
        }
        return toolbar;
    }
};

} // namespace bvtest
