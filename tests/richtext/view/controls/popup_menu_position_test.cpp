/*
 * Checks where a popup menu opened from the keyboard appears on screen. The fixture gives the
 * editor a menu and a handler that records the position it is told. Each test places the caret,
 * presses the menu key and compares the menu's screen position with one worked out from the caret
 * and its line.
 */
#include "editor_fixture.h"
#include "kit/qt_print.h"
#include "menu_key.h"

#include "richtext/model/draw/draw_line_info.h"

#include <QMenu>

#include <gtest/gtest.h>

#include <vector>

namespace dv_test {
namespace {

// An editor with a popup menu, opened with the menu key.
class KeyboardPopupMenu : public EditorFixture
{
protected:
    KeyboardPopupMenu()
    {
        Menu.addAction(QStringLiteral("Copy"));
        Editor->PopupMenu = &Menu;
        Editor->OnContextPopup = [this](dv::TCustomDocView *, QPoint mousePos, bool &) {
            Reported.push_back(mousePos);
        };
    }
    // Menu is destroyed before the base class and its Editor, so the pointer is cleared while both
    // still exist.
    ~KeyboardPopupMenu() override { Editor->PopupMenu = nullptr; }

    QPoint PressMenuKey() { return dv_test::PressMenuKey(*Editor, Menu); }
    QPoint Screen(QPoint client) { return Editor->viewport()->mapToGlobal(client); }
    // The caret's top-left corner in client coordinates.
    QPoint Caret()
    {
        const bv::platform::TPoint caret = Edit().GetCaretPoint();
        return {caret.X, caret.Y};
    }

    QMenu Menu;
    std::vector<QPoint> Reported;
};

TEST_F(KeyboardPopupMenu, OpensAtTheCaretOrJustBelowAMisspelledWordThere)
{
    Fill({"one twoo three"});
    // Offsets count from 1: "twoo" starts at 5 and is 4 long, so caret offset 9, right behind its
    // last letter, still belongs to it, while 2 and 13 lie in the other words.
    Edit().GetItem(0)->AddMisspelling(5, 4);
    const dv::TDVDrawLineInfo &line = Edit().DrawItem(0);
    struct Case
    {
        int caretOffset;
        bool onMisspelledWord;
    };
    const Case cases[] = {{2, false}, {6, true}, {9, true}, {13, false}};
    for (const Case &c : cases) {
        Edit().SetCaretAndNotify(0, c.caretOffset);
        const QPoint caret = Caret();
        const int y = c.onMisspelledWord ? line.Top + line.Height : caret.y();
        EXPECT_EQ(PressMenuKey(), Screen(QPoint(caret.x(), y))) << "caret at " << c.caretOffset;
    }
    // The handler still learns that the keyboard opened the menu.
    EXPECT_EQ(Reported, std::vector<QPoint>(std::size(cases), QPoint(-1, -1)));
}

TEST_F(KeyboardPopupMenu, ACaretScrolledOutOfSightOpensTheMenuAtTheEditorsEdge)
{
    for (int i = 0; i < 40; ++i)
        Edit().AddTextItem("Line " + QByteArray::number(i), NormalStyle, 0);
    ShowEditor(320, 100);
    Editor->Format();
    Edit().SetCaretAndNotify(39, 3);
    Editor->ScrollToY(0, true);
    const QPoint caret = Caret();
    ASSERT_GT(caret.y(), Editor->viewport()->height());
    EXPECT_EQ(PressMenuKey(), Screen(QPoint(caret.x(), Editor->viewport()->height() - 1)));
}

} // namespace
} // namespace dv_test
