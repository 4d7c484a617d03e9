/*
 * Checks the tips window against a small tips file written before each test. The form reads the
 * file and a stored index when it is constructed, shows one tip with a counter, and moves round in
 * a circle with its two buttons. The stored index counts from 0 while the counter label counts
 * from 1. The last tests cover the startup check box, through the function that shows the window
 * modally, and the tips shipped with the program.
 */
#include "app/ui/app_tip_form.h"

#include "dialog_test_env.h"
#include "support/temp_dir.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using bv::TAppTipForm;

namespace {

class AppTipFormTest : public bvtest::DialogTest
{
protected:
    void SetUp() override
    {
        QFile file(FDir.file("Tips.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A marker line ends each tip, so the text after the last marker is not a tip and the
        // count is 3. The line break before a marker is not part of the tip's text.
        file.write("First tip\r\n[EndOfTexTip]\r\nSecond tip\r\nwith two lines\r\n[EndOfTexTip]\r\nThird\r\n"
                   "[EndOfTexTip]\r\nunfinished\r\n");
    }
    QString Tips() const { return FDir.file("Tips.txt"); }
    std::optional<int> StoredIndex()
    {
        return Registry().ReadInteger(QStringLiteral("Software\\Brimvane 1.90\\AppTipForm"),
                                      QStringLiteral("LastTexTipIndex"));
    }

    bvtest::TempDir FDir;
};

} // namespace

TEST_F(AppTipFormTest, NextAndPreviousGoRound)
{
    TAppTipForm form(nullptr, Tips());
    ASSERT_EQ(form.TipCount(), 3);
    EXPECT_EQ(form.RzMemo1->toPlainText(), QStringLiteral("First tip"));
    EXPECT_EQ(form.Label2->text(), QStringLiteral("Tip 1 of 3"));
    // The steps run on one form, so each starts where the one before it ended. The third goes
    // forward from tip 3 to 1, and the fourth goes back from 1 to 3.
    struct Step
    {
        QPushButton *button;
        const char *memo;
        const char *counter;
    } steps[] = {
        {form.OkButton, "Second tip\nwith two lines", "Tip 2 of 3"},
        {form.OkButton, "Third", "Tip 3 of 3"},
        {form.OkButton, "First tip", "Tip 1 of 3"},
        {form.MFButton1, "Third", "Tip 3 of 3"},
        {form.MFButton1, "Second tip\nwith two lines", "Tip 2 of 3"},
    };
    for (const Step &step : steps) {
        step.button->click();
        EXPECT_EQ(form.RzMemo1->toPlainText(), QLatin1String(step.memo));
        EXPECT_EQ(form.Label2->text(), QLatin1String(step.counter));
    }
    form.CancelButton->click();
    // The form was closed on tip 2, which is index 1.
    EXPECT_EQ(StoredIndex(), 1);
}

TEST_F(AppTipFormTest, StartsAtTheStoredTip)
{
    // The index has to be stored before the form is constructed; 2 selects the third tip.
    Registry().WriteInteger(QStringLiteral("Software\\Brimvane 1.90\\AppTipForm"), QStringLiteral("LastTexTipIndex"),
                            2);
    TAppTipForm form(nullptr, Tips());
    EXPECT_EQ(form.RzMemo1->toPlainText(), QStringLiteral("Third"));

    // A stored index beyond the tips shows none; Next starts again from the first.
    Registry().WriteInteger(QStringLiteral("Software\\Brimvane 1.90\\AppTipForm"), QStringLiteral("LastTexTipIndex"),
                            9);
    TAppTipForm beyond(nullptr, Tips());
    EXPECT_EQ(beyond.RzMemo1->toPlainText(), QString());
    beyond.OkButton->click();
    EXPECT_EQ(beyond.RzMemo1->toPlainText(), QStringLiteral("First tip"));
}

TEST_F(AppTipFormTest, WithoutTipsNothingIsShown)
{
    TAppTipForm form(nullptr, FDir.file("missing.txt"));
    EXPECT_EQ(form.TipCount(), 0);
    EXPECT_EQ(form.RzMemo1->toPlainText(), QString());
    EXPECT_EQ(form.Label2->text(), QStringLiteral("Tip 0 of 0"));
    // With a count of 0 there is no tip to go round to, so both buttons must leave the memo empty.
    form.OkButton->click();
    form.MFButton1->click();
    EXPECT_EQ(form.RzMemo1->toPlainText(), QString());
}

TEST_F(AppTipFormTest, CheckBoxAnswersTheStartupSetting)
{
    for (bool showOnStartup : {true, false}) {
        bool answer = !showOnStartup;
        bvtest::WithModal([&] { answer = bv::ShowAppTips(nullptr, showOnStartup); },
                          [&](QWidget *modal) {
                              auto *form = qobject_cast<TAppTipForm *>(modal);
                              ASSERT_NE(form, nullptr);
                              // The box means the opposite of the setting. With showing on, it
                              // starts clear, the click ticks it, and the answer becomes false.
                              EXPECT_EQ(form->CheckBox1->isChecked(), !showOnStartup);
                              form->CheckBox1->click();
                              form->CancelButton->click();
                          });
        // The answer is complete only when the modal call has returned, which is after the Cancel
        // click.
        EXPECT_EQ(answer, !showOnStartup);
    }
}

TEST_F(AppTipFormTest, ShippedTipsAndHelp)
{
    bvtest::DefaultBlue blue;
    TAppTipForm form(nullptr, QStringLiteral(BV_SOURCE_DIR "/resources/Tips.txt"));
    // A lower limit lets tips be added to the shipped file without changing this test.
    EXPECT_GE(form.TipCount(), 10);
    form.show();
    form.OkButton->click();
    form.OkButton->click();
    QApplication::processEvents();
    bvtest::SaveScreenshot(&form, QStringLiteral("tips"));
    form.MMButton4->click();
    // The help viewer only records topics, so the button can be checked without opening a help
    // window.
    EXPECT_EQ(FHelp->Topics(), QStringList{"::/Welcome.htm"});
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Brimvane - Tips"));
}
