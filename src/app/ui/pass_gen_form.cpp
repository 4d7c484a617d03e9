/*
 * Lets the user choose the character kinds and length range of a password, and makes a new one
 * whenever a choice changes or Generate is pressed. The controls themselves hold the state:
 * Options reads them, SetOptions writes them, and GeneratePassword first evens out the lengths and
 * then passes Options to the generator. FChangingLengths is the shared guard that stops the two
 * length boxes from answering changes made by the code. The constructor builds the groups, sets
 * defaults, overlays the saved settings and then generates; done saves the settings again on
 * closing.
 */
#include "app/ui/pass_gen_form.h"

#include "app/core/help_topics.h"
#include "app/ui/dialog_button.h"
#include "app/ui/label_name.h"

#include "app/core/dialog_state_key.h"
#include "app/core/pass_gen_settings.h"
#include "app/ui/form_placement.h"
#include "kit/caption_text.h"
#include "kit/nolt_edit.h"
#include "kit/nolt_radio_button.h"
#include "platform/help.h"
#include "platform/registry.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace bv {

namespace {

// The length boxes take what the labels promise, and 0 for an empty password.
constexpr int MaxPasswordLength = 1024;
constexpr QSize ClientSize(458, 324);

// Hands the widget back with its own type, so that it can be created, named and stored in one
// expression.
template <typename T> T *Named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The designed client area is small: the groups keep their contents close together.
template <class Layout> Layout *GroupLayout(QWidget *group)
{
    // Passing the group to the constructor installs the layout on it, and widgets added later
    // become children of the group.
    auto *layout = new Layout(group);
    layout->setContentsMargins(8, 2, 8, 4);
    layout->setSpacing(0);
    return layout;
}

// A length box reports a typed value when it is left (or Enter is pressed), not at every
// keystroke, so typing "20" over 12 never passes through a maximum of 2.
QSpinBox *LengthBox(const char *name)
{
    auto *box = Named(new QSpinBox, name);
    box->setRange(0, MaxPasswordLength);
    box->setAlignment(Qt::AlignRight);
    box->setKeyboardTracking(false);
    return box;
}

} // namespace

TPassGenForm::TPassGenForm(const QString &userName, QWidget *owner)
    : kit::TWinMagnetForm(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                                     Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      FUserName(userName)
{
    setObjectName(QStringLiteral("PassGenForm"));
    setWindowTitle(QStringLiteral("Brimvane - Password Generator"));

    HelpButton = NewDialogButton(QStringLiteral("&Help"), "HelpButton", this);
    GenerateButton = NewDialogButton(QStringLiteral("&Generate"), "GenerateButton", this);
    GenerateButton->setDefault(true);
    CopyButton = NewDialogButton(QStringLiteral("&Copy to clipboard"), "CopyButton", this);
    CloseButton = NewDialogButton(QStringLiteral("C&lose"), "CloseButton", this);
    connect(HelpButton, &QPushButton::clicked, this,
            [] { platform::Help::ShowTopic(QLatin1String(HelpTopics::PasswordGenerator)); });
    connect(GenerateButton, &QPushButton::clicked, this, &TPassGenForm::GeneratePassword);
    connect(CopyButton, &QPushButton::clicked, this, &TPassGenForm::CopyToClipboard);
    connect(CloseButton, &QPushButton::clicked, this, &TPassGenForm::reject);

    auto *top = new QHBoxLayout;
    top->addWidget(BuildCaseGroup());
    top->addWidget(BuildClassGroup());
    QHBoxLayout *buttons = DialogButtonRow({HelpButton}, {GenerateButton, CopyButton, CloseButton});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 6);
    layout->setSpacing(3);
    layout->addLayout(top);
    layout->addWidget(BuildSizeGroup());
    layout->addWidget(BuildResultGroup());
    layout->addLayout(buttons);
    setFixedSize(ClientSize);

    // The order counts: the controls must exist by now, the defaults go in first because
    // LoadPassGenOptions starts from what the controls show, and the first password is made from
    // the final settings.
    SetOptions(TPassGenOptions());
    LoadPassGenOptions();
    GeneratePassword();
}

QWidget *TPassGenForm::BuildCaseGroup()
{
    auto *group = new QGroupBox(QStringLiteral(" Character Case "), this);
    RzRadioButton1 = Named(new kit::TnoltRadioButton(QStringLiteral("Only UPPERCASE characters")), "RzRadioButton1");
    RzRadioButton2 = Named(new kit::TnoltRadioButton(QStringLiteral("Only lowercase characters")), "RzRadioButton2");
    RzRadioButton3 = Named(new kit::TnoltRadioButton(QStringLiteral("Mix of Upper and Lower case")), "RzRadioButton3");
    auto *layout = GroupLayout<QVBoxLayout>(group);
    for (QRadioButton *button : {RzRadioButton1, RzRadioButton2, RzRadioButton3}) {
        layout->addWidget(button);
        // Connected to clicked, which setChecked does not emit, so SetOptions can set the buttons
        // without producing a password for each one. The check boxes below rely on the same thing.
        connect(button, &QRadioButton::clicked, this, &TPassGenForm::GeneratePassword);
    }
    layout->addStretch();
    return group;
}

QWidget *TPassGenForm::BuildClassGroup()
{
    auto *group = new QGroupBox(QStringLiteral(" Characters to include "), this);
    RzCheckBox1 = Named(new QCheckBox(QStringLiteral("Alphabetical ( A to Z )")), "RzCheckBox1");
    RzCheckBox2 = Named(new QCheckBox(QStringLiteral("Numbers ( 0 to 9 )")), "RzCheckBox2");
    // The doubled ampersand shows as a single one; alone it would mark a shortcut letter.
    RzCheckBox4 = Named(new QCheckBox(QStringLiteral("Symbols ( &&@$ )")), "RzCheckBox4");
    RzCheckBox3 = Named(new QCheckBox(QStringLiteral("Spaces")), "RzCheckBox3");
    auto *layout = GroupLayout<QVBoxLayout>(group);
    for (QCheckBox *box : {RzCheckBox1, RzCheckBox2, RzCheckBox4, RzCheckBox3}) {
        layout->addWidget(box);
        connect(box, &QCheckBox::clicked, this, &TPassGenForm::GeneratePassword);
    }
    layout->addStretch();
    return group;
}

QWidget *TPassGenForm::BuildSizeGroup()
{
    auto *group = new QGroupBox(QStringLiteral(" Size of password "), this);
    RzMultiEdit1 = LengthBox("RzMultiEdit1");
    RzMultiEdit2 = LengthBox("RzMultiEdit2");
    connect(RzMultiEdit1, &QSpinBox::valueChanged, this, &TPassGenForm::MinLengthChanged);
    connect(RzMultiEdit2, &QSpinBox::valueChanged, this, &TPassGenForm::MaxLengthChanged);
    auto *layout = GroupLayout<QGridLayout>(group);
    int row = 0;
    // One pass per row: the label and its box share a row number, which goes up only after the box
    // is placed.
    for (const auto &[caption, box] : {std::pair{"Minimum character length of password ( 1 to 1024 )", RzMultiEdit1},
                                       std::pair{"Maximum character length of password ( 1 to 1024 )", RzMultiEdit2}}) {
        auto *label = new QLabel(QLatin1String(caption));
        layout->addWidget(label, row, 0);
        layout->addWidget(box, row++, 1);
        NameByLabel(label, box);
    }
    // The captions take the spare width, so the boxes stay narrow at the right.
    layout->setColumnStretch(0, 1);
    return group;
}

QWidget *TPassGenForm::BuildResultGroup()
{
    auto *group = new QGroupBox(QStringLiteral(" The Generated Password "), this);
    RzMultiEdit3 = Named(new kit::TnoltEdit, "RzMultiEdit3");
    // Fixed pitch, so that characters that look alike stay apart.
    RzMultiEdit3->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    RzMultiEdit3->setAccessibleName(kit::KitCaptionText(group->title()));
    auto *note = new QLabel(QStringLiteral("Click on the Generate button below to produce each password. Click on "
                                           "Copy To Clipboard button to copy this produced password to the clipboard "
                                           "so you can paste it to where desired."));
    note->setWordWrap(true);
    auto *layout = GroupLayout<QVBoxLayout>(group);
    layout->addWidget(RzMultiEdit3);
    layout->addWidget(note);
    return group;
}

TPassGenOptions TPassGenForm::Options() const
{
    TPassGenOptions options;
    // Lower is the fallback, so the second button is not asked: it is the answer whenever neither
    // of the others is checked.
    options.Case = RzRadioButton1->isChecked()   ? TPassGenCase::Upper
                   : RzRadioButton3->isChecked() ? TPassGenCase::Mix
                                                 : TPassGenCase::Lower;
    options.IncludeAlpha = RzCheckBox1->isChecked();
    options.IncludeNum = RzCheckBox2->isChecked();
    options.IncludeSymbols = RzCheckBox4->isChecked();
    options.IncludeSpaces = RzCheckBox3->isChecked();
    options.MinLength = RzMultiEdit1->value();
    options.MaxLength = RzMultiEdit2->value();
    return options;
}

void TPassGenForm::SetOptions(const TPassGenOptions &options)
{
    // With the guard on, the setValue calls below neither shift the other box nor generate. The
    // former value is put back at the end rather than false, so a caller that already holds the
    // guard keeps it.
    const bool changing = std::exchange(FChangingLengths, true);
    switch (options.Case) {
    case TPassGenCase::Upper:
        RzRadioButton1->setChecked(true);
        break;
    case TPassGenCase::Lower:
        RzRadioButton2->setChecked(true);
        break;
    case TPassGenCase::Mix:
        RzRadioButton3->setChecked(true);
        break;
    }
    RzCheckBox1->setChecked(options.IncludeAlpha);
    RzCheckBox2->setChecked(options.IncludeNum);
    RzCheckBox4->setChecked(options.IncludeSymbols);
    RzCheckBox3->setChecked(options.IncludeSpaces);
    // The pair goes in as given, apart from the boxes' own limits of 0 and 1024. A minimum of 10
    // with a maximum of 5 stays like that until CommitLengths raises the maximum to 10.
    RzMultiEdit1->setValue(options.MinLength);
    RzMultiEdit2->setValue(options.MaxLength);
    FChangingLengths = changing;
}

void TPassGenForm::GeneratePassword()
{
    // Has to come before Options, which reads the boxes' values and not their typed text.
    CommitLengths();
    // The bv:: is needed, as the plain name would find this method instead of the free function.
    RzMultiEdit3->setText(bv::GeneratePassword(Options()));
}

void TPassGenForm::CommitLengths()
{
    // Generate taken by its shortcut leaves the focus in a length box whose typed text is not
    // yet its value; the box being typed in wins when the two disagree.
    const bool changing = std::exchange(FChangingLengths, true);
    // interpretText can emit valueChanged, whose handlers would call GeneratePassword and so come
    // back here; the guard set above makes them return at once.
    RzMultiEdit1->interpretText();
    RzMultiEdit2->interpretText();
    // With 12 as the minimum and 8 just typed as the maximum, the focus is in the second box and
    // the minimum drops to 8. With 20 typed as the minimum over a maximum of 12, the maximum rises
    // to 20.
    if (RzMultiEdit1->value() > RzMultiEdit2->value()) {
        if (RzMultiEdit2->hasFocus())
            RzMultiEdit1->setValue(RzMultiEdit2->value());
        else
            RzMultiEdit2->setValue(RzMultiEdit1->value());
    }
    FChangingLengths = changing;
}

void TPassGenForm::CopyToClipboard()
{
    QGuiApplication::clipboard()->setText(RzMultiEdit3->text());
}

void TPassGenForm::MinLengthChanged(int value)
{
    if (FChangingLengths)
        return;
    // Raising the other box emits its own valueChanged; the guard keeps MaxLengthChanged out, so
    // one change gives one password. From 8 and 12, a new minimum of 20 leads to 20 and 20.
    FChangingLengths = true;
    if (RzMultiEdit2->value() < value)
        RzMultiEdit2->setValue(value);
    // Plain false is enough here, because the method got past the check above only with the guard
    // off.
    FChangingLengths = false;
    GeneratePassword();
}

void TPassGenForm::MaxLengthChanged(int value)
{
    if (FChangingLengths)
        return;
    FChangingLengths = true;
    // The mirror case: from 8 and 12, a new maximum of 5 pulls the minimum down to 5 as well.
    if (value < RzMultiEdit1->value())
        RzMultiEdit1->setValue(value);
    FChangingLengths = false;
    GeneratePassword();
}

QString TPassGenForm::SettingsKey() const
{
    // An empty result means there is no place for settings, and both loading and saving then do
    // nothing.
    return UserDialogKey(FUserName, QStringLiteral("PassGen"));
}

void TPassGenForm::LoadPassGenOptions()
{
    const QString key = SettingsKey();
    if (key.isEmpty())
        return;
    const platform::Registry &registry = platform::AppRegistry();
    // Starts from the controls' present options, so an entry the reading leaves alone keeps its
    // value.
    TPassGenOptions options = Options();
    ReadPassGenOptions(registry, key, options);
    SetOptions(options);
    ApplyFormPlacement(this, ReadFormPlacement(registry, key));
}

void TPassGenForm::SavePassGenOptions()
{
    const QString key = SettingsKey();
    if (key.isEmpty())
        return;
    platform::Registry &registry = platform::AppRegistry();
    // The placement and the options go under the same key, the one LoadPassGenOptions reads both
    // from.
    WriteFormPlacement(registry, key, CaptureFormPlacement(this, false));
    WritePassGenOptions(registry, key, Options());
}

// Close, Escape and the title bar's close button all end in QDialog's done, so saving here covers
// each way out. It comes before the base call, which hides the form, so the placement is taken
// while the window is still up.
void TPassGenForm::done(int result)
{
    SavePassGenOptions();
    kit::TWinMagnetForm::done(result);
}

void ShowPassGenForm(QWidget *owner, const QString &userName)
{
    // The form lives on the stack and exec blocks until it is closed, by which time the settings
    // have been saved.
    TPassGenForm form(userName, owner);
    form.exec();
}

} // namespace bv
