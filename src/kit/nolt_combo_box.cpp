/*
 * Joins an edit field, an arrow button and a pop-up list into a combo box. The pop-up's list box
 * holds the items, and FItemIndex holds the choice, -1 meaning none. Keys, wheel, typed letters
 * and picks in the list all end in SetItemIndex, which limits the index, brings the text into line
 * and reports the change. Changes to the list model come back through ItemsChanged, which drops an
 * index that no longer fits. DropDown sizes, places and fills in the pop-up afresh at each
 * opening.
 */
#include "kit/nolt_combo_box.h"

#include "kit/kit_draw.h"
#include "kit/kit_palette.h"
#include "kit/kit_property.h"
#include "kit/nolt_combo_box_accessible.h"
#include "kit/nolt_combo_window.h"
#include "kit/nolt_list_box.h"
#include "kit/nolt_plain_controls.h"
#include "platform/sys_color.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWheelEvent>
#include <algorithm>

namespace kit {

namespace {

// Tells assistive technology that a combo box's list opened or closed.
void AnnounceExpanded(QWidget *comboBox)
{
    // The event carries which flags changed, not their new values, so both are set for opening and
    // for closing alike.
    QAccessible::State changed;
    changed.expanded = true;
    changed.collapsed = true;
    QAccessibleStateChangeEvent event(comboBox, changed);
    QAccessible::updateAccessibility(&event);
}

constexpr int kPageStep = 3;
constexpr int kWheelNotch = 120;
constexpr int kButtonGap = 2;

bool IsEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// A key that types a character, not a command (no Ctrl, Alt or Meta).
bool IsTypedText(const QKeyEvent &event)
{
    const QString text = event.text();
    // Backspace, Escape and Enter may carry text too, but as control characters, which isPrint
    // rejects.
    return !text.isEmpty() && text.at(0).isPrint() &&
           !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

} // namespace

// FListBox is read out of FComboWindow, so the class must declare it after FComboWindow: members
// are initialised in declaration order.
TnoltComboBox::TnoltComboBox(QWidget *parent)
    : TnoltEdit(parent), FButton(new TnoltButton(this)), FComboWindow(new TnoltComboWindow(this)),
      FListBox(FComboWindow->ListBox())
{
    InstallComboBoxAccessibility();
    FButton->SetComboArrow(true);
    FButton->setAccessibleName(QStringLiteral("Open list"));
    // Without a focus policy, a click on the arrow does not take the focus from the edit field.
    FButton->setFocusPolicy(Qt::NoFocus);
    FButton->setFixedWidth(ButtonWidth);
    connect(FButton, &QPushButton::clicked, this, [this] { DropDown(); });
    SetRightRoom(ButtonWidth + kButtonGap);
    // Listening to the model catches every insertion, removal and reset, including those made
    // directly on the list box.
    QAbstractItemModel *model = FListBox->model();
    connect(model, &QAbstractItemModel::rowsInserted, this, [this] { ItemsChanged(); });
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { ItemsChanged(); });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { ItemsChanged(); });
    // No signal has come yet, so the button's enabled state is set by hand.
    ItemsChanged();
    PlaceButton();
}

TnoltComboBox::~TnoltComboBox()
{
    // The pop-up goes first, without reporting its closing to a combo box on its way out. Its
    // list model resets while it dies: that must not reach this half-destroyed combo box.
    disconnect(FListBox->model(), nullptr, this, nullptr);
    FComboWindow->Detach();
    delete FComboWindow;
}

void TnoltComboBox::SetStyle(TComboBoxStyle value)
{
    if (!KitAssign(FStyle, value))
        return;
    const bool list = value == csDropDownList;
    // What assistive technology is told depends on the style: the next question makes it afresh.
    if (QAccessibleInterface *previous = QAccessible::queryAccessibleInterface(this))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(previous));
    setReadOnly(list);
    setCursor(list ? Qt::ArrowCursor : Qt::IBeamCursor);
    // Text typed earlier gives way to the chosen item, or to nothing when there is no choice.
    // Changing back to an editable style leaves the text alone.
    if (list)
        setText(FItemIndex >= 0 && FItemIndex < Count() ? Item(FItemIndex) : QString());
    update();
}

void TnoltComboBox::SetDropDownCount(int value)
{
    FDropDownCount = std::max(value, 1);
}

void TnoltComboBox::SetItemHeight(int value)
{
    FItemHeight = std::max(value, 1);
    FComboWindow->SetRowHeight(RowHeight());
}

int TnoltComboBox::RowHeight() const
{
    // The set height is only a minimum: 16 with a font 19 pixels high gives rows of 19.
    return std::max(FItemHeight, FListBox->fontMetrics().height());
}

bool TnoltComboBox::Sorted() const
{
    return FListBox->isSortingEnabled();
}

void TnoltComboBox::SetSorted(bool value)
{
    // The flag governs items added from now on; those already in the list need the explicit sort.
    FListBox->setSortingEnabled(value);
    if (value)
        FListBox->sortItems();
}

QStringList TnoltComboBox::Items() const
{
    QStringList items;
    for (int i = 0; i < Count(); ++i)
        items << Item(i);
    return items;
}

void TnoltComboBox::SetItems(const QStringList &items)
{
    // Clearing resets the model, so ItemsChanged drops any choice to -1 and reports it before the
    // new items arrive. The choice is not restored, even when the same item comes back.
    FListBox->clear();
    FListBox->addItems(items);
}

void TnoltComboBox::AddItem(const QString &item)
{
    FListBox->addItem(item);
}

void TnoltComboBox::addItems(const QStringList &items)
{
    FListBox->addItems(items);
}

void TnoltComboBox::ClearItems()
{
    FListBox->clear();
}

int TnoltComboBox::Count() const
{
    return FListBox->count();
}

QString TnoltComboBox::Item(int index) const
{
    // The list box returns null for an index out of range, which becomes an empty string here.
    const QListWidgetItem *item = FListBox->item(index);
    return item ? item->text() : QString();
}

int TnoltComboBox::findText(const QString &value) const
{
    // The comparison is exact, including case, and the first of several equal items wins.
    for (int i = 0; i < Count(); ++i)
        if (Item(i) == value)
            return i;
    return -1;
}

void TnoltComboBox::SetItemIndex(int index)
{
    const int count = Count();
    // Below -1 becomes the first item and beyond the end the last: with 5 items, -2 gives 0 and 7
    // gives 4. In an empty list every index ends as -1.
    const int clamped = std::min(index < -1 ? 0 : index, count - 1);
    if (clamped == FItemIndex)
        return;
    // Stored before the text changes, so that handlers run by setText already see the new index,
    // and a nested call with the same index returns early.
    FItemIndex = clamped;
    bool textChanged = false;
    if (clamped >= 0) {
        const QString item = Item(clamped);
        textChanged = item != text();
        if (textChanged)
            setText(item); // raises the change handling itself
    }
    // In a read-only list the choice is the change, even when the text stays the same.
    if (FStyle == csDropDownList && !textChanged)
        Change();
    update();
    if (FStyle == csDropDownList) {
        QAccessibleValueChangeEvent chosen(this, Text());
        QAccessible::updateAccessibility(&chosen);
    }
    Q_EMIT currentIndexChanged(clamped);
}

QString TnoltComboBox::Text() const
{
    if (FStyle == csDropDownList && FItemIndex >= 0 && FItemIndex < Count())
        return Item(FItemIndex);
    return text();
}

int TnoltComboBox::MinHeight() const
{
    const int own = fontMetrics().height();
    const int system = QFontMetrics(QApplication::font()).height();
    // The part added to the font height grows with the smaller of the two fonts, so a large font
    // of its own does not inflate it: 16 and 16 give 4 + 16 + 4 + 2 = 26, while 32 and 16 give 42.
    return 4 + own + std::min(own, system) / 4 + 2;
}

void TnoltComboBox::DropDown()
{
    CloseUp();
    if (OnDropDown)
        OnDropDown(this);
    // Counted after OnDropDown, because the handler may have changed the items.
    const int count = Count();
    // With a limit of 8, 3 items give 3 rows and 20 give 8. An empty list also opens at the full 8
    // rows.
    const int rows = count > 0 && count < FDropDownCount ? count : FDropDownCount;
    const int rowHeight = RowHeight();
    FComboWindow->SetRowHeight(rowHeight);
    const int height = rows * rowHeight + 2 * TnoltComboWindow::FrameWidth;

    // Right under the combo box, as wide as it; above it when the screen ends first.
    const QPoint below = mapToGlobal(QPoint(0, this->height()));
    QRect placement(below, QSize(width(), height));
    const QScreen *display = screen();
    const QRect desktop = display ? display->geometry() : QRect(placement.topLeft(), placement.size());
    // For a combo box 24 high with its top at 900, a list 130 high would run from 924 to 1054. On
    // a screen ending at 1000 it moves to 924 - 24 - 130 = 770 and ends at the combo box's top.
    if (below.y() + height > KitBottom(desktop))
        placement.moveTop(below.y() - this->height() - height);
    if (below.x() + width() > KitRight(desktop))
        placement.moveLeft(KitRight(desktop) - width());

    // Colours are taken at each opening, so the pop-up follows changes made to the palette or to
    // this control since the last one.
    QPalette windowColors = FComboWindow->palette();
    windowColors.setColor(QPalette::Window, bv::platform::ToQColor(KitColor(kcBtnShadow)));
    FComboWindow->setPalette(windowColors);
    QPalette listColors = FListBox->palette();
    listColors.setColor(QPalette::Base, palette().color(QPalette::Base));
    FListBox->setPalette(listColors);

    // With nothing chosen the first row is merely made current; FItemIndex stays -1 until a row is
    // picked.
    FListBox->clearSelection();
    if (FItemIndex >= 0 && FItemIndex < count)
        FListBox->setCurrentRow(FItemIndex);
    else if (count > 0)
        FListBox->setCurrentRow(0);
    FComboWindow->setGeometry(placement);
    FComboWindow->show();
    AnnounceExpanded(this);
    FListBox->setFocus(Qt::PopupFocusReason);
    // An empty list has no current item to scroll to.
    if (QListWidgetItem *current = FListBox->currentItem())
        FListBox->scrollToItem(current);
}

void TnoltComboBox::CloseUp()
{
    if (FComboWindow->isVisible())
        FComboWindow->hide();
}

bool TnoltComboBox::DroppedDown() const
{
    return FComboWindow->isVisible();
}

void TnoltComboBox::ListBoxClick()
{
    // The handler runs before the index moves, so it still finds the previous choice. Unlike
    // Choose, this path emits no activated signal.
    if (OnListBoxClick)
        OnListBoxClick(this);
    SetItemIndex(FListBox->currentRow());
    CloseUp();
}

void TnoltComboBox::ListMouseUp(QPoint position)
{
    Choose(FListBox->indexAt(position).row());
}

void TnoltComboBox::ListKey(int key)
{
    // Any key but Escape takes the current row, so the caller must pass on only keys that are
    // meant to end the choice.
    if (key == Qt::Key_Escape)
        CloseUp();
    else
        Choose(FListBox->currentRow());
}

void TnoltComboBox::Choose(int index)
{
    // A row of -1 clears the choice and closes the list without activated. Picking the item
    // already chosen does emit activated, though currentIndexChanged stays silent.
    SetItemIndex(index);
    CloseUp();
    if (FItemIndex >= 0)
        Q_EMIT activated(FItemIndex);
}

void TnoltComboBox::PopupHidden()
{
    update();
    AnnounceExpanded(this);
    // The focus returns before OnCloseUp runs, so a handler that moves it elsewhere has the last
    // word.
    if (isEnabled())
        setFocus(Qt::PopupFocusReason);
    if (OnCloseUp)
        OnCloseUp(this);
}

void TnoltComboBox::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Tested first, since a plain Down further on would step to the next item instead.
    if (key == Qt::Key_Down && (event->modifiers() & Qt::AltModifier)) {
        DropDown();
        return;
    }
    // In the editable style Page Up, Page Down, Home and End stay with the edit field; Up and Down
    // step through the items in both styles.
    const bool typing = FStyle == csDropDown;
    bool stepped = true;
    if (key == Qt::Key_PageUp && !typing)
        SetItemIndex(FItemIndex - kPageStep);
    else if (key == Qt::Key_PageDown && !typing)
        SetItemIndex(FItemIndex + kPageStep);
    else if (key == Qt::Key_End && !typing)
        SetItemIndex(Count() - 1);
    else if (key == Qt::Key_Home && !typing)
        SetItemIndex(0);
    else if (key == Qt::Key_Up) {
        // Going up from 0 would ask for -1 and clear the choice.
        if (FItemIndex > 0)
            SetItemIndex(FItemIndex - 1);
    } else if (key == Qt::Key_Down)
        SetItemIndex(FItemIndex + 1);
    else
        stepped = false;
    if (!stepped && !typing && IsTypedText(*event)) {
        SelectByTypedPrefix(event->text());
        event->accept();
        return;
    }
    if (!stepped) {
        TnoltEdit::keyPressEvent(event);
        return;
    }
    // Page Up from item 2 asks for 2 - 3 = -1, which means no choice; this brings it back to the
    // first item. Up or Down with nothing chosen ends on an item too, unless the list is empty.
    if (FItemIndex < 0)
        SetItemIndex(0);
    event->accept();
}

void TnoltComboBox::keyReleaseEvent(QKeyEvent *event)
{
    TnoltEdit::keyReleaseEvent(event);
    const int key = event->key();
    // Up and Down have already chosen by index; matching by text afterwards could move the choice
    // to another item with the same text.
    if (key != Qt::Key_Tab && key != Qt::Key_Backtab && !IsEnterKey(key) && key != Qt::Key_Up && key != Qt::Key_Down)
        SelectMatchingItem();
}

void TnoltComboBox::mousePressEvent(QMouseEvent *event)
{
    TnoltEdit::mousePressEvent(event);
    if (FStyle == csDropDownList && event->button() != Qt::RightButton)
        DropDown();
}

void TnoltComboBox::wheelEvent(QWheelEvent *event)
{
    // Fine-grained devices send less than a notch at a time, so the remainder is carried over:
    // three turns of 50 make 150, one notch with 30 left. Division truncates towards zero, so a
    // downward remainder stays negative.
    FWheelRest += event->angleDelta().y();
    const int notches = FWheelRest / kWheelNotch;
    FWheelRest -= notches * kWheelNotch;
    // Turning up lowers the index. The lower limit keeps it from reaching -1, and SetItemIndex
    // limits the other end.
    if (notches != 0)
        SetItemIndex(std::max(FItemIndex - notches, 0));
    event->accept();
}

void TnoltComboBox::focusInEvent(QFocusEvent *event)
{
    TnoltEdit::focusInEvent(event);
    // The read-only text shows the focus as a selection.
    if (FStyle == csDropDownList)
        selectAll();
}

void TnoltComboBox::focusOutEvent(QFocusEvent *event)
{
    TnoltEdit::focusOutEvent(event);
    if (FStyle == csDropDownList)
        deselect();
}

void TnoltComboBox::resizeEvent(QResizeEvent *event)
{
    TnoltEdit::resizeEvent(event);
    // The corrected size brings a resize event of its own, and that one places the button.
    if (height() < MinHeight())
        resize(width(), MinHeight());
    else
        PlaceButton();
}

void TnoltComboBox::changeEvent(QEvent *event)
{
    TnoltEdit::changeEvent(event);
    // Row height and both size hints are derived from the font.
    if (event->type() == QEvent::FontChange) {
        FComboWindow->SetRowHeight(RowHeight());
        updateGeometry();
    }
}

QSize TnoltComboBox::sizeHint() const
{
    return QSize(TnoltEdit::sizeHint().width(), MinHeight());
}

QSize TnoltComboBox::minimumSizeHint() const
{
    return QSize(TnoltEdit::minimumSizeHint().width(), MinHeight());
}

void TnoltComboBox::SelectMatchingItem()
{
    // Lets typed text choose the item it spells exactly; text that matches no item leaves the
    // choice as it was.
    const QString current = Text();
    for (int i = 0; i < Count(); ++i)
        if (Item(i) == current)
            SetItemIndex(i);
}

void TnoltComboBox::SelectByTypedPrefix(const QString &typed)
{
    // The timer restarts with each key, so the limit applies to the pause between two letters, not
    // to the whole prefix.
    if (!FLastTyped.isValid() || FLastTyped.elapsed() > QApplication::keyboardInputInterval())
        FTypedPrefix.clear();
    FLastTyped.start();
    FTypedPrefix += typed;
    const int count = Count();
    if (count == 0)
        return;
    // One letter, or the same letter again and again, steps on from the selected item; a longer
    // prefix may still be the selected item's.
    const QString first = FTypedPrefix.left(1);
    const bool oneLetter = FTypedPrefix.count(first, Qt::CaseInsensitive) == FTypedPrefix.size();
    const QString prefix = oneLetter ? first : FTypedPrefix;
    // With Ada, Bob and Ben and Bob selected, "b" starts at 2 and finds Ben; a second "b" starts
    // past the end, wraps to 0 and finds Bob. An "e" after the first "b" starts at Ben itself,
    // which matches "be" and stays.
    const int start = FItemIndex < 0 ? 0 : (oneLetter ? FItemIndex + 1 : FItemIndex);
    for (int i = 0; i < count; ++i) {
        const int index = (start + i) % count;
        if (Item(index).startsWith(prefix, Qt::CaseInsensitive)) {
            SetItemIndex(index);
            // Setting the text drops the selection that shows the focus, so it is made again.
            selectAll();
            return;
        }
    }
}

void TnoltComboBox::ItemsChanged()
{
    const int count = Count();
    FButton->setEnabled(count > 0);
    if (FItemIndex >= count) {
        // Written directly rather than through SetItemIndex, so that the edit text stays and
        // Change does not run; listeners still hear of the lost choice.
        FItemIndex = -1;
        Q_EMIT currentIndexChanged(-1);
    }
}

void TnoltComboBox::PlaceButton()
{
    // The button stays inside a single border, so it does not cover the frame.
    const int border = BorderStyle() == bsSingle ? BorderWidth : 0;
    const QRect client = rect().adjusted(border, border, -border, -border);
    FButton->setGeometry(KitRight(client) - ButtonWidth, client.y(), ButtonWidth, client.height());
}

} // namespace kit
