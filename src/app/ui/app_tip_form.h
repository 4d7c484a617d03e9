#pragma once

#include "kit/win_magnet_form.h"

#include <QStringList>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace bv {

// "Brimvane - Tips": the tips of "Tips.txt" one at a time, with "&Previous Tip" and "&Next Tip"
// going round. It starts at the tip shown when it last closed and stores that tip again when it
// closes (for every user alike). The caller sets and reads CheckBox1, "Do not show this window on
// startup".
class TAppTipForm : public kit::TWinMagnetForm
{
    Q_OBJECT

public:
    // tipsFile defaults to "Tips.txt" beside the program.
    explicit TAppTipForm(QWidget *owner = nullptr, const QString &tipsFile = {});

    int TipCount() const { return int(FTips.size()); }
    int TipIndex() const { return FIndex; }

    // Shows the current tip and its number; nothing changes while the index names no tip.
    void ShowTip();
    void NextTip();
    void PreviousTip();

    QLabel *Label2;
    QPlainTextEdit *RzMemo1;
    QCheckBox *CheckBox1;
    QPushButton *MFButton1;
    QPushButton *OkButton;
    QPushButton *MMButton4;
    QPushButton *CancelButton;

protected:
    void done(int result) override;

private:
    QWidget *BuildHeader();

    QStringList FTips;
    int FIndex = 0;
};

// Message 0x481 and "Brimvane Tips and Tricks": shows the tips window modally with its check box
// the opposite of showOnStartup, and answers the new "ShowAppTipsOnStartup" (the opposite of the
// check box when the window closed).
bool ShowAppTips(QWidget *owner, bool showOnStartup);

} // namespace bv
