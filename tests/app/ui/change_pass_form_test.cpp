#include "app/ui/change_pass_form.h"
#include "app_fixture.h"
#include "keyboard_walk.h"
#include "kit/kit_pixels.h"

#include <QApplication>
#include <QLabel>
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

// Without a file password the old password is not asked: its label and its field are shown
// disabled, the label in the grey text colour and the field in the kit's base colour, where the
// fields that take the new password keep the window colour. With a password all three look alike.
TEST_F(ChangePassFormTest, TheOldPasswordLooksDisabledWhenTheFileHasNone)
{
    using kit_test::PixelAt;
    using kit_test::Rgb;
    for (const char *current : {"", "old"}) {
        SCOPED_TRACE(current);
        TChangePassForm form{QByteArray(current)};
        form.show();
        auto *old = Find<QLineEdit>(&form, "Edit2");
        auto *fresh = Find<QLineEdit>(&form, "ValueEdit");
        QLabel *label = nullptr;
        for (auto *candidate : form.findChildren<QLabel *>()) {
            if (candidate->text() == QLatin1String("Enter the OLD password"))
                label = candidate;
        }
        ASSERT_NE(label, nullptr);
        const bool asked = *current != '\0';
        EXPECT_EQ(label->isEnabled(), asked);
        const QImage oldField = kit_test::GrabImage(old);
        const QImage newField = kit_test::GrabImage(fresh);
        const QPoint inside(old->width() / 2, old->height() / 2);
        EXPECT_EQ(PixelAt(newField, inside), Rgb(kit::kcWindow));
        EXPECT_EQ(PixelAt(oldField, inside), Rgb(asked ? kit::kcWindow : kit::kcBtnFace));
        // The darkest pixel of the caption is its text colour.
        const QImage caption = kit_test::GrabImage(label);
        int darkest = 255 * 3;
        QColor text;
        for (int y = 0; y < caption.height(); ++y) {
            for (int x = 0; x < caption.width(); ++x) {
                const QColor pixel = caption.pixelColor(x, y);
                const int sum = pixel.red() + pixel.green() + pixel.blue();
                if (sum < darkest) {
                    darkest = sum;
                    text = pixel;
                }
            }
        }
        EXPECT_EQ(bv::platform::FromQColor(text), Rgb(asked ? kit::kcWindowText : kit::kcGrayText));
    }
}

} // namespace

// Typed as a keyboard user types: after each refusal the text to correct is selected, so that
// the password typed next replaces it instead of joining the wrong one; after two new passwords
// that differ, the repetition is empty to be typed again.
TEST_F(ChangePassFormTest, ARefusedPasswordIsReplacedByTheNextOneTyped)
{
    TChangePassForm form(QByteArray("old"));
    form.show();
    form.activateWindow();
    QApplication::processEvents();
    auto *old = Find<QLineEdit>(&form, "Edit2");
    auto *password = Find<QLineEdit>(&form, "ValueEdit");
    auto *again = Find<QLineEdit>(&form, "Edit1");
    ASSERT_EQ(Focused(), old);
    Type(QStringLiteral("olf"));
    Key(Qt::Key_Tab);
    Type(QStringLiteral("new"));
    Key(Qt::Key_Tab);
    Type(QStringLiteral("new"));
    Key(Qt::Key_Return);
    ASSERT_EQ(FMessages.Shown().size(), 1u);
    ASSERT_EQ(Focused(), old);
    Type(QStringLiteral("old"));
    EXPECT_EQ(old->text(), QStringLiteral("old"));

    Key(Qt::Key_Tab);
    Type(QStringLiteral("newer"));
    Key(Qt::Key_Return);
    ASSERT_EQ(FMessages.Shown().size(), 2u);
    EXPECT_EQ(FMessages.Shown().back().Text, QStringLiteral("You must enter the same password in both boxes."));
    ASSERT_EQ(Focused(), password);
    EXPECT_TRUE(again->text().isEmpty());
    Type(QStringLiteral("newer"));
    Key(Qt::Key_Tab);
    Type(QStringLiteral("newer"));
    Key(Qt::Key_Return);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.NewPassword(), QByteArray("newer"));
}
