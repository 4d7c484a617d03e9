#include "app/ui/item_form.h"

#include "app/core/date_text.h"
#include "app/core/dialog_state_key.h"
#include "app/core/help_topics.h"
#include "app/core/item_editor_fields.h"
#include "app/core/link_opener.h"
#include "app/core/message_boxes.h"
#include "app/ui/dialog_button.h"
#include "app/ui/form_placement.h"
#include "app/ui/item_list_icons.h"
#include "app/ui/label_name.h"
#include "app/ui/link_picture.h"
#include "app/ui/memo_limit.h"
#include "kit/color_math.h"
#include "kit/dc_calendar.h"
#include "kit/kit_palette.h"
#include "kit/mm_button.h"
#include "kit/mm_button_style.h"
#include "kit/nolt_edit.h"
#include "kit/nolt_memo.h"
#include "platform/help.h"
#include "platform/registry.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace bv {

namespace {

const char TagProperty[] = "tag";
constexpr int NotesMaxLength = 30000;
constexpr int CalendarTagCount = 14;
constexpr QSize ClientSize(573, 468);

// The captions of the type buttons, in page order; Alt and a type's digit choose it.
const char *const TypeButtonCaptions[] = {
    "&1. General",           "&2. Banking",  "&3. ATM Cash Card", "&4. Credit Card",
    "&5. Office / Business", "&6. Software", "&7. Website",
};

const char DescriptionCaption[] = "Item name or description";
const char NotesCaption[] = "Notes and Comments";

QString Latin(const char *text)
{
    return QString::fromLatin1(text);
}

QString ControlText(const QWidget *control)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->text();
    return static_cast<const QPlainTextEdit *>(control)->toPlainText();
}

void SetControlText(QWidget *control, const QString &text)
{
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        edit->setText(text);
        return;
    }
    if (auto *limit = control->findChild<TMemoLimit *>(QString(), Qt::FindDirectChildrenOnly))
        limit->SetText(text);
    else
        static_cast<QPlainTextEdit *>(control)->setPlainText(text);
}

kit::TnoltMemo *NewMemo(QWidget *parent, const QString &name, int maxStored)
{
    auto *memo = new kit::TnoltMemo(parent);
    memo->setObjectName(name);
    memo->setTabChangesFocus(true);
    if (maxStored >= 0)
        new TMemoLimit(memo, maxStored);
    return memo;
}

// A panel of controls stacked top to bottom.
QWidget *NewStackedPanel(QWidget *parent, const QString &name, QVBoxLayout *&layout)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(name);
    layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    return panel;
}

QLineEdit *NewEdit(QWidget *parent, const char *name, int maxLength)
{
    auto *edit = new kit::TnoltEdit(parent);
    edit->setObjectName(Latin(name));
    edit->setMaxLength(maxLength);
    return edit;
}

// A row of a control and the small buttons after it.
QWidget *NewRow(QWidget *parent, std::initializer_list<QWidget *> widgets)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (QWidget *widget : widgets) {
        widget->setParent(row);
        layout->addWidget(widget);
    }
    layout->addStretch();
    return row;
}

int LabelColumnWidth(const QFontMetrics &metrics)
{
    int width = 0;
    for (const TItemTypeInfo &type : ItemTypes()) {
        for (const TEditorControl &control : type.EditorControls)
            width = std::max(width, metrics.horizontalAdvance(Latin(control.Caption)));
    }
    return width + 4;
}

} // namespace

TItemForm::TItemForm(QWidget *parent, const QString &userName) : kit::TWinMagnetForm(parent), FUserName(userName)
{
    setObjectName(QStringLiteral("ItemForm"));
    setWindowTitle(QStringLiteral("Brimvane - Item"));
    setWindowFlags((windowFlags() | Qt::WindowSystemMenuHint) & ~Qt::WindowContextHelpButtonHint);
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPixelSize(11);
    setFont(verdana);
    FDateEdits.resize(CalendarTagCount, nullptr);

    auto *left = new QVBoxLayout;
    left->setSpacing(6);
    left->addWidget(BuildTypePanel());
    left->addWidget(BuildNotesPanel(), 1);

    auto *descriptionGroup = new QGroupBox(QLatin1Char(' ') + Latin(DescriptionCaption) + QLatin1Char(' '), this);
    descriptionGroup->setObjectName(QStringLiteral("GroupBox1"));
    FDescription = NewEdit(descriptionGroup, "RzMultiEdit1", TItemNodeData::DescriptionLength);
    FDescription->setAccessibleName(Latin(DescriptionCaption));
    (new QVBoxLayout(descriptionGroup))->addWidget(FDescription);

    auto *detailsGroup = new QGroupBox(QStringLiteral(" Details "), this);
    detailsGroup->setObjectName(QStringLiteral("GroupBox2"));
    FNotebook = new QStackedWidget(detailsGroup);
    FNotebook->setObjectName(QStringLiteral("Notebook1"));
    for (const TItemTypeInfo &type : ItemTypes())
        FNotebook->addWidget(BuildPage(type));
    (new QVBoxLayout(detailsGroup))->addWidget(FNotebook);

    auto *right = new QVBoxLayout;
    right->addWidget(descriptionGroup);
    right->addWidget(detailsGroup, 1);

    auto *body = new QHBoxLayout;
    body->addLayout(left);
    body->addLayout(right, 1);

    QPushButton *help = NewDialogButton(QStringLiteral("&Help"), "TeButton1", this);
    QPushButton *save = NewDialogButton(QStringLiteral("&Save"), "TeButton2", this);
    save->setDefault(true);
    QPushButton *cancel = NewDialogButton(QStringLiteral("&Cancel"), "TeButton3", this);
    connect(help, &QPushButton::clicked, this,
            [] { platform::Help::ShowTopic(QLatin1String(HelpTopics::AddingEditingSaving)); });
    connect(save, &QPushButton::clicked, this, &TItemForm::OkButtonClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(body, 1);
    layout->addLayout(DialogButtonRow({help}, {save, cancel}));

    resize(ClientSize);
    ShowPage(0);
    LoadItemFormPlacement();
    // The description is the one field every item needs: typing starts there.
    FDescription->setFocus();
}

QWidget *TItemForm::BuildTypePanel()
{
    QVBoxLayout *layout = nullptr;
    QWidget *panel = NewStackedPanel(this, QStringLiteral("TypePanel"), layout);
    auto *label = new QLabel(QStringLiteral("Item Type"), panel);
    // A screen reader names the group of type buttons by its heading.
    panel->setAccessibleName(label->text());
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    layout->addWidget(label);
    const auto types = ItemTypes();
    for (size_t page = 0; page < types.size(); ++page) {
        auto *button = new kit::TMMButton(panel);
        button->setObjectName(QStringLiteral("mb%1").arg(page + 1));
        button->setProperty(TagProperty, static_cast<int>(page));
        button->setFixedSize(170, 24);
        button->SetCaption(Latin(TypeButtonCaptions[page]));
        kit::KitStyleFlatButton(button);
        button->SetColor(kit::KitColor(kit::kcWindow));
        // The chosen type stands out like a selection, its caption readable on every theme's highlight.
        button->ColorDown = kit::KitColor(kit::kcHighlight);
        button->FrameDownColor = kit::KitColor(kit::kcHighlight);
        button->FontDownColor = kit::ReadableTextColor(kit::KitColor(kit::kcHighlightText), button->ColorDown);
        button->SetBitmapUp(ItemTypeImage(types[page].ImageIndex));
        button->SetBitmapPosition(kit::bgpLeft);
        button->SetCaptionPosition(kit::bgpLeft);
        button->SetCaptionOffset(26);
        button->SetGroupIndex(1);
        // The seven are one stop of the Tab order, at the chosen type; arrow keys choose another.
        button->SetTabStop(true);
        button->OnClick = [this](kit::TMMButton *sender) { mb1Click(sender); };
        layout->addWidget(button);
        FTypeButtons.push_back(button);
    }
    return panel;
}

QWidget *TItemForm::BuildNotesPanel()
{
    QVBoxLayout *layout = nullptr;
    QWidget *panel = NewStackedPanel(this, QStringLiteral("NotesPanel"), layout);
    auto *label = new QLabel(Latin(NotesCaption), panel);
    FNotes = NewMemo(panel, QStringLiteral("RzMemo1"), NotesMaxLength);
    FNotes->SetScrollBars(kit::ssVertical);
    NameByLabel(label, FNotes);
    layout->addWidget(label);
    layout->addWidget(FNotes, 1);
    panel->setFixedWidth(170);
    return panel;
}

QWidget *TItemForm::BuildDateEdit(const TEditorControl &row, QWidget *parent, QLineEdit *&edit)
{
    edit = NewEdit(parent, row.ControlName, 40);
    edit->setFixedWidth(100);
    connect(edit, &QLineEdit::editingFinished, this, [this, edit] { RzMultiEdit5Exit(edit); });
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("TeSpeedButton%1").arg(row.CalendarTag + 1));
    button->setProperty(TagProperty, row.CalendarTag);
    button->setText(QStringLiteral("..."));
    button->setToolTip(QStringLiteral("Choose a date"));
    button->setAccessibleName(QStringLiteral("Choose the ") + Latin(row.Caption).toLower());
    button->setFixedSize(std::max(22, button->sizeHint().width()), edit->sizeHint().height());
    connect(button, &QToolButton::clicked, this, [this, tag = row.CalendarTag] { TeSpeedButton1Click(tag); });
    FDateEdits.at(static_cast<size_t>(row.CalendarTag)) = edit;
    return NewRow(parent, {edit, button});
}

QWidget *TItemForm::BuildLinkEdit(const TEditorControl &row, QWidget *parent, QLineEdit *&edit)
{
    edit = NewEdit(parent, row.ControlName, FieldCapacity(row.Field));
    auto *button = new kit::TMMButton(parent);
    button->setObjectName(Latin(row.LinkButton));
    button->setFixedSize(22, 22);
    kit::KitStyleFlatButton(button);
    button->BitmapImgList = &LinkPictures();
    button->ImgIndexUp = 0;
    button->setToolTip(QStringLiteral("Open this address"));
    button->setAccessibleName(QStringLiteral("Open ") + Latin(row.Caption));
    button->OnClick = [edit](kit::TMMButton *) { OpenLink(edit->text()); };
    QWidget *cell = NewRow(parent, {edit, button});
    static_cast<QHBoxLayout *>(cell->layout())->setStretchFactor(edit, 1);
    return cell;
}

QWidget *TItemForm::BuildPage(const TItemTypeInfo &type)
{
    auto *page = new QWidget(FNotebook);
    page->setObjectName(QStringLiteral("Page%1").arg(type.EditorPage));
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    grid->setColumnStretch(1, 1);
    // One label width for every page, so that the fields stay put when the type changes.
    grid->setColumnMinimumWidth(0, LabelColumnWidth(page->fontMetrics()));
    TPage entry{&type, {}};
    int line = 0;
    for (const TEditorControl &row : type.EditorControls) {
        auto *label = new QLabel(Latin(row.Caption), page);
        QWidget *control = nullptr;
        QWidget *cell = nullptr;
        if (row.Kind == TEditorControlKind::Memo) {
            auto *memo = NewMemo(page, Latin(row.ControlName), FieldCapacity(row.Field));
            memo->SetScrollBars(row.Field == TItemField::SecondText ? kit::ssBoth : kit::ssVertical);
            memo->setMinimumHeight(38);
            if (row.Field == TItemField::SecondText)
                memo->setLineWrapMode(QPlainTextEdit::NoWrap);
            control = cell = memo;
            grid->setRowStretch(line, row.Field == TItemField::SecondText ? 4 : 1);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        } else {
            QLineEdit *edit = nullptr;
            if (row.Kind == TEditorControlKind::DateEdit)
                cell = BuildDateEdit(row, page, edit);
            else if (row.LinkButton)
                cell = BuildLinkEdit(row, page, edit);
            else
                cell = edit = NewEdit(page, row.ControlName, FieldCapacity(row.Field));
            control = edit;
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
        // The date and link edits sit in a row with their button: the label names them all the same.
        NameByLabel(label, control);
        grid->addWidget(label, line, 0);
        grid->addWidget(cell, line, 1);
        entry.Controls.push_back({&row, control});
        ++line;
    }
    FPages.push_back(std::move(entry));
    return page;
}

void TItemForm::PrepareAdd()
{
    setWindowTitle(QStringLiteral("Brimvane - Add New Item"));
    const QString today = DateToText(Date());
    for (const TPage &page : FPages) {
        for (const TFieldControl &control : page.Controls) {
            if (control.Row->Field == TItemField::DateAdded)
                SetControlText(control.Widget, today);
        }
    }
    ShowPage(0);
}

void TItemForm::PrepareEdit(const TItem &item)
{
    setWindowTitle(QStringLiteral("Brimvane - Edit Item"));
    FOriginal = item;
    FillPages(item);
    const TItemTypeInfo *type = FindItemType(item.Data.ItemType);
    ShowPage(type ? type->EditorPage : 0);
}

void TItemForm::FillPages(const TItem &item)
{
    FDescription->setText(FieldWideText(item, TItemField::Description));
    SetControlText(FNotes, EditorFieldText(item, TItemField::Notes, TEditorControlKind::Memo));
    for (const TPage &page : FPages) {
        for (const TFieldControl &control : page.Controls)
            SetControlText(control.Widget, EditorFieldText(item, control.Row->Field, control.Row->Kind));
    }
}

std::vector<TItemForm::TLossyField> TItemForm::Store(TItem &item) const
{
    std::vector<TLossyField> lossy;
    if (!SetFieldWideText(item, TItemField::Description, FDescription->text()))
        lossy.push_back({Latin(DescriptionCaption), FDescription});
    if (!StoreEditorFieldText(item, TItemField::Notes, TEditorControlKind::Memo, FNotes->toPlainText()))
        lossy.push_back({Latin(NotesCaption), FNotes});
    const TPage &page = FPages.at(static_cast<size_t>(PageIndex()));
    item.Data.ItemType = page.Type->Type;
    for (const TFieldControl &control : page.Controls) {
        if (!StoreEditorFieldText(item, control.Row->Field, control.Row->Kind, ControlText(control.Widget)))
            lossy.push_back({Latin(control.Row->Caption), control.Widget});
    }
    return lossy;
}

QStringList TItemForm::Captions(const std::vector<TLossyField> &fields)
{
    QStringList captions;
    for (const TLossyField &field : fields)
        captions << field.Caption;
    return captions;
}

QStringList TItemForm::StoreItem(TItem &item) const
{
    return Captions(Store(item));
}

int TItemForm::PageIndex() const
{
    return FNotebook->currentIndex();
}

void TItemForm::ShowPage(int page)
{
    if (page < 0 || page >= FNotebook->count())
        return;
    FNotebook->setCurrentIndex(page);
    FTypeButtons.at(static_cast<size_t>(page))->SetDown(true);
}

void TItemForm::mb1Click(kit::TMMButton *sender)
{
    ShowPage(sender->property(TagProperty).toInt());
}

void TItemForm::OkButtonClick()
{
    if (FDescription->text().isEmpty()) {
        ShowMessageBox(mkError, QStringLiteral("You must enter a name or description."),
                       QLatin1String(HelpTopics::MustHaveName));
        FDescription->setFocus();
        return;
    }
    for (const TFieldControl &control : FPages.at(static_cast<size_t>(PageIndex())).Controls) {
        if (control.Row->Kind != TEditorControlKind::DateEdit)
            continue;
        const QString error = DateTextError(ControlText(control.Widget), Latin(control.Row->Caption), Date());
        if (!error.isEmpty()) {
            ShowMessageBox(mkError, error, QLatin1String(HelpTopics::NotAValidDate));
            control.Widget->setFocus();
            return;
        }
    }
    TItem scratch = FOriginal;
    const std::vector<TLossyField> lossy = Store(scratch);
    if (!lossy.empty()) {
        const QString message =
            QStringLiteral("Some characters cannot be stored in the password file and would be saved as \"?\" "
                           "in: %1.\n\nSave anyway?")
                .arg(Captions(lossy).join(QStringLiteral(", ")));
        if (AskYesNo(mkWarning, message) != mrYes) {
            lossy.front().Control->setFocus();
            return;
        }
    }
    accept();
}

QLineEdit *TItemForm::DateEdit(int tag) const
{
    return tag >= 0 && tag < CalendarTagCount ? FDateEdits[static_cast<size_t>(tag)] : nullptr;
}

void TItemForm::TeSpeedButton1Click(int tag)
{
    QLineEdit *edit = DateEdit(tag);
    if (!edit)
        return;
    kit::TDCCalendar calendar;
    const TDateTime typed = TextToDate(edit->text());
    calendar.SetDate(typed > 1.0 ? typed : Date());
    auto *button = findChild<QToolButton *>(QStringLiteral("TeSpeedButton%1").arg(tag + 1));
    const QPoint corner = button ? button->mapToGlobal(QPoint(0, button->height())) : edit->mapToGlobal(QPoint());
    if (calendar.ExecutePopup(corner.x() - 2, corner.y() - 2))
        edit->setText(DateToText(calendar.Date()));
}

void TItemForm::RzMultiEdit5Exit(QLineEdit *edit)
{
    edit->setText(TidyDateText(edit->text()));
}

QString TItemForm::PlacementKey() const
{
    return UserDialogKey(FUserName, QStringLiteral("ItemDetails"));
}

void TItemForm::LoadItemFormPlacement()
{
    const QString key = PlacementKey();
    const platform::Registry &registry = platform::AppRegistry();
    if (!key.isEmpty() && registry.KeyExists(key))
        ApplyFormPlacement(this, ReadFormPlacement(registry, key));
}

void TItemForm::SaveItemFormPlacement()
{
    const QString key = PlacementKey();
    if (!key.isEmpty())
        WriteFormPlacement(platform::AppRegistry(), key, CaptureFormPlacement(this, true));
}

void TItemForm::done(int result)
{
    SaveItemFormPlacement();
    kit::TWinMagnetForm::done(result);
}

bool RunItemEditor(QWidget *parent, TItem &item, bool adding, const QString &userName)
{
    TItemForm form(parent, userName);
    if (adding)
        form.PrepareAdd();
    else
        form.PrepareEdit(item);
    if (form.exec() != QDialog::Accepted)
        return false;
    if (adding)
        item.Data.Reserved4 = 0;
    form.StoreItem(item);
    return true;
}

} // namespace bv
