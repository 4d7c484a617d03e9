#include "app/ui/item_form.h"

#include "app/core/date_text.h"
#include "app/core/help_topics.h"
#include "app/core/item_list_samples.h"
#include "app/core/item_stream.h"
#include "app/core/message_boxes.h"
#include "app/core/settings_keys.h"
#include "app/core/theme_color_store.h"
#include "keyboard_walk.h"
#include "kit/color_math.h"
#include "kit/dc_calendar.h"
#include "kit/kit_form_colors.h"
#include "kit/kit_palette.h"
#include "kit/mm_button.h"
#include "layout_check.h"
#include "platform/recording_help.h"
#include "platform/recording_launcher.h"
#include "platform/registry.h"
#include "platform/service_slot.h"
#include "platform/sys_color.h"
#include "support/double_density.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

#include "support/qt_string_print.h"

#include <functional>

#include <gtest/gtest.h>

using namespace bv;
using platform::Registry;
using platform::ScopedService;

namespace {

template <class T> T *Find(QWidget *form, const QString &name)
{
    T *child = form->findChild<T *>(name);
    EXPECT_NE(child, nullptr) << name.toStdString();
    return child;
}

QString ControlText(QWidget *form, const char *name)
{
    QWidget *control = Find<QWidget>(form, QLatin1String(name));
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit->text();
    return qobject_cast<QPlainTextEdit *>(control)->toPlainText();
}

void SetControlText(QWidget *form, const char *name, const QString &text)
{
    QWidget *control = Find<QWidget>(form, QLatin1String(name));
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        edit->setText(text);
    else
        qobject_cast<QPlainTextEdit *>(control)->setPlainText(text);
}

void Save(TItemForm *form)
{
    Find<QPushButton>(form, QStringLiteral("TeButton2"))->click();
}

// Runs the editor modally; act works on the open dialog. A dialog still open afterwards is
// cancelled, so that a failing test cannot hang.
bool RunEditor(TItem &item, bool adding, const std::function<void(TItemForm *)> &act, const QString &user = {})
{
    bool acted = false;
    QTimer::singleShot(0, [&] {
        auto *form = qobject_cast<TItemForm *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        acted = true;
        act(form);
        if (form->isVisible())
            form->reject();
    });
    const bool saved = RunItemEditor(nullptr, item, adding, user);
    EXPECT_TRUE(acted);
    return saved;
}

// The text a test types into a control of a page: a date for date edits, two lines for memos.
QString SampleText(const TEditorControl &control, int page)
{
    if (control.Kind == TEditorControlKind::DateEdit)
        return DateToText(EncodeDate(2020 + page, control.Field == TItemField::DateAdded ? 3 : 11, 9 + page));
    const QString text = QStringLiteral("%1 on page %2").arg(QLatin1String(control.Caption)).arg(page);
    return control.Kind == TEditorControlKind::Memo ? text + QStringLiteral("\nsecond line") : text;
}

struct ItemFormTest : ::testing::Test
{
    ItemFormTest() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    ~ItemFormTest() override { QLocale::setDefault(FLocale); }

    FixedClock clock{QDateTime(QDate(2024, 1, 5), QTime(9, 0))};
    ScopedClock installedClock{clock};
    platform::ScriptedMessageService messages;
    platform::ScopedMessageService installedMessages{messages};
    ScopedService<Registry, Registry> registry{platform::SetAppRegistry, Registry::InMemory()};

private:
    QLocale FLocale;
};

} // namespace

TEST_F(ItemFormTest, EveryTypeAddedAndEditedSurvivesSaveAndReopen)
{
    for (const TItemTypeInfo &type : ItemTypes()) {
        SCOPED_TRACE(type.Caption);
        TItem item;
        const bool added = RunEditor(item, true, [&](TItemForm *form) {
            EXPECT_EQ(form->windowTitle(), QStringLiteral("Brimvane - Add New Item"));
            EXPECT_EQ(form->PageIndex(), 0);
            form->mb1Click(Find<kit::TMMButton>(form, QStringLiteral("mb%1").arg(type.EditorPage + 1)));
            SetControlText(form, "RzMultiEdit1", QStringLiteral("A %1 item").arg(type.CaptionText()));
            SetControlText(form, "RzMemo1", QStringLiteral("Notes of the %1\nitem").arg(type.CaptionText()));
            for (const TEditorControl &control : type.EditorControls)
                SetControlText(form, control.ControlName, SampleText(control, type.EditorPage));
            Save(form);
        });
        ASSERT_TRUE(added);
        EXPECT_EQ(item.Data.ItemType, type.Type);

        // Through the item stream, as a save and a reopen store and read it.
        const TItemList reopened = UnpackItems(PackItems({item}));
        ASSERT_EQ(reopened.size(), 1u);
        TItem edited = reopened.front();
        const bool saved = RunEditor(edited, false, [&](TItemForm *form) {
            EXPECT_EQ(form->windowTitle(), QStringLiteral("Brimvane - Edit Item"));
            EXPECT_EQ(form->PageIndex(), type.EditorPage);
            EXPECT_TRUE(Find<kit::TMMButton>(form, QStringLiteral("mb%1").arg(type.EditorPage + 1))->Down());
            EXPECT_EQ(ControlText(form, "RzMultiEdit1"), QStringLiteral("A %1 item").arg(type.CaptionText()));
            EXPECT_EQ(ControlText(form, "RzMemo1"), QStringLiteral("Notes of the %1\nitem").arg(type.CaptionText()));
            for (const TEditorControl &control : type.EditorControls)
                EXPECT_EQ(ControlText(form, control.ControlName), SampleText(control, type.EditorPage))
                    << control.ControlName;
            Save(form);
        });
        ASSERT_TRUE(saved);
        EXPECT_EQ(RecordToBytes(edited.Data), RecordToBytes(reopened.front().Data))
            << "an unchanged save changes nothing";
        EXPECT_EQ(edited.Notes, QByteArray("Notes of the ") + type.Caption + "\r\nitem");
        EXPECT_EQ(edited.SecondText, reopened.front().SecondText);
        EXPECT_EQ(edited.Data.DateAdded, EncodeDate(2020 + type.EditorPage, 3, 9 + type.EditorPage));
    }
    EXPECT_TRUE(messages.Shown().empty());
}

TEST_F(ItemFormTest, SwitchingTheTypeKeepsTheFieldsOfTheOtherPage)
{
    TItem banking;
    banking.Data.ItemType = itBanking;
    banking.Data.Description.assign(QByteArray("Current account"));
    banking.Data.FieldA.assign(QByteArray("Checking"));
    banking.Data.FieldD.assign(QByteArray("Ms Teller"));
    banking.Data.FieldG.assign(QByteArray("www.bank.example"));
    banking.Data.FieldH.assign(QByteArray("help@bank.example"));
    banking.Data.DateAdded = EncodeDate(2021, 6, 1);
    banking.Data.HotMark = 1;
    const TItem before = banking;
    ASSERT_TRUE(RunEditor(banking, false, [](TItemForm *form) {
        EXPECT_EQ(form->PageIndex(), 1);
        // The general page shows the fields the two types share.
        Find<kit::TMMButton>(form, QStringLiteral("mb1"))->Click();
        EXPECT_EQ(form->PageIndex(), 0);
        EXPECT_EQ(ControlText(form, "RzMultiEdit2"), QStringLiteral("Checking"));
        EXPECT_EQ(ControlText(form, "RzMultiEdit5"), QStringLiteral("01/06/2021"));
        SetControlText(form, "RzMultiEdit3", QStringLiteral("secret"));
        Save(form);
    }));
    EXPECT_EQ(banking.Data.ItemType, itGeneral);
    EXPECT_EQ(banking.Data.FieldB.value(), "secret");
    for (auto member : {&TItemNodeData::FieldD, &TItemNodeData::FieldG, &TItemNodeData::FieldH})
        EXPECT_EQ((banking.Data.*member).value(), (before.Data.*member).value());
    EXPECT_EQ(banking.Data.FieldA.value(), "Checking");
    EXPECT_EQ(banking.Data.DateAdded, before.Data.DateAdded);
    EXPECT_EQ(banking.Data.HotMark, 1);
}

TEST_F(ItemFormTest, DatesTidyUpAndANewItemStartsWithToday)
{
    TItem item;
    ASSERT_TRUE(RunEditor(item, true, [](TItemForm *form) {
        for (int tag = 0; tag < 14; ++tag)
            EXPECT_EQ(form->DateEdit(tag)->text(), tag % 2 == 0 ? QStringLiteral("05/01/2024") : QString()) << tag;
        QLineEdit *expiry = form->DateEdit(1);
        const struct
        {
            const char *typed;
            const char *shown;
        } cases[] = {{"010326", "01/03/2026"}, {"1/3", "01/03/2024"}, {"31/2/2025", "31/2/2025"}, {"soon", "soon"}};
        for (const auto &c : cases) {
            expiry->setText(QLatin1String(c.typed));
            form->RzMultiEdit5Exit(expiry);
            EXPECT_EQ(expiry->text(), QLatin1String(c.shown)) << c.typed;
        }
        // Leaving the field by the keyboard tidies it too.
        expiry->setText(QStringLiteral("020326"));
        Q_EMIT expiry->editingFinished();
        EXPECT_EQ(expiry->text(), QStringLiteral("02/03/2026"));
        form->DateEdit(0)->clear();
        SetControlText(form, "RzMultiEdit1", QStringLiteral("Dated"));
        Save(form);
    }));
    EXPECT_EQ(item.Data.DateAdded, 0.0) << "a cleared date added is stored as no date";
    EXPECT_EQ(item.Data.ExpiryDate, EncodeDate(2026, 3, 2));
}

// A date that is no date is refused with a message naming the field; the editor stays open with the
// text as typed, and saves once the date is put right or cleared.
TEST_F(ItemFormTest, AnInvalidDateIsRefusedNamingTheField)
{
    for (const char *typed : {"99/99/9999", "31/2/2025", "soon", "30/12/1899", "01/01/1850"}) {
        SCOPED_TRACE(typed);
        const std::size_t before = messages.Shown().size();
        TItem item;
        item.Data.ExpiryDate = EncodeDate(2030, 6, 1);
        const bool saved = RunEditor(item, false, [&](TItemForm *form) {
            SetControlText(form, "RzMultiEdit1", QStringLiteral("Router"));
            QLineEdit *expiry = form->DateEdit(1);
            expiry->setFocus();
            expiry->setText(QLatin1String(typed));
            Q_EMIT expiry->editingFinished();
            EXPECT_EQ(expiry->text(), QLatin1String(typed));
            Save(form);
            EXPECT_TRUE(form->isVisible());
            ASSERT_EQ(messages.Shown().size(), before + 1);
            EXPECT_EQ(messages.Shown()[before].Kind, mkError);
            // Help opens the page about dates in items (the help pages' test shows it exists).
            EXPECT_EQ(messages.Shown()[before].HelpTopic, QLatin1String(HelpTopics::NotAValidDate));
            EXPECT_EQ(messages.Shown()[before].Text,
                      QStringLiteral("\"%1\" in \"Expiry date\" is not a valid date. Type a "
                                     "date such as 05/01/2024, or clear the field for no date.")
                          .arg(QLatin1String(typed)));
            EXPECT_EQ(form->focusWidget(), expiry);
            expiry->clear();
            Save(form);
            EXPECT_FALSE(form->isVisible());
        });
        EXPECT_TRUE(saved);
        EXPECT_EQ(item.Data.ExpiryDate, 0.0);
    }
}

TEST_F(ItemFormTest, CalendarButtonsFillTheirOwnDateEdits)
{
    TItem item;
    RunEditor(item, true, [](TItemForm *form) {
        form->mb1Click(Find<kit::TMMButton>(form, QStringLiteral("mb3")));
        for (int tag : {4, 5}) {
            // The picker opens on the edit's date, or today for an empty edit; Right and Enter
            // pick the next day.
            QTimer::singleShot(0, [] {
                auto *calendar = QApplication::activeModalWidget()->findChild<kit::TDCCalendar *>();
                ASSERT_NE(calendar, nullptr);
                for (int key : {Qt::Key_Right, Qt::Key_Return}) {
                    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
                    QApplication::sendEvent(calendar, &press);
                }
            });
            Find<QToolButton>(form, QStringLiteral("TeSpeedButton%1").arg(tag + 1))->click();
        }
        EXPECT_EQ(Find<QLineEdit>(form, QStringLiteral("RzMultiEdit20"))->text(), QStringLiteral("06/01/2024"));
        EXPECT_EQ(Find<QLineEdit>(form, QStringLiteral("RzMultiEdit21"))->text(), QStringLiteral("06/01/2024"));
        EXPECT_EQ(form->DateEdit(4), Find<QLineEdit>(form, QStringLiteral("RzMultiEdit20")));
    });
}

TEST_F(ItemFormTest, SaveNeedsADescription)
{
    TItem item;
    const bool saved = RunEditor(item, true, [&](TItemForm *form) {
        Save(form);
        EXPECT_TRUE(form->isVisible());
        ASSERT_EQ(messages.Shown().size(), 1u);
        EXPECT_EQ(messages.Shown()[0].Kind, mkError);
        EXPECT_EQ(messages.Shown()[0].Text, QStringLiteral("You must enter a name or description."));
        EXPECT_EQ(messages.Shown()[0].HelpTopic,
                  QStringLiteral("::/Application Dialog Messages\\Must have a name.htm"));
        SetControlText(form, "RzMultiEdit1", QStringLiteral("Named"));
        Save(form);
        EXPECT_FALSE(form->isVisible());
    });
    EXPECT_TRUE(saved);
    EXPECT_EQ(item.Data.Description.value(), "Named");
}

TEST_F(ItemFormTest, CancelLeavesTheItemAsItWas)
{
    TItem item;
    item.Data.Description.assign(QByteArray("Kept"));
    EXPECT_FALSE(RunEditor(item, false, [](TItemForm *form) {
        SetControlText(form, "RzMultiEdit1", QStringLiteral("Changed"));
        Find<QPushButton>(form, QStringLiteral("TeButton3"))->click();
    }));
    EXPECT_EQ(item.Data.Description.value(), "Kept");
}

TEST_F(ItemFormTest, CharactersThePasswordFileCannotHoldAreReportedBeforeSaving)
{
    TItem item;
    messages.Answer(mrNo);
    messages.Answer(mrYes);
    const bool saved = RunEditor(item, true, [&](TItemForm *form) {
        SetControlText(form, "RzMultiEdit1", QStringLiteral("\u0141ukasz's bank"));
        SetControlText(form, "RzMultiEdit3", QStringLiteral("p\u20acss"));    // the euro sign fits
        SetControlText(form, "RzMultiEdit4", QStringLiteral("\u03c0\u03c9")); // Greek does not
        Save(form);
        EXPECT_TRUE(form->isVisible()) << "No keeps the dialog open";
        EXPECT_EQ(form->focusWidget(), Find<QLineEdit>(form, QStringLiteral("RzMultiEdit1")));
        Save(form);
    });
    EXPECT_TRUE(saved);
    ASSERT_EQ(messages.Shown().size(), 2u);
    EXPECT_EQ(messages.Shown()[0].Kind, mkWarning);
    EXPECT_TRUE(messages.Shown()[0].Text.contains(QStringLiteral("Item name or description, Password 2")))
        << messages.Shown()[0].Text.toStdString();
    EXPECT_EQ(item.Data.Description.value(), "?ukasz's bank");
    EXPECT_EQ(item.Data.FieldB.value(), "p\x80ss");
    EXPECT_EQ(item.Data.FieldC.value(), "??");
}

TEST_F(ItemFormTest, TextsAreCutToTheirFieldsAndLongStoredNotesAreKept)
{
    TItem item;
    item.Notes = QByteArray(40000, 'n');
    item.Data.Description.assign(QByteArray("Long"));
    ASSERT_TRUE(RunEditor(item, false, [](TItemForm *form) {
        SetControlText(form, "RzMultiEdit1", QString(200, QLatin1Char('d')));
        SetControlText(form, "RzMultiEdit2", QString(300, QLatin1Char('u')));
        EXPECT_EQ(ControlText(form, "RzMemo1").size(), 40000) << "loading never cuts a stored text";
        // Typing into a memo stops at its field's width, line breaks counting as CR LF.
        form->mb1Click(Find<kit::TMMButton>(form, QStringLiteral("mb2")));
        auto *address = Find<QPlainTextEdit>(form, QStringLiteral("RzMemo3"));
        address->setFocus();
        address->insertPlainText(QString(120, QLatin1Char('a')) + QLatin1Char('\n') + QString(200, QLatin1Char('b')));
        EXPECT_EQ(address->toPlainText().size(), 254);
        Save(form);
    }));
    EXPECT_EQ(item.Data.Description.value(), QByteArray(128, 'd'));
    EXPECT_EQ(item.Data.FieldE.value(), QByteArray(120, 'a') + "\r\n" + QByteArray(133, 'b'));
    EXPECT_EQ(item.Notes.size(), 40000);
    EXPECT_TRUE(item.Data.FieldA.value().isEmpty()) << "the general page's field is not saved from the banking page";
}

TEST_F(ItemFormTest, LinkAndHelpButtons)
{
    ScopedService launcher(platform::SetAppLauncher, std::make_unique<platform::RecordingLauncher>());
    ScopedService help(platform::SetAppHelpViewer, std::make_unique<platform::RecordingHelp>());
    TItem item;
    RunEditor(item, true, [](TItemForm *form) {
        form->mb1Click(Find<kit::TMMButton>(form, QStringLiteral("mb7")));
        SetControlText(form, "RzMultiEdit44", QStringLiteral("www.example.com"));
        SetControlText(form, "RzMultiEdit46", QStringLiteral("me@example.com"));
        // At 200 % the link button's picture is drawn with its own double-density pixels.
        auto *link = Find<kit::TMMButton>(form, QStringLiteral("MMButton18"));
        const QRect picture(QPoint((link->width() - 16) / 2, (link->height() - 16) / 2), QSize(16, 16));
        EXPECT_FALSE(bvtest::IsEnlarged(bvtest::RenderedAt(*link, 2.0), picture));
        link->Click();
        Find<kit::TMMButton>(form, QStringLiteral("MMButton20"))->Click();
        Find<QPushButton>(form, QStringLiteral("TeButton1"))->click();
    });
    EXPECT_EQ(launcher->Urls(), std::vector<QUrl>({QUrl("http://www.example.com"), QUrl("mailto:me@example.com")}));
    EXPECT_EQ(help->Topics(), QStringList({"::/Using Brimvane\\Adding, editing and saving.htm"}));
}

TEST_F(ItemFormTest, PlacementIsKeptPerUserAndNotWithoutOne)
{
    const QString key = UserSettingsSubKey(QStringLiteral("alice"), QStringLiteral("ItemDetails"));
    TItem item;
    RunEditor(
        item, true,
        [](TItemForm *form) {
            form->move(40, 50);
            form->resize(640, 500);
        },
        QStringLiteral("alice"));
    Registry &store = platform::AppRegistry();
    EXPECT_EQ(store.ReadBool(key, QStringLiteral("MainWindow.Maximized")), false);
    EXPECT_EQ(store.ReadInteger(key, QStringLiteral("MainWindow.Left")), 40);
    EXPECT_EQ(store.ReadInteger(key, QStringLiteral("MainWindow.Top")), 50);
    EXPECT_EQ(store.ReadInteger(key, QStringLiteral("MainWindow.Width")), 640);
    EXPECT_EQ(store.ReadInteger(key, QStringLiteral("MainWindow.Height")), 500);

    RunEditor(
        item, true,
        [](TItemForm *form) {
            EXPECT_EQ(form->pos(), QPoint(40, 50));
            EXPECT_EQ(form->size(), QSize(640, 500));
        },
        QStringLiteral("alice"));

    const QStringList keysBefore = store.SubKeys(UserSettingsKey(QStringLiteral("alice")));
    RunEditor(item, true, [](TItemForm *form) {
        EXPECT_EQ(form->size(), QSize(573, 468)) << "no user: the designed size";
        form->resize(700, 600);
    });
    EXPECT_EQ(store.SubKeys(UserSettingsKey(QStringLiteral("alice"))), keysBefore);
    EXPECT_EQ(store.ReadInteger(key, QStringLiteral("MainWindow.Width")), 640);
}

TEST_F(ItemFormTest, EveryPageLaysOutItsControlsInBothColourStyles)
{
    for (const kit::TColor base : {kit::KitDefaultBlue, kit::KitWindowsStyle}) {
        kit::KitSetBaseColor(base);
        // An item of each type, filled as a user fills it, shown on its own page.
        for (const TItem &item : bvtest::SevenItems()) {
            TItemForm form;
            form.PrepareEdit(item);
            form.show();
            QApplication::processEvents();
            const TItemTypeInfo *type = FindItemType(item.Data.ItemType);
            ASSERT_NE(type, nullptr);
            EXPECT_EQ(form.PageIndex(), type->EditorPage);
            EXPECT_EQ(bvtest::LayoutFaults(&form), "") << type->Caption;
            bvtest::SaveScreenshot(&form, QStringLiteral("item_form_%1_%2")
                                              .arg(base == kit::KitDefaultBlue ? "blue" : "windows")
                                              .arg(type->EditorPage));
        }
    }
    kit::KitResetPalette();
}

// The pressed type button shows the item's type: its caption must read on the face it is painted
// on, in every theme colour the program offers (the Windows style paints that face itself), and a
// new item's typing starts in the description.
TEST_F(ItemFormTest, PressedTypeButtonReadsInEveryThemeColourAndTypingStartsInTheDescription)
{
    std::vector<kit::TColor> bases{kit::KitWindowsStyle, kit::KitDefaultBlue, RGBColor(255, 255, 255),
                                   RGBColor(0, 0, 0)};
    for (TColor color : ThemeColorSet())
        bases.push_back(color);
    for (const kit::TColor base : bases) {
        kit::KitSetBaseColor(base);
        for (const TItem &item : bvtest::SevenItems()) {
            TItemForm form;
            form.PrepareEdit(item);
            form.show();
            QApplication::processEvents();
            const int page = form.PageIndex();
            SCOPED_TRACE(::testing::Message() << "base colour " << std::hex << base << ", page " << std::dec << page);
            EXPECT_EQ(form.focusWidget(), Find<QWidget>(&form, QStringLiteral("RzMultiEdit1")));

            auto *button = Find<kit::TMMButton>(&form, QStringLiteral("mb%1").arg(page + 1));
            const QImage face = button->grab().toImage();
            const QColor faceColor = face.pixelColor(face.width() - 8, face.height() / 2);
            const QColor caption = platform::ToQColor(button->CaptionColor());
            EXPECT_GE(kit::ContrastRatio(button->CaptionColor(), platform::FromQColor(faceColor)),
                      kit::ReadableContrast)
                << "caption " << caption.name().toStdString() << " on " << faceColor.name().toStdString();
            // The caption is painted in that colour (its smoothed edges lie between it and the face).
            int captionPixels = 0;
            for (int y = 0; y < face.height(); ++y) {
                for (int x = 26; x < face.width() - 12; ++x) {
                    const QColor pixel = face.pixelColor(x, y);
                    captionPixels += std::abs(pixel.red() - caption.red()) + std::abs(pixel.green() - caption.green()) +
                                         std::abs(pixel.blue() - caption.blue()) <
                                     60;
                }
            }
            EXPECT_GE(captionPixels, 10);
        }
    }
    kit::KitResetPalette();
}

// A keyboard user chooses the type: the seven type buttons are one stop of the Tab order, at the
// chosen type, which shows the focus; arrow keys step through the types and Alt with a type's digit
// chooses it without typing the digit. The type chosen last is the one saved.
TEST_F(ItemFormTest, TypeIsChosenByKeysAndSavedInTheItem)
{
    const auto isTypeButton = [](QWidget *widget) { return qobject_cast<kit::TMMButton *>(widget) != nullptr; };
    TItem item;
    ASSERT_TRUE(RunEditor(item, true, [&](TItemForm *form) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        ASSERT_EQ(bvtest::Focused(), Find<QWidget>(form, QStringLiteral("RzMultiEdit1")));
        bvtest::Type(QStringLiteral("Bank"));

        const auto typeStops = [&] {
            QList<QWidget *> stops = bvtest::TabStops();
            stops.removeIf([&](QWidget *widget) { return !isTypeButton(widget); });
            return stops;
        };
        auto *general = Find<kit::TMMButton>(form, QStringLiteral("mb1"));
        EXPECT_EQ(typeStops(), QList<QWidget *>{general});

        ASSERT_TRUE(bvtest::TabTo(isTypeButton));
        const QImage focused = general->grab().toImage();
        bvtest::Key(Qt::Key_Down);
        bvtest::Key(Qt::Key_Down);
        auto *cash = Find<kit::TMMButton>(form, QStringLiteral("mb3"));
        EXPECT_EQ(bvtest::Focused(), cash);
        EXPECT_TRUE(cash->Down());
        EXPECT_FALSE(general->Down());
        EXPECT_EQ(form->PageIndex(), 2);
        bvtest::Key(Qt::Key_Up);
        EXPECT_EQ(form->PageIndex(), 1);
        bvtest::Key(Qt::Key_Left);
        bvtest::Key(Qt::Key_Left);
        EXPECT_EQ(form->PageIndex(), 6) << "the arrows go round";
        bvtest::Key(Qt::Key_Right);
        EXPECT_EQ(form->PageIndex(), 0);
        EXPECT_EQ(bvtest::Focused(), general);
        EXPECT_EQ(general->grab().toImage(), focused);
        bvtest::Key(Qt::Key_Right);
        EXPECT_NE(general->grab().toImage(), focused) << "the focus shows on the focused type only";
        EXPECT_EQ(typeStops(), QList<QWidget *>{Find<QWidget>(form, QStringLiteral("mb2"))});

        // From the description, Alt+4 chooses the credit card page, and the digit is not typed.
        Find<QWidget>(form, QStringLiteral("RzMultiEdit1"))->setFocus();
        bvtest::Key(Qt::Key_4, Qt::AltModifier);
        EXPECT_EQ(form->PageIndex(), 3);
        EXPECT_EQ(ControlText(form, "RzMultiEdit1"), QStringLiteral("Bank"));
        bvtest::Key(Qt::Key_2, Qt::AltModifier);
        EXPECT_EQ(form->PageIndex(), 1);
        EXPECT_EQ(ControlText(form, "RzMultiEdit1"), QStringLiteral("Bank"));

        // The account number is typed in its field, reached with Tab, and Enter saves.
        ASSERT_TRUE(bvtest::TabTo([&](QWidget *widget) { return widget->objectName() == "RzMultiEdit7"; }));
        bvtest::Type(QStringLiteral("12345"));
        bvtest::Key(Qt::Key_Return);
    }));
    EXPECT_EQ(item.Data.ItemType, itBanking);
    EXPECT_EQ(item.Data.Description.value(), "Bank");
    EXPECT_EQ(item.Data.FieldB.value(), "12345");
}
