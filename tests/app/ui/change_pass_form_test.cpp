#include "app/ui/change_pass_form.h"
#include "app_fixture.h"

#include <QApplication>
#include <QLineEdit>

using namespace bv;
using namespace bvtest;

namespace {

class ChangePassFormTest : public AppFixture
{
};

// OK closes only with the right old password (when the file has one) and two equal new entries;
// each refusal says why and sends the focus back to the edit to correct.
TEST_F(ChangePassFormTest, OkNeedsTheOldPasswordAndTwoEqualNewOnes)
{
    struct Case
    {
        const char *current, *old, *password, *again;
        const char *message; // nullptr: accepted
        const char *focus;
    } cases[] = {
        {"", "", "new", "new", nullptr, nullptr},
        {"", "", "", "", nullptr, nullptr}, // no password at all
        {"", "", "new", "New", "You must enter the same password in both boxes.", "ValueEdit"},
        {"old", "old", "new", "new", nullptr, nullptr},
        {"old", "old", "", "", nullptr, nullptr}, // removes the password
        {"old", "Old", "new", "new",
         "You must enter the correct existing password before the new password can be applied.", "Edit2"},
        {"old", "", "new", "new",
         "You must enter the correct existing password before the new password can be applied.", "Edit2"},
        {"old", "old", "new", "ne", "You must enter the same password in both boxes.", "ValueEdit"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.current) + " / " + c.old + " / " + c.password + " / " + c.again);
        const size_t shown = FMessages.Shown().size();
        TChangePassForm form(QByteArray(c.current));
        form.show();
        auto *old = Find<QLineEdit>(&form, "Edit2");
        EXPECT_EQ(old->isEnabled(), *c.current != '\0');
        old->setText(QLatin1String(c.old));
        Find<QLineEdit>(&form, "ValueEdit")->setText(QLatin1String(c.password));
        Find<QLineEdit>(&form, "Edit1")->setText(QLatin1String(c.again));
        form.OkButtonClick();
        if (!c.message) {
            EXPECT_EQ(form.result(), QDialog::Accepted);
            EXPECT_EQ(form.NewPassword(), QByteArray(c.password));
            EXPECT_EQ(FMessages.Shown().size(), shown);
            continue;
        }
        EXPECT_NE(form.result(), QDialog::Accepted);
        ASSERT_EQ(FMessages.Shown().size(), shown + 1);
        EXPECT_EQ(FMessages.Shown().back().Kind, platform::mkError);
        EXPECT_EQ(FMessages.Shown().back().Text, QLatin1String(c.message));
        ASSERT_NE(form.focusWidget(), nullptr);
        EXPECT_EQ(form.focusWidget()->objectName(), QLatin1String(c.focus));
    }
}

} // namespace
