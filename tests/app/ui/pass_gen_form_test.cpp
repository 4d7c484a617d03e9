#include "app/ui/pass_gen_form.h"

#include "dialog_test_env.h"
#include "keyboard_walk.h"
#include "platform/random_source.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>

using bv::TPassGenForm;

namespace {

class PassGenFormTest : public bvtest::DialogTest
{
protected:
    const QString Key = QStringLiteral("Software\\Brimvane 1.90\\ann\\PassGen");
};

bool Matches(const QString &text, const char *pattern)
{
    return QRegularExpression(QStringLiteral("^%1$").arg(QLatin1String(pattern))).match(text).hasMatch();
}

} // namespace

// A new user's generator draws mixed-case letters and digits, so it opens with a password.
TEST_F(PassGenFormTest, OpensWithANewUsersChoicesAndKeepsNothingWithoutAUser)
{
    {
        TPassGenForm form(QString{});
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Brimvane - Password Generator"));
        EXPECT_TRUE(form.RzRadioButton3->isChecked());
        EXPECT_TRUE(form.RzCheckBox1->isChecked());
        EXPECT_TRUE(form.RzCheckBox2->isChecked());
        for (QCheckBox *box : {form.RzCheckBox3, form.RzCheckBox4})
            EXPECT_FALSE(box->isChecked());
        EXPECT_EQ(form.RzMultiEdit1->value(), 6);
        EXPECT_EQ(form.RzMultiEdit2->value(), 12);
        EXPECT_TRUE(Matches(form.RzMultiEdit3->text(), "[A-Za-z0-9]{7,12}")) << form.RzMultiEdit3->text().toStdString();
        EXPECT_EQ(form.RzCheckBox4->text(), QStringLiteral("Symbols ( &&@$ )"));
        form.CloseButton->click();
    }
    EXPECT_FALSE(Registry().KeyExists(QStringLiteral("Software\\Brimvane 1.90")));
}

TEST_F(PassGenFormTest, EveryChoiceGeneratesAfresh)
{
    TPassGenForm form(QStringLiteral("ann"));
    form.RzCheckBox1->click(); // letters off
    EXPECT_TRUE(Matches(form.RzMultiEdit3->text(), "[0-9]{7,12}")) << form.RzMultiEdit3->text().toStdString();
    form.RzCheckBox1->click();
    form.RzRadioButton2->click();
    EXPECT_TRUE(Matches(form.RzMultiEdit3->text(), "[a-z0-9]{7,12}")) << form.RzMultiEdit3->text().toStdString();
    form.RzRadioButton1->click();
    EXPECT_TRUE(Matches(form.RzMultiEdit3->text(), "[A-Z0-9]{7,12}")) << form.RzMultiEdit3->text().toStdString();

    // The draws come from the program's random source: case, letter, digit, space and stop.
    form.RzMultiEdit1->setValue(1);
    bv::platform::ScopedService<bv::platform::RandomSource, bv::platform::ScriptedRandomSource> random(
        bv::platform::SetAppRandomSource, std::make_unique<bv::platform::ScriptedRandomSource>());
    for (std::uint32_t value : {99u, 25u, 9u, 0u, 99u})
        random->Add(value);
    form.GenerateButton->click();
    EXPECT_EQ(form.RzMultiEdit3->text(), QStringLiteral("Z9"));
}

TEST_F(PassGenFormTest, LengthsFollowEachOther)
{
    TPassGenForm form(QStringLiteral("ann"));
    form.RzCheckBox1->click();      // digits only
    form.RzMultiEdit2->setValue(4); // below the minimum of 6: the minimum follows
    EXPECT_EQ(form.RzMultiEdit1->value(), 4);
    EXPECT_EQ(form.RzMultiEdit3->text().size(), 4);
    form.RzMultiEdit1->setValue(20); // above the maximum: the maximum follows
    EXPECT_EQ(form.RzMultiEdit2->value(), 20);
    EXPECT_EQ(form.RzMultiEdit3->text().size(), 20);
    form.RzMultiEdit2->setValue(0);
    EXPECT_EQ(form.RzMultiEdit1->value(), 0);
    EXPECT_EQ(form.RzMultiEdit3->text(), QString());
    form.RzMultiEdit2->setValue(5000);
    EXPECT_EQ(form.RzMultiEdit2->value(), 1024);
}

namespace {

void Type(QWidget *target, const QString &text)
{
    for (QChar c : text) {
        const int key = Qt::Key_0 + c.digitValue();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}

void Leave(QWidget *target)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(target, &out);
}

} // namespace

// A length typed digit by digit counts when the box is left or Generate is pressed: on the way
// to 20, the maximum never passes through 2 and drags the minimum down.
TEST_F(PassGenFormTest, TypedLengthsApplyWhenTheBoxIsLeftOrOnGenerate)
{
    TPassGenForm form(QString{});
    form.RzCheckBox1->click(); // digits only
    form.RzMultiEdit2->selectAll();
    Type(form.RzMultiEdit2, QStringLiteral("2"));
    EXPECT_EQ(form.RzMultiEdit1->value(), 6);
    Type(form.RzMultiEdit2, QStringLiteral("0"));
    Leave(form.RzMultiEdit2);
    EXPECT_EQ(form.RzMultiEdit1->value(), 6);
    EXPECT_EQ(form.RzMultiEdit2->value(), 20);

    // A maximum below the minimum still lowers it, once the box is left.
    form.RzMultiEdit2->selectAll();
    Type(form.RzMultiEdit2, QStringLiteral("3"));
    EXPECT_EQ(form.RzMultiEdit1->value(), 6);
    Leave(form.RzMultiEdit2);
    EXPECT_EQ(form.RzMultiEdit1->value(), 3);
    EXPECT_EQ(form.RzMultiEdit3->text().size(), 3);

    // Generate by its shortcut, the text still in the box: it is taken as the value.
    form.RzMultiEdit1->selectAll();
    Type(form.RzMultiEdit1, QStringLiteral("15"));
    EXPECT_EQ(form.RzMultiEdit2->value(), 3);
    form.GenerateButton->click();
    EXPECT_EQ(form.RzMultiEdit1->value(), 15);
    EXPECT_EQ(form.RzMultiEdit2->value(), 15);
    EXPECT_TRUE(Matches(form.RzMultiEdit3->text(), "[0-9]{15}")) << form.RzMultiEdit3->text().toStdString();
}

TEST_F(PassGenFormTest, CopiesTheShownPassword)
{
    TPassGenForm form(QString{});
    form.RzCheckBox1->click();
    form.RzMultiEdit3->setText(QStringLiteral("typed over \u00e9"));
    form.CopyButton->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("typed over \u00e9"));
}

// Each button's Alt key does its own job: Alt+C puts the password on the clipboard and leaves the
// window open, Alt+L closes it. No two controls share a letter, so Qt never just moves the focus
// between them.
TEST_F(PassGenFormTest, AltKeysCopyThePasswordAndCloseTheWindow)
{
    bool closed = false;
    bvtest::WithModal(
        [] { bv::ShowPassGenForm(nullptr, QStringLiteral("ann")); },
        [&](QWidget *modal) {
            auto *form = qobject_cast<TPassGenForm *>(modal);
            ASSERT_NE(form, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
            QStringList letters;
            for (const QAbstractButton *button : form->findChildren<QAbstractButton *>()) {
                const QKeySequence key = QKeySequence::mnemonic(button->text());
                if (!key.isEmpty())
                    letters << key.toString();
            }
            EXPECT_EQ(QSet<QString>(letters.begin(), letters.end()).size(), letters.size())
                << letters.join(QLatin1Char(' ')).toStdString();

            const QString password = form->RzMultiEdit3->text();
            ASSERT_FALSE(password.isEmpty());
            QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
            // A push button's Alt key presses it for a moment before it clicks.
            bvtest::Key(Qt::Key_C, Qt::AltModifier);
            EXPECT_TRUE(bvtest::WaitUntil(
                [] { return QGuiApplication::clipboard()->text() != QStringLiteral("something else"); }, 2000));
            EXPECT_EQ(QGuiApplication::clipboard()->text(), password);
            EXPECT_TRUE(form->isVisible());
            bvtest::Key(Qt::Key_L, Qt::AltModifier);
            closed = bvtest::WaitUntil([form] { return !form->isVisible(); }, 2000);
        });
    EXPECT_TRUE(closed);
}

// Tab enters the case choices at the checked one, wherever it stands, and the arrow keys move the
// choice, each move making a password of that case.
TEST_F(PassGenFormTest, TabEntersTheCaseChoicesAtTheCheckedOne)
{
    TPassGenForm form(QString{});
    form.RzRadioButton2->click(); // lower case, the middle choice
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.CloseButton->setFocus();
    QList<QWidget *> radioStops = bvtest::TabStops();
    radioStops.removeIf([](QWidget *widget) { return !qobject_cast<QRadioButton *>(widget); });
    EXPECT_EQ(radioStops, QList<QWidget *>{form.RzRadioButton2});

    ASSERT_TRUE(bvtest::TabTo([&](QWidget *widget) { return widget == form.RzRadioButton2; }));
    bvtest::Key(Qt::Key_Up);
    EXPECT_EQ(bvtest::Focused(), form.RzRadioButton1);
    EXPECT_TRUE(form.RzRadioButton1->isChecked());
    EXPECT_TRUE(Matches(form.RzMultiEdit3->text(), "[A-Z0-9]{7,12}")) << form.RzMultiEdit3->text().toStdString();
    form.CloseButton->setFocus();
    ASSERT_TRUE(bvtest::TabTo([](QWidget *widget) { return qobject_cast<QRadioButton *>(widget); }));
    EXPECT_EQ(bvtest::Focused(), form.RzRadioButton1);
    form.CloseButton->click();
}

// A user who never moved the generator gets it over the main window, not in the screen's corner,
// at its designed size with every control whole; a user with stored choices but no stored
// position too.
TEST_F(PassGenFormTest, WithoutAStoredPositionItOpensOverItsOwnerAtItsDesignedSize)
{
    QWidget owner;
    owner.setGeometry(60, 40, 680, 500); // inside the test screen, which a dialog is kept within
    owner.show();
    for (bool choicesStored : {false, true}) {
        SCOPED_TRACE(choicesStored);
        // ann has nothing stored; bea has her choices but no position.
        const QString user = choicesStored ? QStringLiteral("bea") : QStringLiteral("ann");
        if (choicesStored)
            Registry().WriteInteger(QStringLiteral("Software\\Brimvane 1.90\\bea\\PassGen"), "MaxLength", 16);
        TPassGenForm form(user, &owner);
        form.show();
        QApplication::processEvents();
        EXPECT_EQ(form.size(), QSize(458, 324));
        const QPoint offset = form.geometry().center() - owner.geometry().center();
        EXPECT_LE(offset.manhattanLength(), 40) << offset.x() << ", " << offset.y();
        EXPECT_EQ(bvtest::LayoutFaults(&form), "");
        // Nothing is squeezed below its height either.
        for (QWidget *control : form.findChildren<QWidget *>()) {
            auto *label = qobject_cast<QLabel *>(control);
            const int needed = label && label->wordWrap() ? label->heightForWidth(label->width())
                                                          : control->minimumSizeHint().height();
            if (qobject_cast<QAbstractButton *>(control) || label) {
                EXPECT_GE(control->height(), needed) << control->objectName().toStdString();
            }
        }
        bvtest::SaveScreenshot(&form, QStringLiteral("pass_gen"));
        form.CloseButton->click();
    }
}

TEST_F(PassGenFormTest, ChoicesAndPositionAreKeptPerUser)
{
    Registry().WriteBool(Key, "TypeMix", true);
    Registry().WriteBool(Key, "IncludeSymbols", true);
    Registry().WriteBool(Key, "IncludeAlpha", false); // stored choices win over a new user's
    Registry().WriteInteger(Key, "MinLength", 2);
    Registry().WriteInteger(Key, "MaxLength", 3);
    Registry().WriteInteger(Key, "MainWindow.Top", 40);
    Registry().WriteInteger(Key, "MainWindow.Left", 70);
    {
        TPassGenForm form(QStringLiteral("ann"));
        EXPECT_TRUE(form.RzRadioButton3->isChecked());
        EXPECT_TRUE(form.RzCheckBox4->isChecked());
        EXPECT_FALSE(form.RzCheckBox1->isChecked());
        EXPECT_EQ(form.RzMultiEdit1->value(), 2);
        EXPECT_EQ(form.RzMultiEdit2->value(), 3);
        EXPECT_EQ(form.RzMultiEdit3->text().size(), 3);
        EXPECT_EQ(form.pos(), QPoint(70, 40));
        form.RzCheckBox3->click();
        form.RzRadioButton1->click();
        form.move(90, 50);
        form.CloseButton->click();
    }
    EXPECT_EQ(Registry().ReadBool(Key, "TypeUpper"), true);
    EXPECT_EQ(Registry().ReadBool(Key, "TypeMix"), false);
    EXPECT_EQ(Registry().ReadBool(Key, "IncludeSpaces"), true);
    EXPECT_EQ(Registry().ReadBool(Key, "IncludeAlpha"), false);
    EXPECT_EQ(Registry().ReadInteger(Key, "MaxLength"), 3);
    EXPECT_EQ(Registry().ReadInteger(Key, "MainWindow.Left"), 90);
    EXPECT_EQ(Registry().ReadBool(Key, "MainWindow.Maximized"), false);
    EXPECT_FALSE(Registry().ValueExists(Key, "MainWindow.Width"));
}

TEST_F(PassGenFormTest, Picture)
{
    bvtest::DefaultBlue blue;
    TPassGenForm form(QString{}); // letters and digits in mixed case, as a new user's
    form.RzCheckBox4->click();
    form.show();
    QApplication::processEvents();
    EXPECT_FALSE(form.RzMultiEdit3->text().isEmpty());
    bvtest::SaveScreenshot(&form, QStringLiteral("password_generator"));
}
