#include "kit/kit_palette.h"
#include "kit/nolt_combo_box.h"
#include "kit/nolt_edit.h"
#include "kit/nolt_list_box.h"
#include "kit/nolt_memo.h"
#include "kit_pixels.h"

#include <QKeyEvent>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace kit;
using namespace kit_test;

// Tab walks through an edit, a combo box, a read-only memo and a list box, all of them empty:
// the one with the focus, and only that one, has its border in the highlight colour, so a person
// sees where the keys go although no caret or entry shows it.
TEST(FocusBorder, TheControlWithTheFocusShowsItAlsoWhenEmpty)
{
    ScopedBaseColor blue(KitDefaultBlue);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *edit = new TnoltEdit(&window);
    auto *combo = new TnoltComboBox(&window);
    combo->SetStyle(csDropDownList);
    auto *memo = new TnoltMemo(&window);
    memo->setReadOnly(true);
    auto *list = new TnoltListBox(&window);
    const std::vector<QWidget *> chain{edit, combo, memo, list};
    for (QWidget *control : chain)
        layout->addWidget(control);
    window.resize(200, 400);
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    edit->setFocus(Qt::TabFocusReason);
    for (size_t stop = 0; stop < chain.size(); ++stop) {
        SCOPED_TRACE(stop);
        ASSERT_EQ(QApplication::focusWidget(), chain[stop]);
        for (size_t other = 0; other < chain.size(); ++other)
            EXPECT_EQ(ShowsFocusBorder(chain[other]), other == stop) << other;
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(chain[stop], &tab);
    }

    // Without a border there is nothing to colour.
    edit->setFocus(Qt::TabFocusReason);
    edit->SetBorderStyle(bsNone);
    EXPECT_EQ(PixelAt(GrabImage(edit), 0, 0), Rgb(kcWindow));
}
