/*
 * Loads all tips when the window is built, restores the last index from the registry and lets
 * ShowTip turn that index into text and counter. NextTip and PreviousTip only move the index,
 * wrapping at either end, and then call ShowTip. Closing passes through done, which stores the
 * index again. The check box is not saved here: ShowAppTips sets it before the window runs and
 * returns its final state to the caller.
 */
#include "app/ui/app_tip_form.h"

#include "app/core/help_topics.h"
#include "app/ui/dialog_button.h"

#include "app/core/tip_list.h"
#include "kit/icon_picture.h"
#include "kit/message_pictures.h"
#include "kit/nolt_memo.h"
#include "platform/app_paths.h"
#include "platform/help.h"
#include "platform/registry.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bv {

namespace {

constexpr int TipClientWidth = 380;
constexpr int TipClientHeight = 268;
const QColor HeaderColor(255, 255, 225);

// The light-yellow band at the top, with a line under it.
class TipHeader : public QWidget
{
public:
    // The attribute skips Qt's own background clearing, which works because paintEvent fills the
    // whole band.
    explicit TipHeader(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), HeaderColor);
        painter.setPen(palette().color(QPalette::Mid));
        // The last pixel row inside the widget is height() - 1; a line at height() would be
        // clipped away.
        painter.drawLine(0, height() - 1, width(), height() - 1);
    }
};

} // namespace

TAppTipForm::TAppTipForm(QWidget *owner, const QString &tipsFile)
    : kit::TWinMagnetForm(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                                     Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      FTips(LoadTips(tipsFile.isEmpty() ? platform::ResourcePath(QStringLiteral("Tips.txt")) : tipsFile))
{
    setObjectName(QStringLiteral("AppTipForm"));
    setWindowTitle(QStringLiteral("Brimvane - Tips"));
    setFixedSize(TipClientWidth, TipClientHeight);

    RzMemo1 = new kit::TnoltMemo(this);
    RzMemo1->setObjectName(QStringLiteral("RzMemo1"));
    RzMemo1->setReadOnly(true);
    CheckBox1 = new QCheckBox(QStringLiteral("Do not show this window on startup"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    MFButton1 = NewDialogButton(QStringLiteral("&Previous Tip"), "MFButton1", this);
    OkButton = NewDialogButton(QStringLiteral("&Next Tip"), "OkButton", this);
    // Pressing Enter repeatedly therefore steps through the tips instead of closing the window.
    OkButton->setDefault(true);
    MMButton4 = NewDialogButton(QStringLiteral("Help"), "MMButton4", this);
    CancelButton = NewDialogButton(QStringLiteral("&Close"), "CancelButton", this);
    connect(MFButton1, &QPushButton::clicked, this, &TAppTipForm::PreviousTip);
    connect(OkButton, &QPushButton::clicked, this, &TAppTipForm::NextTip);
    connect(MMButton4, &QPushButton::clicked, this,
            [] { platform::Help::ShowTopic(QLatin1String(HelpTopics::WelcomeInHelpFile)); });
    // QDialog's reject() ends in done(), so this button also stores the current tip.
    connect(CancelButton, &QPushButton::clicked, this, &TAppTipForm::reject);

    QHBoxLayout *buttons = DialogButtonRow({MMButton4}, {MFButton1, OkButton, CancelButton});
    auto *body = new QVBoxLayout;
    body->setContentsMargins(9, 6, 9, 9);
    body->setSpacing(6);
    buttons->setSpacing(6);
    body->addWidget(RzMemo1, 1);
    body->addWidget(CheckBox1);
    body->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // BuildHeader creates Label2, so it has to run before the ShowTip call at the end of the
    // constructor.
    layout->addWidget(BuildHeader());
    layout->addLayout(body, 1);

    // Starts at the first tip when no index is stored. The value is not checked against the list
    // here; ShowTip ignores an index outside it, and the next step in either direction brings it
    // back into range.
    FIndex = ReadLastTipIndex(platform::AppRegistry()).value_or(0);
    ShowTip();
}

QWidget *TAppTipForm::BuildHeader()
{
    auto *header = new TipHeader(this);
    header->setObjectName(QStringLiteral("Panel1"));
    auto *picture =
        new kit::TIconPicture(kit::MessagePicture(bv::platform::mkInformation), kit::MessagePictureSize, header);
    auto *title = new QLabel(QStringLiteral("Brimvane Tips"), header);
    QFont font = title->font();
    font.setPixelSize(20);
    font.setBold(true);
    title->setFont(font);
    // Only a starting text: ShowTip overwrites it as soon as there is a valid tip or the list is
    // empty.
    Label2 = new QLabel(QStringLiteral("Tip 1 of 100"), header);
    Label2->setObjectName(QStringLiteral("Label2"));
    for (QLabel *label : {title, Label2}) {
        QPalette palette = label->palette();
        // The band keeps its light colour under every theme, so the text gets a fixed dark grey
        // rather than a theme colour that could be just as light.
        palette.setColor(QPalette::WindowText, QColor(64, 64, 64));
        label->setPalette(palette);
    }
    auto *layout = new QHBoxLayout(header);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->addWidget(picture);
    layout->addSpacing(6);
    layout->addWidget(title);
    layout->addStretch();
    layout->addWidget(Label2, 0, Qt::AlignBottom);
    return header;
}

void TAppTipForm::ShowTip()
{
    if (FTips.isEmpty()) {
        // The designed counter would claim tips that are not there.
        Label2->setText(QStringLiteral("Tip 0 of 0"));
    } else if (FIndex >= 0 && FIndex < TipCount()) {
        RzMemo1->setPlainText(FTips[FIndex]);
        // The index counts from 0 and the display from 1: index 4 in a list of 20 reads "Tip 5 of
        // 20".
        Label2->setText(QStringLiteral("Tip %1 of %2").arg(FIndex + 1).arg(TipCount()));
    }
    // A screen reader names the tip's text by the counter over it, as a label would.
    RzMemo1->setAccessibleName(Label2->text());
}

void TAppTipForm::NextTip()
{
    ++FIndex;
    // Covers the normal wrap and an index restored from a longer list: with 20 tips and a stored
    // 50, the step to 51 lands on 0.
    if (FIndex >= TipCount() || FIndex < 0)
        FIndex = 0;
    ShowTip();
}

void TAppTipForm::PreviousTip()
{
    --FIndex;
    // From the first tip this goes to the last one. With no tips the index becomes -1, which does
    // no harm in ShowTip because it tests for an empty list before using the index.
    if (FIndex < 0 || FIndex >= TipCount())
        FIndex = TipCount() - 1;
    ShowTip();
}

void TAppTipForm::done(int result)
{
    // Stores the zero-based index whatever the result code, before the base class finishes closing
    // the window.
    WriteLastTipIndex(platform::AppRegistry(), FIndex);
    kit::TWinMagnetForm::done(result);
}

bool ShowAppTips(QWidget *owner, bool showOnStartup)
{
    TAppTipForm form(owner);
    form.CheckBox1->setChecked(!showOnStartup);
    form.exec();
    // The result of exec() is ignored, so the check box counts however the window was closed. It
    // is read while form still exists, and negated back from "do not show" to "show".
    return !form.CheckBox1->isChecked();
}

} // namespace bv
