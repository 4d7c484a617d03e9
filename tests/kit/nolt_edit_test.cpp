#include "kit/nolt_edit.h"

#include "kit/kit_palette.h"
#include "kit/nolt_memo.h"
#include "kit_pixels.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace kit;
using namespace kit_test;

namespace {

// Runs the test under one locale and gives the default back afterwards.
class ScopedLocale
{
public:
    explicit ScopedLocale(const QLocale &locale) : FFormer(QLocale()) { QLocale::setDefault(locale); }
    ~ScopedLocale() { QLocale::setDefault(FFormer); }

private:
    QLocale FFormer;
};

struct ChangeCounter
{
    explicit ChangeCounter(TnoltEdit &edit)
    {
        edit.OnChange = [this](TnoltEdit *) { ++count; };
    }
    int count = 0;
};

void SendFocusOut(QWidget *widget, Qt::FocusReason reason)
{
    QFocusEvent event(QEvent::FocusOut, reason);
    QApplication::sendEvent(widget, &event);
}

} // namespace

TEST(NoltEdit, IntegerViewReadsZeroForBadTextAndWritesOnlyRealChanges)
{
    TnoltEdit edit;
    ChangeCounter changes(edit);
    edit.setText(QStringLiteral("12a"));
    EXPECT_EQ(edit.AsInteger(), 0);
    EXPECT_EQ(changes.count, 1);

    edit.SetAsInteger(12);
    EXPECT_EQ(edit.text(), QStringLiteral("12"));
    EXPECT_EQ(changes.count, 2);
    edit.SetAsInteger(12); // the value it already shows
    EXPECT_EQ(changes.count, 2);

    edit.setText(QStringLiteral("007"));
    edit.SetAsInteger(7); // reads as 7 already: the text stays as typed
    EXPECT_EQ(edit.text(), QStringLiteral("007"));

    // Text that reads as no number at all is replaced even by 0, the value it falls back to.
    edit.setText(QStringLiteral("none"));
    const int before = changes.count;
    edit.SetAsInteger(0);
    EXPECT_EQ(edit.text(), QStringLiteral("0"));
    EXPECT_EQ(changes.count, before + 1);

    edit.SetAsString(QStringLiteral("0"));
    EXPECT_EQ(changes.count, before + 1);
    EXPECT_EQ(edit.AsString(), QStringLiteral("0"));
}

TEST(NoltEdit, FloatAndDateViewsUseTheCurrentLocale)
{
    ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
    TnoltEdit edit;
    ChangeCounter changes(edit);

    edit.SetAsFloat(2.5);
    EXPECT_EQ(edit.text(), QStringLiteral("2,5"));
    EXPECT_EQ(edit.AsFloat(), 2.5);
    edit.setText(QStringLiteral("2,50"));
    const int before = changes.count;
    edit.SetAsFloat(2.5);
    EXPECT_EQ(edit.text(), QStringLiteral("2,50"));
    EXPECT_EQ(changes.count, before);
    edit.setText(QStringLiteral("2.5")); // the group separator of this locale
    EXPECT_EQ(edit.AsFloat(), 0.0);

    const bv::TDateTime day = bv::EncodeDate(2031, 7, 9);
    edit.SetAsDate(day + 0.5);
    EXPECT_EQ(edit.text(), QStringLiteral("09.07.2031"));
    EXPECT_EQ(edit.AsDate(), day);
    edit.setText(QStringLiteral("31.02.2031"));
    EXPECT_EQ(edit.AsDate(), 0.0);
    edit.SetAsDate(0.0); // unreadable text is replaced, even by the fallback value
    EXPECT_EQ(edit.text(), QStringLiteral("30.12.1899"));
}

TEST(NoltEdit, PaintsTheKitBorderUnlessItHasNone)
{
    ScopedBaseColor blue(KitDefaultBlue);
    TnoltEdit edit;
    edit.resize(120, 24);
    QImage shot = GrabImage(&edit);
    EXPECT_EQ(PixelAt(shot, 0, 0), Rgb(kcBtnShadow));
    EXPECT_EQ(PixelAt(shot, 119, 23), Rgb(kcBtnHighlight));
    EXPECT_EQ(PixelAt(shot, 1, 1), Rgb(kcBtnFace));
    EXPECT_EQ(PixelAt(shot, 2, 2), Rgb(kcWindow));
    EXPECT_EQ(edit.textMargins(), QMargins(2, 2, 2, 2));

    edit.SetBorderStyle(bsNone);
    shot = GrabImage(&edit);
    EXPECT_EQ(PixelAt(shot, 0, 0), Rgb(kcWindow));
    EXPECT_EQ(edit.textMargins(), QMargins());
}

// Enabled, the edit shows the window colour; disabled, the kit's base colour, so that it does not
// look like a field to type into. A masked edit (whose mask comes from a style sheet) does the same.
TEST(NoltEdit, ADisabledEditShowsTheBaseColourAlsoWhenMasked)
{
    ScopedBaseColor blue(KitDefaultBlue);
    for (const bool masked : {false, true}) {
        SCOPED_TRACE(masked);
        TnoltEdit edit;
        if (masked)
            edit.SetPasswordChar(QLatin1Char('*'));
        edit.setText(QStringLiteral("abc"));
        edit.resize(120, 24);
        edit.show();
        EXPECT_EQ(edit.displayText(), masked ? QStringLiteral("***") : QStringLiteral("abc"));
        EXPECT_EQ(PixelAt(GrabImage(&edit), 100, 12), Rgb(kcWindow));
        edit.setEnabled(false);
        EXPECT_EQ(PixelAt(GrabImage(&edit), 100, 12), Rgb(kcBtnFace));
        edit.setEnabled(true);
        EXPECT_EQ(PixelAt(GrabImage(&edit), 100, 12), Rgb(kcWindow));
    }
}

TEST(NoltEdit, LeavingPutsTheCaretBackUnlessAPopupTookTheFocus)
{
    TnoltEdit edit;
    edit.setText(QStringLiteral("some longer text"));
    edit.setSelection(3, 4);
    SendFocusOut(&edit, Qt::PopupFocusReason); // its context menu
    EXPECT_TRUE(edit.hasSelectedText());

    SendFocusOut(&edit, Qt::TabFocusReason);
    EXPECT_FALSE(edit.hasSelectedText());
    EXPECT_EQ(edit.cursorPosition(), 0);

    edit.setReadOnly(true);
    edit.setSelection(3, 4);
    SendFocusOut(&edit, Qt::TabFocusReason);
    EXPECT_EQ(edit.cursorPosition(), 7);
}

TEST(NoltEdit, TextAlignSetsTheHorizontalAlignment)
{
    TnoltEdit edit;
    EXPECT_TRUE(edit.alignment() & Qt::AlignLeft);
    edit.SetTextAlign(taRightJustify);
    EXPECT_TRUE(edit.alignment() & Qt::AlignRight);
    edit.SetTextAlign(taCenter);
    EXPECT_TRUE(edit.alignment() & Qt::AlignHCenter);
}

// Alt with a letter is an accelerator, also when the control that owns the letter is disabled or
// no control owns it: in the kit's edit and memo it types nothing, with Shift too. Typing goes on
// as before, and Ctrl+Alt (a third-level letter on some keyboards) is left to the control.
TEST(NoltEdit, AltWithALetterTypesNothingInEditsAndMemos)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *edit = new TnoltEdit(&window);
    auto *memo = new TnoltMemo(&window);
    auto *remove = new QPushButton(QStringLiteral("&Remove file"), &window);
    remove->setEnabled(false);
    for (QWidget *widget : {static_cast<QWidget *>(edit), static_cast<QWidget *>(memo), static_cast<QWidget *>(remove)})
        layout->addWidget(widget);
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    const auto textOf = [edit, memo](QWidget *control) { return control == edit ? edit->text() : memo->toPlainText(); };
    for (QWidget *control : {static_cast<QWidget *>(edit), static_cast<QWidget *>(memo)}) {
        SCOPED_TRACE(control->metaObject()->className());
        control->setFocus();
        QTest::keyClicks(control, QStringLiteral("secret"));
        QTest::keyClick(control, Qt::Key_R, Qt::AltModifier);
        QTest::keyClick(control, Qt::Key_Z, Qt::AltModifier);
        QTest::keyClick(control, Qt::Key_Z, Qt::AltModifier | Qt::ShiftModifier);
        EXPECT_EQ(textOf(control), QStringLiteral("secret"));
        QTest::keyClick(control, '@', Qt::ControlModifier | Qt::AltModifier);
        QTest::keyClicks(control, QStringLiteral("s"));
        EXPECT_EQ(textOf(control), QStringLiteral("secret@s"));
    }
}
