/*
 * Checks the pane that shows the focused list item as rows, with the label in column 0 and the
 * value in column 1. The fixture's Controller ties the list, the pane and the notes box together:
 * a test loads items, moves the focus if needed, then reads the pane through its model, its row
 * rectangles, its painted pixels or the clipboard. Row numbers depend on the item's type, so a
 * password is in row 2 for a general item but in row 7 for a website. After a direct change to
 * Vault.Items(), the tests call ItemsChanged before they read the pane again.
 */
#include "item_list_fixture.h"

#include "app/core/date_text.h"
#include "app/core/item_field.h"
#include "app/core/item_list_columns.h"
#include "app/ui/area_preview.h"
#include "app/ui/details_delegate.h"
#include "app/ui/details_model.h"
#include "platform/recording_launcher.h"
#include "platform/service_slot.h"
#include "platform/sys_color.h"
#include "widget_events.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QMenu>

#include "support/qt_string_print.h"

#include <gtest/gtest.h>

using namespace bv;
using bvtest::ListItem;

namespace {

using DetailsPane = bvtest::ItemListFixture;

// In the pane FieldG is row 1 and FieldD row 2, with the user name and password in rows 6 and 7.
// The notes go to a box of their own.
TItem Website()
{
    TItem item = ListItem(itWebsite, "Shop", "me", "abc", 45000);
    SetFieldText(item, TItemField::FieldG, "www.example.com");
    SetFieldText(item, TItemField::FieldD, "sales@example.com");
    item.Notes = "Opened in 2020";
    return item;
}

// Selects whole rows, replacing any earlier selection. At least one row is required, since the
// first one given becomes the current index.
void SelectPaneRows(TDetailsPane *pane, std::initializer_list<int> rows)
{
    QItemSelection selection;
    for (int row : rows)
        selection.select(pane->model()->index(row, 0), pane->model()->index(row, 1));
    pane->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    // NoUpdate moves only the current index, so the rows selected just before stay selected.
    pane->selectionModel()->setCurrentIndex(pane->model()->index(*rows.begin(), 0), QItemSelectionModel::NoUpdate);
}

// Gives viewport coordinates, which suit mouse events, height checks and the pixels of a grabbed
// viewport image alike.
QRect PaneRow(TDetailsPane *pane, int row, int column = 1)
{
    return pane->visualRect(pane->model()->index(row, column));
}

} // namespace

TEST_F(DetailsPane, ShowsTheFocusedItemAndOpensItsLinks)
{
    // Takes the launcher's place for the length of the test, so a double click on a link records
    // its URL and opens nothing.
    platform::ScopedService launcher(platform::SetAppLauncher, std::make_unique<platform::RecordingLauncher>());
    Load({ListItem(itGeneral, "Other", "", "secret"), Website()});
    Controller->FocusRow(1);
    ASSERT_EQ(Details()->model()->rowCount(), 11);
    EXPECT_EQ(Details()->model()->index(1, 0).data().toString(), QStringLiteral("Website"));
    EXPECT_EQ(Details()->model()->index(1, 1).data().toString(), QStringLiteral("www.example.com"));
    EXPECT_EQ(Controller->Notes()->toPlainText(), QStringLiteral("Opened in 2020"));

    bvtest::DoubleClickAt(Details()->viewport(), PaneRow(Details(), 2).center());
    bvtest::DoubleClickAt(Details()->viewport(), PaneRow(Details(), 0).center()); // not a link row
    EXPECT_EQ(launcher->Urls(), std::vector<QUrl>{QUrl(QStringLiteral("mailto:sales@example.com"))});

    // Scramble masks the user name and password in the list only: the pane is where the focused
    // item's values are read, so it shows them in clear, for the item shown when Scramble is
    // turned on and for one shown afterwards; copying gives the real value.
    Controller->SetScramble(true);
    // The mask is as long as the text here: three x for abc, and further down six for secret.
    EXPECT_EQ(Controller->Model()->index(1, icPassword).data().toString(), QStringLiteral("xxx"));
    EXPECT_EQ(Details()->model()->index(6, 1).data().toString(), QStringLiteral("me"));
    EXPECT_EQ(Details()->model()->index(7, 1).data().toString(), QStringLiteral("abc"));
    SelectPaneRows(Details(), {7});
    EXPECT_TRUE(Controller->CopyDetails());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("abc"));
    Controller->FocusRow(0);
    EXPECT_EQ(Controller->Model()->index(0, icPassword).data().toString(), QStringLiteral("xxxxxx"));
    EXPECT_EQ(Details()->model()->index(2, 1).data().toString(), QStringLiteral("secret"));
    Controller->FocusRow(1);
    Controller->SetScramble(false);

    Controller->DeselectAll();
    EXPECT_EQ(Details()->model()->rowCount(), 0);
    EXPECT_TRUE(Controller->Notes()->toPlainText().isEmpty());
}

TEST_F(DetailsPane, CopyPutsTheSelectedValuesOnTheClipboard)
{
    TUserSettings settings;
    // Style 9 applies to the pane only. Copying a date further down gives style 0, so the two have
    // to differ for the check to mean anything.
    settings.DataFormatOfDataGrid = 9;
    Controller->ApplyAppearance(settings);
    TItem item = ListItem(itGeneral, "Mail", "me", "pw", 0);
    SetFieldText(item, TItemField::FieldC, "second");
    item.Data.DateAdded = 45000;
    Load({item});
    EXPECT_EQ(Details()->model()->index(4, 1).data().toString(), FormatDateStyle(9, 45000));

    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    Details()->selectionModel()->clear();
    EXPECT_FALSE(Controller->CopyDetails()); // no selected row: the clipboard stays
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

    // Row 2, the password, lies between these and must stay out. The two values are joined by one
    // CR LF, with none at the end.
    SelectPaneRows(Details(), {1, 3});
    EXPECT_TRUE(Controller->CopyDetails());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("me\r\nsecond"));

    // A single value goes on the clipboard without a line break, ready for a one-line field.
    ASSERT_EQ(Details()->model()->index(2, 1).data().toString(), QStringLiteral("pw"));
    SelectPaneRows(Details(), {2});
    Details()->PopupMenu()->actions()[0]->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("pw"));

    SelectPaneRows(Details(), {4, 6}); // dates in style 0; the empty details text adds nothing
    Details()->PopupMenu()->actions()[0]->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), FormatDateStyle(0, 45000));

    Vault.Items()[0].Data.FieldA.assign(QByteArray());
    Controller->ItemsChanged();
    SelectPaneRows(Details(), {1});
    EXPECT_TRUE(Controller->CopyDetails()); // an empty text still replaces the clipboard
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());

    int help = 0;
    Controller->OnDetailsHelp = [&] { ++help; };
    QStringList captions;
    for (QAction *action : Details()->PopupMenu()->actions())
        if (!action->isSeparator())
            captions << action->text();
    EXPECT_EQ(captions, QStringList({"Copy to clipboard", "Help", "Cancel"}));
    // Index 1 counts separators too, so Help has to follow the copy entry directly.
    Details()->PopupMenu()->actions()[1]->trigger();
    EXPECT_EQ(help, 1);
}

TEST_F(DetailsPane, WrappedRowsGrowWithTheirText)
{
    TItem item = ListItem(itBanking, "Bank");
    SetFieldText(item, TItemField::FieldE, "1 High Street\r\nSpringfield\r\nNowhere");
    SetFieldText(item, TItemField::FieldF, "555");
    Load({item});
    // Heights are compared in lines of the font that belongs to the data style, so the limits do
    // not depend on the fonts installed.
    const int line = QFontMetrics(AreaStyleFont(Details()->Delegate()->DataStyle())).lineSpacing();
    const int address = PaneRow(Details(), 2).height();
    EXPECT_GE(address, 3 * line);
    // The address has three lines, and the upper limit leaves about one more line's height for
    // padding.
    EXPECT_LT(address, 4 * line + 4);
    EXPECT_EQ(PaneRow(Details(), 2, 0).height(), address); // the label cell shares the row
    const int phone = PaneRow(Details(), 3).height();
    EXPECT_GE(phone, TDetailsDelegate::MinWrapRowHeight);
    EXPECT_LT(phone, 2 * line);
    EXPECT_EQ(PaneRow(Details(), 1).height(), TDetailsDelegate::RowHeight);

    // A narrower pane wraps a long value onto more lines.
    SetFieldText(Vault.Items()[0], TItemField::FieldF, "Office 555 0100, fax 555 0101, night line 555 0199");
    Controller->ItemsChanged();
    // Measured after the text change but before the narrowing, so the growth comes from the width
    // alone.
    const int wide = PaneRow(Details(), 3).height();
    Details()->setFixedWidth(170);
    QApplication::processEvents();
    EXPECT_GT(PaneRow(Details(), 3).height(), wide);

    // A long description wraps as well, so it can be read whole in the pane.
    EXPECT_LT(PaneRow(Details(), 0).height(), 2 * line);
    SetFieldText(Vault.Items()[0], TItemField::Description,
                 "Joint savings account for the children, with the standing order for the school fees");
    Controller->ItemsChanged();
    QApplication::processEvents();
    EXPECT_GE(PaneRow(Details(), 0).height(), 3 * line);
}

TEST_F(DetailsPane, CellsTakeTheLabelAndDataColours)
{
    TUserSettings settings;
    // Red is in the lowest byte: 0x00E0FFFF is red FF, green FF, blue E0, and the value below is
    // red E0, green E0, blue FF.
    settings.Labels.Background = 0x00E0FFFF; // light yellow
    settings.Data.Background = 0x00FFE0E0;   // light blue
    Controller->ApplyAppearance(settings);
    Load({Website()});
    // A selected row may be painted in highlight colours, which would hide the backgrounds to be
    // sampled.
    Details()->selectionModel()->clear();
    const QImage image = Details()->viewport()->grab().toImage();
    const QRect label = PaneRow(Details(), 5, 0);
    const QRect value = PaneRow(Details(), 5, 1);
    // Both points lie near a lower corner of their cell, where the background is least likely to
    // be covered by text.
    EXPECT_EQ(image.pixelColor(label.left() + 3, label.bottom() - 1), platform::ToQColor(settings.Labels.Background));
    EXPECT_EQ(image.pixelColor(value.right() - 3, value.bottom() - 1), platform::ToQColor(settings.Data.Background));
}
