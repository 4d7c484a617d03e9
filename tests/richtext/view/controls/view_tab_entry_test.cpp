#include "richtext/view/controls/view_tab_entry.h"

#include "doc_view_fixture.h"
#include "edit_control.h"
#include "richtext/model/items/kinds/control_item_info.h"
#include "support/qt_string_print.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace dv {
namespace {

using dv_test::LinkStyle;
using dv_test::NormalStyle;

// Tab and Shift+Tab pressed as a person does, from a starting widget, and each key's stop in turn.
struct TabWalk
{
    const char *Name;
    bool Below; // a button below the view
    const char *Start;
    const char *Keys; // T: Tab, S: Shift+Tab
    QStringList Stops;
};

void PrintTo(const TabWalk &walk, std::ostream *os)
{
    *os << walk.Name;
}

class ViewTabEntryTest : public dv_test::DocViewFixture, public ::testing::WithParamInterface<TabWalk>
{
protected:
    // A button above the view; below it another button when below is set. The view holds text, two edit
    // boxes and a link at its end: items 0 text, 1 and 2 the edit boxes, 3 the link.
    void ShowForm(bool below)
    {
        Data().AddTextItem("Some text ", NormalStyle, 0);
        for (const char *name : {"Edit1", "Edit2"}) {
            QLineEdit *edit = nullptr;
            auto control = dv_test::NewEditControl(View->viewport(), edit);
            edit->setObjectName(QLatin1String(name));
            Data().AddItem("", std::make_unique<TDVControlItemInfo>(&Data(), std::move(control), -1));
        }
        Data().AddTextItem("link", LinkStyle, -1);

        Form = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(Form.get());
        auto *button = new QPushButton(QStringLiteral("Button"), Form.get());
        button->setObjectName(QStringLiteral("Button"));
        layout->addWidget(button);
        View->setParent(Form.get());
        layout->addWidget(View.get());
        if (below) {
            auto *after = new QPushButton(QStringLiteral("Below"), Form.get());
            after->setObjectName(QStringLiteral("Below"));
            layout->addWidget(after);
        }
        Form->resize(320, 240);
        Form->show();
        View->HandleNeeded();
        View->Format();
        Form->activateWindow();
        QApplication::processEvents();
    }

    // Where the keyboard is: "link" while the view has the focus with its link framed, else the name of the
    // widget with the focus ("view" for the view with nothing framed).
    QString Stop()
    {
        QWidget *focus = QApplication::focusWidget();
        if (focus != View.get())
            return focus != nullptr ? focus->objectName() : QStringLiteral("none");
        return Data().TabNavData == &Data() && Data().TabNavItemNo == 3 ? QStringLiteral("link")
                                                                        : QStringLiteral("view");
    }

    ~ViewTabEntryTest() override
    {
        if (Form != nullptr)
            View->setParent(nullptr);
        View.reset();
    }

    std::unique_ptr<QWidget> Form;
};

// The view stands before its edit boxes and after them, so Shift+Tab from outside (wrapping around from the
// first widget of the window, or from the widget after the view) comes back to the link at the view's end.
TEST_P(ViewTabEntryTest, TheKeyboardReachesTheEmbeddedBoxesOnlyThroughTheView)
{
    const TabWalk &walk = GetParam();
    ShowForm(walk.Below);
    if (QApplication::activeWindow() != Form.get())
        GTEST_SKIP() << "the platform gives no window the focus";
    Form->findChild<QWidget *>(QLatin1String(walk.Start))->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(Stop(), QLatin1String(walk.Start));
    QStringList stops;
    for (const char *key = walk.Keys; *key != '\0'; ++key) {
        if (*key == 'S')
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        stops << Stop();
    }
    EXPECT_EQ(stops, walk.Stops);
}

INSTANTIATE_TEST_SUITE_P(
    Walks, ViewTabEntryTest,
    ::testing::Values(
        TabWalk{"ShiftTabWrapsFromTheButtonToTheLink", false, "Button", "SSSS", {"link", "Edit2", "Edit1", "Button"}},
        TabWalk{"TabGoesInThroughTheViewAndOutAgain", false, "Button", "TTTT", {"Edit1", "Edit2", "link", "Button"}},
        TabWalk{"ShiftTabFromTheWidgetAfterTheView", true, "Below", "SSSS", {"link", "Edit2", "Edit1", "Button"}},
        TabWalk{"OutByTabAndBackByShiftTab", true, "Button", "TTTTS", {"Edit1", "Edit2", "link", "Below", "link"}}),
    [](const ::testing::TestParamInfo<TabWalk> &info) { return std::string(info.param.Name); });

} // namespace
} // namespace dv
