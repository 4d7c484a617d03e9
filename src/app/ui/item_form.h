#pragma once

#include "app/core/item_type_table.h"
#include "kit/win_magnet_form.h"

#include <QStringList>

#include <vector>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace kit {
class TMMButton;
class TnoltMemo;
} // namespace kit

namespace bv {

// "Brimvane - Item": the dialog in which an item is added or edited. Seven type buttons on the
// left choose one of seven pages of fields on the right, built from the item type table; the
// page shown when "&Save" is pressed decides the item's type and which of its fields are written.
// The description and the notes are on every page.
class TItemForm : public kit::TWinMagnetForm
{
    Q_OBJECT

public:
    // userName: whose placement the dialog restores and stores ("ItemDetails"); empty when no
    // user is logged in, so nothing is read or written.
    explicit TItemForm(QWidget *parent = nullptr, const QString &userName = {});

    // For a new item: caption "Brimvane - Add New Item", today's date in every page's
    // "Date added", the first page.
    void PrepareAdd();
    // For an existing item: caption "Brimvane - Edit Item", its description, notes and fields on
    // every page, and the page of its type.
    void PrepareEdit(const TItem &item);

    // Writes the description, the notes, the type of the shown page and that page's fields into
    // item; other fields keep their values. Returns the captions of the fields in which some
    // character had to be stored as "?".
    QStringList StoreItem(TItem &item) const;

    // The page on show (0..6, the order of ItemTypes()); ShowPage puts its type button down.
    int PageIndex() const;
    void ShowPage(int page);

    // The handlers of the dialog's controls, callable from tests.
    // A type button: shows the page of its tag.
    void mb1Click(kit::TMMButton *sender);
    // "&Save": keeps the dialog open while the description is empty, or while a field holds
    // characters that cannot be stored and the user does not want them stored as "?".
    void OkButtonClick();
    // A calendar button: the date picker under the button, for the date edit of its tag (0..13).
    void TeSpeedButton1Click(int tag);
    // A date edit lost the focus: it shows its date as short date text, or nothing.
    void RzMultiEdit5Exit(QLineEdit *edit);

    // The date edit served by a calendar button tag (0..13), or null.
    QLineEdit *DateEdit(int tag) const;

    void done(int result) override;

private:
    // A control of a page with the table row it edits.
    struct TFieldControl
    {
        const TEditorControl *Row;
        QWidget *Widget; // a QLineEdit or a kit memo
    };
    struct TPage
    {
        const TItemTypeInfo *Type;
        std::vector<TFieldControl> Controls;
    };

    QWidget *BuildTypePanel();
    QWidget *BuildNotesPanel();
    QWidget *BuildPage(const TItemTypeInfo &type);
    QWidget *BuildDateEdit(const TEditorControl &row, QWidget *parent, QLineEdit *&edit);
    QWidget *BuildLinkEdit(const TEditorControl &row, QWidget *parent, QLineEdit *&edit);
    void FillPages(const TItem &item);
    // The dialog's place, per user under "ItemDetails"; nothing while no user is logged in.
    QString PlacementKey() const;
    void LoadItemFormPlacement();
    void SaveItemFormPlacement();
    // A field in which some character had to be stored as "?".
    struct TLossyField
    {
        QString Caption;
        QWidget *Control;
    };
    std::vector<TLossyField> Store(TItem &item) const;
    static QStringList Captions(const std::vector<TLossyField> &fields);

    QString FUserName;
    std::vector<kit::TMMButton *> FTypeButtons;
    std::vector<TPage> FPages;
    std::vector<QLineEdit *> FDateEdits; // by calendar tag
    QLineEdit *FDescription;
    kit::TnoltMemo *FNotes;
    QStackedWidget *FNotebook;
    TItem FOriginal; // the item the dialog was filled from
};

// Runs the item editor modally over parent: for a new item when adding (item should be a new,
// all-zero record), else for item. On "&Save" writes the dialog into item (see
// TItemForm::StoreItem; a new item also gets 0 in its reserved word after Selected) and returns
// true; Cancel or the close box leaves item as it was and returns false.
bool RunItemEditor(QWidget *parent, TItem &item, bool adding, const QString &userName);

} // namespace bv
