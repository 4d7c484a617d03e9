#include "app/core/date_text.h"
#include "app/core/file_bytes.h"
#include "app/core/item_field.h"
#include "app/core/item_type_table.h"
#include "app/core/tick_clock.h"
#include "app/ui/file_tool_form.h"
#include "app/ui/item_form.h"
#include "app/ui/item_list_controller.h"
#include "app/ui/main_window.h"
#include "app/ui/navigator.h"
#include "app/ui/sel_disk_folder_form.h"
#include "app/ui/theme_color.h"
#include "app/ui/theme_color_menu.h"
#include "app/ui/toolbar_button_list.h"
#include "app/ui/toolbar_edit_form.h"
#include "app_fixture.h"
#include "dialog_test_env.h"
#include "kit/mm_button.h"
#include "main_window_driver.h"
#include "platform/print_dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QToolBar>

#include <memory>
#include <vector>

using namespace bv;
using namespace bvtest;

namespace {

// What a person typed into the item editor for one item.
struct TEnteredItem
{
    const TItemTypeInfo *Type = nullptr;
    QString Description;
    QString Notes;
    QStringList Texts; // one per control of the type's page, in page order
    bool Hot = false;
};

// The text typed into a control: a date for date edits, two lines for memos.
QString TypedText(const TEditorControl &control, int index, const QString &description)
{
    if (control.Kind == TEditorControlKind::DateEdit)
        return DateToText(EncodeDate(control.Field == TItemField::DateAdded ? 2024 : 2031, 2 + index % 10, 3 + index));
    const QString text = QLatin1String(control.Caption) + QStringLiteral(" of ") + description;
    return control.Kind == TEditorControlKind::Memo ? text + QStringLiteral("\nsecond line") : text;
}

// The 8-bit text a typed text is stored as: line breaks become CR LF.
QByteArray Stored(const QString &typed)
{
    return typed.toLatin1().replace("\n", "\r\n");
}

// Checks every field of a stored item against what was typed for it.
void ExpectItemAsEntered(const TItem &item, const TEnteredItem &entered)
{
    SCOPED_TRACE(entered.Description.toStdString());
    EXPECT_EQ(item.Data.ItemType, entered.Type->Type);
    EXPECT_EQ(item.Data.Description.text(), entered.Description);
    EXPECT_EQ(QString::fromLatin1(item.Notes), QString::fromLatin1(Stored(entered.Notes)));
    EXPECT_EQ(item.Data.HotMark, entered.Hot ? 1 : 0);
    for (qsizetype i = 0; i < entered.Texts.size(); ++i) {
        const TEditorControl &control = entered.Type->EditorControls[size_t(i)];
        if (control.Kind == TEditorControlKind::DateEdit)
            EXPECT_EQ(DateToText(FieldDate(item, control.Field)), entered.Texts[i]) << control.Caption;
        else
            EXPECT_EQ(QString::fromLatin1(FieldText(item, control.Field)),
                      QString::fromLatin1(Stored(entered.Texts[i])))
                << control.Caption;
    }
}

class EndToEndTest : public AppFixture
{
protected:
    // Dates are typed and shown in one fixed short date format.
    EndToEndTest() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    ~EndToEndTest() override { QLocale::setDefault(FLocale); }

    // A new program start: the main window before its login window.
    void NewMain()
    {
        FMain = std::make_unique<TMain>(FClock);
        FMain->OnShowTips = nullptr;
    }

    // A new program start; the script plays the person at the login window.
    void Start(ModalScript &script)
    {
        NewMain();
        ASSERT_TRUE(FMain->FormShow());
        ASSERT_TRUE(script.Done());
        ASSERT_TRUE(script.Errors().isEmpty()) << script.Errors().join(QLatin1Char(',')).toStdString();
    }
    void StartAs(const QString &name, const QString &password)
    {
        ModalScript script;
        script.Then([&](QWidget *login) { LogIn(login, name, password); });
        Start(script);
    }

    // Runs a file tool from its command: queues source, sends the result to destination with
    // the password and waits for the run to end.
    void RunFileTool(const char *command, const QString &source, const QString &destination, const QString &password)
    {
        ModalScript script;
        script.Then([&](QWidget *window) {
            auto *form = qobject_cast<TFileToolForm *>(window);
            ASSERT_NE(form, nullptr);
            FDialogs->AnswerOpenFiles({source});
            form->TeButton1->click();
            form->TeEditButton1Click(); // the folder picker: the next step
            EXPECT_EQ(form->TeEditButton1->text(), destination);
            form->ValueEdit->setText(password);
            if (form->Edit1)
                form->Edit1->setText(password);
            ASSERT_TRUE(form->OkButton->isEnabled());
            form->OkButton->click();
            EXPECT_TRUE(WaitUntil([form] { return !form->Running(); }));
            form->CancelButton->click();
        });
        script.Then([&](QWidget *window) {
            auto *picker = qobject_cast<TSelDiskFolderForm *>(window);
            ASSERT_NE(picker, nullptr);
            picker->VirtualExplorerCombobox1->setEditText(destination);
            Q_EMIT picker->VirtualExplorerCombobox1->lineEdit()->returnPressed();
            picker->Button1->click();
        });
        Run(command, script);
    }

    QAction *Do(const char *name) { return Action(*FMain, name); }
    // The entry of a menu (or of its sub menus) that stands for value.
    QAction *MenuEntry(const char *menu, int value)
    {
        for (QAction *entry : FMain->findChild<QMenu *>(QLatin1String(menu))->findChildren<QAction *>())
            if (!entry->menu() && entry->data() == QVariant(value))
                return entry;
        ADD_FAILURE() << menu << " has no entry " << value;
        return nullptr;
    }
    // The stored members of every folder, in tree order; the level is left out, as the file
    // writer works it out from the tree.
    QStringList FolderRecords()
    {
        QStringList records;
        for (TFolderNode *folder : FMain->Vault().Tree().PreOrder())
            records << QStringLiteral("%1 id %2 items %3 flag %4 icon %5 colour %6")
                           .arg(folder->Data.Name.text())
                           .arg(folder->Data.FolderId)
                           .arg(folder->Data.ItemCount)
                           .arg(folder->Data.FlagMarker)
                           .arg(folder->Data.FolderIcon)
                           .arg(folder->Data.TextColor);
        return records;
    }
    TFolderNode *Folder(const QString &name) { return FolderNamed(*FMain, name); }
    void Focus(const QString &folder) { FMain->Navigator().FocusFolder(Folder(folder)); }

    // Adds an item of the type on the editor's page to the focused folder, filling every control
    // of the page and the notes.
    TEnteredItem AddItem(int page, const QString &description)
    {
        TEnteredItem entered;
        entered.Type = &ItemTypes()[size_t(page)];
        entered.Description = description;
        entered.Notes = QStringLiteral("Notes on ") + description + QStringLiteral("\nand a second line");
        int index = 0;
        for (const TEditorControl &control : entered.Type->EditorControls)
            entered.Texts << TypedText(control, index++, description);

        ModalScript script;
        script.Then([&](QWidget *form) {
            EXPECT_EQ(form->windowTitle(), QStringLiteral("Brimvane - Add New Item"));
            Find<kit::TMMButton>(form, QByteArray("mb" + QByteArray::number(page + 1)).constData())->Click();
            Find<QLineEdit>(form, "RzMultiEdit1")->setText(description);
            Find<QPlainTextEdit>(form, "RzMemo1")->setPlainText(entered.Notes);
            for (qsizetype i = 0; i < entered.Texts.size(); ++i) {
                const TEditorControl &control = entered.Type->EditorControls[size_t(i)];
                QWidget *widget = form->findChild<QWidget *>(QLatin1String(control.ControlName));
                if (auto *edit = qobject_cast<QLineEdit *>(widget))
                    edit->setText(entered.Texts[i]);
                else if (auto *memo = qobject_cast<QPlainTextEdit *>(widget))
                    memo->setPlainText(entered.Texts[i]);
                else
                    ADD_FAILURE() << "no control " << control.ControlName;
            }
            Find<QPushButton>(form, "TeButton2")->click();
        });
        Do("New1")->trigger();
        EXPECT_TRUE(script.Done()) << description.toStdString();
        EXPECT_TRUE(script.Errors().isEmpty()) << script.Errors().join(QLatin1Char(',')).toStdString();
        return entered;
    }

    // The change-password dialog, answered with the old (when there is one) and new password.
    static void ChangePassword(QWidget *form, const QString &old, const QString &password)
    {
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Brimvane - Change File Password"));
        EXPECT_EQ(Find<QLineEdit>(form, "Edit2")->isEnabled(), !old.isEmpty());
        Find<QLineEdit>(form, "Edit2")->setText(old);
        Find<QLineEdit>(form, "ValueEdit")->setText(password);
        Find<QLineEdit>(form, "Edit1")->setText(password);
        Find<QPushButton>(form, "OkButton")->click();
    }

    static void TypeFilePassword(QWidget *prompt, const QString &password)
    {
        EXPECT_EQ(prompt->windowTitle(), QStringLiteral("Brimvane - Enter File Password"));
        Find<QLineEdit>(prompt, "ValueEdit")->setText(password);
        Find<QPushButton>(prompt, "OkButton")->click();
    }

    // Runs a command that opens modal windows, answered by the script's steps in order.
    void Run(const char *command, ModalScript &script)
    {
        Do(command)->trigger();
        EXPECT_TRUE(script.Done()) << command;
        EXPECT_TRUE(script.Errors().isEmpty())
            << command << ": " << script.Errors().join(QLatin1Char(',')).toStdString();
    }

    TManualTickClock FClock{1'000'000};
    std::unique_ptr<TMain> FMain;

private:
    QLocale FLocale;
};

TEST_F(EndToEndTest, APersonBuildsAVaultSwitchesUsersAndFindsItAgain)
{
    // First start: nobody is known yet. The login window's "New User" creates alice.
    ASSERT_TRUE(LoadUsers(UsersFilePath()).Users.Count() == 0);
    {
        ModalScript script;
        NewUserAndLogIn(script, QStringLiteral("alice"), QStringLiteral("alice-pw"));
        Start(script);
    }
    ASSERT_EQ(FMain->Session().FUserName, QStringLiteral("alice"));
    EXPECT_EQ(LoadUsers(UsersFilePath()).Users.Count(), 1);
    EXPECT_EQ(FMain->windowTitle(), QStringLiteral("Nolt - Brimvane / alice / untitled.bvf"));

    // Nested folders: Folder 1 > Money > Cards, and Folder 1 > Web.
    TFolderNode *folder1 = Folder(QStringLiteral("Folder 1"));
    ASSERT_NE(folder1, nullptr);
    TFolderNode *money = AddSubFolder(*FMain, QStringLiteral("Money"));
    TFolderNode *cards = AddSubFolder(*FMain, QStringLiteral("Cards"));
    ASSERT_NE(money, nullptr);
    ASSERT_NE(cards, nullptr);
    FMain->Navigator().FocusFolder(folder1);
    TFolderNode *web = AddSubFolder(*FMain, QStringLiteral("Web"));
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(money->Parent(), folder1);
    EXPECT_EQ(cards->Parent(), money);
    EXPECT_EQ(web->Parent(), folder1);

    // Items of several types, each with notes and dates, through the item editor.
    const int general = 0, banking = 1, creditCard = 3, software = 5, website = 6;
    Focus(QStringLiteral("Money"));
    std::vector<TEnteredItem> moneyItems{AddItem(banking, QStringLiteral("Savings account"))};
    Focus(QStringLiteral("Cards"));
    std::vector<TEnteredItem> cardItems{AddItem(creditCard, QStringLiteral("Travel card"))};
    // The hidden "Mark as Hot or Important" command marks the selected item.
    FMain->ItemList().MarkSelected(true);
    cardItems[0].Hot = true;
    Focus(QStringLiteral("Web"));
    std::vector<TEnteredItem> webItems{AddItem(website, QStringLiteral("Mail site")),
                                       AddItem(general, QStringLiteral("Home router")),
                                       AddItem(software, QStringLiteral("Editor licence"))};
    EXPECT_EQ(ItemDescriptions(*FMain), (QStringList{QStringLiteral("Mail site"), QStringLiteral("Home router"),
                                                     QStringLiteral("Editor licence")}));
    EXPECT_TRUE(FMain->Session().FModified);

    // A marker flag and a text colour on the Money folder.
    Focus(QStringLiteral("Money"));
    QAction *flag3 = MenuEntry("TBItem27", 3);
    ASSERT_NE(flag3, nullptr);
    flag3->trigger();
    QAction *icon42 = MenuEntry("TBItem152", 42); // behind two "more..." sub menus
    ASSERT_NE(icon42, nullptr);
    icon42->trigger();
    const TColor red = 0x0000FF;
    FDialogs->AnswerColor(red);
    Do("TBItem40")->trigger();
    EXPECT_EQ(money->Data.FlagMarker, 3);
    EXPECT_EQ(money->Data.FolderIcon, 42);
    EXPECT_EQ(money->Data.TextColor, red);
    EXPECT_EQ(FDialogs->PendingAnswers(), 0);

    // Search from the top finds an item in a nested folder.
    FMain->Navigator().FocusFolder(FMain->Vault().Tree().Home());
    FMain->SearchBox()->SetText(QStringLiteral("ROUTER"));
    Do("MMButton16")->trigger();
    EXPECT_EQ(FMain->Vault().FocusedFolder(), web);
    ASSERT_NE(FMain->ItemList().FocusedItem(), nullptr);
    EXPECT_EQ(FMain->ItemList().FocusedItem()->Data.Description.text(), QStringLiteral("Home router"));

    // Reorder: the focused "Home router" moves up, then "Editor licence" moves up past it.
    Do("MoveUpButton")->trigger();
    EXPECT_EQ(ItemDescriptions(*FMain), (QStringList{QStringLiteral("Home router"), QStringLiteral("Mail site"),
                                                     QStringLiteral("Editor licence")}));
    FMain->ItemList().FocusRow(2);
    Do("MoveUpButton")->trigger();
    Do("MoveUpButton")->trigger();
    Do("MoveDownButton")->trigger();
    const QStringList webOrder{QStringLiteral("Home router"), QStringLiteral("Editor licence"),
                               QStringLiteral("Mail site")};
    EXPECT_EQ(ItemDescriptions(*FMain), webOrder);

    // Copy Money (with Cards below it) and paste it into Web.
    Focus(QStringLiteral("Money"));
    FMessages.Answer(platform::mrYes); // with its sub folders
    Do("PopupFolderCopy")->trigger();
    FMain->Navigator().FocusFolder(web);
    Do("PopupFolderPaste")->trigger();
    TFolderNode *pasted = FMain->Vault().FocusedFolder();
    ASSERT_NE(pasted, money);
    EXPECT_EQ(pasted->Data.Name.text(), QStringLiteral("Money"));
    EXPECT_EQ(pasted->Parent(), web);
    EXPECT_NE(pasted->Data.FolderId, money->Data.FolderId);
    ASSERT_EQ(pasted->ChildCount(), 1);
    EXPECT_EQ(pasted->Child(0)->Data.Name.text(), QStringLiteral("Cards"));
    EXPECT_EQ(FMessages.PendingAnswers(), 0u);

    // Save as a new file: the first password is asked for first.
    const QString fileName = Data(QStringLiteral("alice/vault.bvf"));
    FDialogs->AnswerSaveFile(fileName);
    {
        ModalScript script;
        script.Then([](QWidget *form) { ChangePassword(form, {}, QStringLiteral("first-pw")); });
        Run("TBItem74", script);
    }
    ASSERT_TRUE(QFileInfo::exists(fileName));
    EXPECT_FALSE(FMain->Session().FModified);
    EXPECT_EQ(FMain->windowTitle(), QStringLiteral("Nolt - Brimvane / alice / vault.bvf"));

    // Change the file password: a wrong old one is refused, the right one accepted; then save.
    {
        ModalScript script;
        script.Then([](QWidget *form) {
            ChangePassword(form, QStringLiteral("wrong"), QStringLiteral("second-pw"));
            EXPECT_TRUE(form->isVisible());
            ChangePassword(form, QStringLiteral("first-pw"), QStringLiteral("second-pw"));
        });
        Run("TBItem70", script);
    }
    EXPECT_EQ(FMessages.Shown().back().Text,
              QStringLiteral("You must enter the correct existing password before the new password can be applied."));
    EXPECT_TRUE(FMain->Session().FModified);
    Do("SaveFileButton")->trigger();
    EXPECT_FALSE(FMain->Session().FModified);
    const QStringList savedFolders = FolderRecords();

    // Log off; bob is created at the login window and logs in to a vault of his own.
    {
        ModalScript script;
        NewUserAndLogIn(script, QStringLiteral("bob"), QStringLiteral("bob-pw"));
        Run("LogOffButton", script);
    }
    ASSERT_EQ(FMain->Session().FUserName, QStringLiteral("bob"));
    EXPECT_EQ(FMain->windowTitle(), QStringLiteral("Nolt - Brimvane / bob / untitled.bvf"));
    EXPECT_EQ(Folder(QStringLiteral("Money")), nullptr);
    AddSubFolder(*FMain, QStringLiteral("Bob's folder"));

    // Back to alice, leaving bob's change unsaved. Her last file asks for its password: the old
    // one no longer opens it, and the prompt comes again until she cancels it; "Open File" with
    // the new one does.
    const size_t shownBefore = FMessages.Shown().size();
    FMessages.Answer(platform::mrNo);
    {
        ModalScript script;
        script.Then([](QWidget *login) { LogIn(login, QStringLiteral("alice"), QStringLiteral("alice-pw")); })
            .Then([](QWidget *prompt) { TypeFilePassword(prompt, QStringLiteral("first-pw")); })
            .Then([](QWidget *prompt) { Find<QPushButton>(prompt, "CancelButton")->click(); });
        Run("LogOffButton", script);
    }
    ASSERT_EQ(FMessages.Shown().size(), shownBefore + 2) << "bob's save question and the refused password";
    EXPECT_EQ(FMessages.Shown().back().Text, QStringLiteral("The password you entered was incorrect."));
    EXPECT_EQ(FMain->windowTitle(), QStringLiteral("Nolt - Brimvane / alice / untitled.bvf"));
    EXPECT_EQ(Folder(QStringLiteral("Money")), nullptr);
    FDialogs->AnswerOpenFile(fileName);
    {
        ModalScript script;
        script.Then([](QWidget *prompt) { TypeFilePassword(prompt, QStringLiteral("second-pw")); });
        Run("OpenFileButton", script);
    }
    EXPECT_EQ(FMessages.Shown().size(), shownBefore + 2);
    ASSERT_EQ(FMain->Session().FUserName, QStringLiteral("alice"));
    EXPECT_EQ(FMain->Session().FFileName, fileName);
    EXPECT_FALSE(FMain->Session().FModified);
    EXPECT_EQ(Folder(QStringLiteral("Bob's folder")), nullptr);

    // Every folder and item as entered.
    QStringList tree;
    for (TFolderNode *folder : FMain->Vault().Tree().PreOrder())
        tree << QString(folder->Data.Level * 2, QLatin1Char(' ')) + folder->Data.Name.text();
    EXPECT_EQ(tree, (QStringList{QStringLiteral("Brimvane"), QStringLiteral("  Folder 1"), QStringLiteral("    Money"),
                                 QStringLiteral("      Cards"), QStringLiteral("    Web"),
                                 QStringLiteral("      Money"), QStringLiteral("        Cards")}));
    EXPECT_EQ(FolderRecords(), savedFolders);
    for (TFolderNode *reopened : {Folder(QStringLiteral("Money")), Folder(QStringLiteral("Web"))->Child(0)}) {
        EXPECT_EQ(reopened->Data.FlagMarker, 3);
        EXPECT_EQ(reopened->Data.FolderIcon, 42);
        EXPECT_EQ(reopened->Data.TextColor, red);
    }
    const auto expectFolderItems = [this](TFolderNode *folder, const std::vector<TEnteredItem> &entered) {
        FMain->Navigator().FocusFolder(folder);
        SCOPED_TRACE(folder->Data.Name.text().toStdString());
        EXPECT_EQ(folder->Data.ItemCount, int(entered.size()));
        const TItemList &items = FMain->Vault().Items();
        ASSERT_EQ(items.size(), entered.size());
        for (size_t i = 0; i < items.size(); ++i)
            ExpectItemAsEntered(items[i], entered[i]);
    };
    expectFolderItems(Folder(QStringLiteral("Money")), moneyItems);
    expectFolderItems(Folder(QStringLiteral("Cards")), cardItems);
    TFolderNode *webAgain = Folder(QStringLiteral("Web"));
    expectFolderItems(webAgain, {webItems[1], webItems[2], webItems[0]});
    expectFolderItems(webAgain->Child(0), moneyItems);
    expectFolderItems(webAgain->Child(0)->Child(0), cardItems);
    EXPECT_EQ(ItemDescriptions(*FMain), QStringList{QStringLiteral("Travel card")});
}

TEST_F(EndToEndTest, FileToolsPrintoutThemeAndToolbarLayout)
{
    AddUser(QStringLiteral("carol"), QStringLiteral("carol-pw"));
    StartAs(QStringLiteral("carol"), QStringLiteral("carol-pw"));
    ASSERT_EQ(FMain->Session().FUserName, QStringLiteral("carol"));

    // Encrypt a file with the file tool and decrypt it into another folder.
    const QString plain = Data(QStringLiteral("letter.txt"));
    const QByteArray letter = QByteArray("Dear diary,\r\nnothing happened today.\r\n").repeated(50);
    {
        QFile file(plain);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(letter);
    }
    const QString secured = Data(QStringLiteral("secured")), back = Data(QStringLiteral("back"));
    ASSERT_TRUE(QDir().mkpath(secured) && QDir().mkpath(back));
    RunFileTool("TBXItem10", plain, secured, QStringLiteral("tool-pw"));
    const QString bsf = secured + QStringLiteral("/letter.txt.BSF");
    ASSERT_TRUE(QFileInfo::exists(bsf));
    EXPECT_FALSE(ReadFile(bsf).contains("nothing happened"));
    RunFileTool("TBXItem11", bsf, back, QStringLiteral("tool-pw"));
    EXPECT_EQ(ReadFile(back + QStringLiteral("/letter.txt")), letter);

    // Print the listed items of a folder to a PDF file.
    const std::vector<TEnteredItem> entered{AddItem(0, QStringLiteral("Printed general")),
                                            AddItem(4, QStringLiteral("Printed office"))};
    platform::ScopedService<platform::PrintDialogs, platform::ScriptedPrintDialogs> print{
        platform::SetAppPrintDialogs, std::make_unique<platform::ScriptedPrintDialogs>()};
    print->PdfFile = Data(QStringLiteral("listing.pdf"));
    Do("Selectall3")->trigger();
    Do("TBItem45All")->trigger();
    EXPECT_EQ(print->PrintCalls, 1);
    ASSERT_TRUE(ReadFile(print->PdfFile).startsWith("%PDF"));
    const QString pdfToText = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (!pdfToText.isEmpty()) {
        QProcess convert;
        convert.start(pdfToText, {print->PdfFile, QStringLiteral("-")});
        ASSERT_TRUE(convert.waitForFinished(10000));
        const QString text = QString::fromUtf8(convert.readAllStandardOutput());
        for (const TEnteredItem &item : entered)
            EXPECT_TRUE(text.contains(item.Description)) << text.toStdString();
    }

    // A theme colour of her own and a main toolbar without "Settings", icons only.
    const TColor sand = RGBColor(230, 214, 170);
    auto *themeMenu = qobject_cast<TThemeColorMenu *>(Do("ThemeButton")->menu());
    ASSERT_NE(themeMenu, nullptr);
    FDialogs->AnswerColor(sand);
    themeMenu->OtherColorItem()->trigger();
    EXPECT_EQ(ThemeColor(), sand);
    {
        ModalScript script;
        script.Then([](QWidget *window) {
            auto *form = qobject_cast<TToolbarEditForm *>(window);
            ASSERT_NE(form, nullptr);
            auto *selected = Find<TToolbarButtonList>(form, "lstSelected");
            const auto settings = selected->findItems(QStringLiteral("Settings"), Qt::MatchExactly);
            ASSERT_EQ(settings.size(), 1);
            selected->SelectEntry(settings.first());
            form->btnRemoveClick();
            Find<QAbstractButton>(form, "RadioButton2")->click(); // icons only
            form->btnOKClick();
        });
        Run("TBXItem14", script);
    }
    const auto shownCaptions = [this] {
        QStringList captions;
        for (QAction *action : FMain->findChild<QToolBar *>(QStringLiteral("TBToolbar3"))->actions())
            if (action->isVisible() && !action->isSeparator())
                captions << action->text();
        return captions;
    };
    const QStringList customised = shownCaptions();
    EXPECT_FALSE(customised.contains(QStringLiteral("Settings")));
    EXPECT_TRUE(customised.contains(QStringLiteral("Log Off")));
    FMessages.Answer(platform::mrNo); // the items need not be saved
    ASSERT_TRUE(FMain->close());

    // The next start, with the palette back at its start-up state as in a new process.
    FMain.reset();
    kit::KitResetPalette();
    ASSERT_NE(ThemeColor(), sand);
    StartAs(QStringLiteral("carol"), QStringLiteral("carol-pw"));
    EXPECT_EQ(ThemeColor(), sand);
    EXPECT_EQ(kit::KitColor(kit::kcBtnFace), sand);
    EXPECT_EQ(shownCaptions(), customised);
    EXPECT_EQ(FMain->findChild<QToolBar *>(QStringLiteral("TBToolbar3"))->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_TRUE(FDialogs->Errors().isEmpty()) << FDialogs->Errors().join(QLatin1Char(',')).toStdString();
}

} // namespace
