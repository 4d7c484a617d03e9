#pragma once

#include "kit/nolt_edit.h"

#include <QElapsedTimer>
#include <QStringList>
#include <functional>

namespace kit {

class TnoltButton;
class TnoltComboWindow;
class TnoltListBox;

// csDropDown: the text can be typed; csDropDownList: the text is the selected item's, read-only.
enum TComboBoxStyle : int { csDropDown, csDropDownList };

// A combo box made of a kit edit, a square drop-down button at its right and a pop-up
// holding a kit list box (with kit scroll bars). The selected item (ItemIndex) is kept apart from
// the text: choosing an item copies its string into the text; typing the exact string of an item
// selects it when the key is released.
//
// Keys: Alt+Down drops the list down; Up and Down step through the items, and without typing
// (csDropDownList) Page Up/Down step by three, Home and End go to the ends, and letters typed in
// quick succession select the first item that starts with them (ignoring case; the same letter
// again steps to the next item with that letter), as drop-down lists do. The mouse wheel steps
// one item per notch. In the list, a released mouse button, Enter or Space chooses, Esc cancels;
// clicking anywhere else closes it.
//
// Besides the kit's names, the QComboBox names that forms use are here too (addItem, count,
// currentIndex, currentText, currentIndexChanged ...), so that a form can swap a QComboBox for it.
class TnoltComboBox : public TnoltEdit
{
    Q_OBJECT

public:
    static constexpr int ButtonWidth = 15;

    explicit TnoltComboBox(QWidget *parent = nullptr);
    ~TnoltComboBox() override;

    TnoltButton *ComboButton() const { return FButton; }
    TnoltListBox *ListBox() const { return FListBox; }
    TnoltComboWindow *ComboWindow() const { return FComboWindow; }

    // Stored only.
    bool AutoComplete() const { return FAutoComplete; }
    void SetAutoComplete(bool value) { FAutoComplete = value; }

    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle value);
    // Rows of the drop-down list (stored; the next drop-down uses it).
    int DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int value);
    // Height of a list row; rows are never lower than a line of the list's font.
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int value);
    int RowHeight() const;
    bool Sorted() const;
    void SetSorted(bool value);

    // The list's strings. The drop-down button is enabled exactly while there is at least one.
    QStringList Items() const;
    void SetItems(const QStringList &items);
    void AddItem(const QString &item);
    // Removes every item; nothing is selected afterwards.
    void ClearItems();
    int Count() const;
    QString Item(int index) const;

    // The selected item, -1 for none. When the items change so that it names no item any more, it
    // becomes -1 (the text stays).
    int ItemIndex() const { return FItemIndex; }
    // Clamps index (below -1 to 0, beyond the last item to the last one), and unless that is the
    // current one selects it and copies its string into the text.
    virtual void SetItemIndex(int index);

    // csDropDownList with an item selected: that item's string; otherwise the edit's text.
    QString Text() const;
    void SetText(const QString &value) { setText(value); }

    // The lowest height that shows a line of text in the font inside the border.
    int MinHeight() const;

    // Opens the list under the combo box (above it when there is no room below).
    virtual void DropDown();
    // Closes the list; nothing when it is closed.
    virtual void CloseUp();
    // OnListBoxClick, then the list's current item is chosen and the list closed. Not called by
    // the list itself; for descendants.
    virtual void ListBoxClick();
    bool DroppedDown() const;

    std::function<void(TnoltComboBox *)> OnDropDown;
    std::function<void(TnoltComboBox *)> OnCloseUp;
    std::function<void(TnoltComboBox *)> OnListBoxClick;

    // The QComboBox names.
    int count() const { return Count(); }
    void addItem(const QString &item) { AddItem(item); }
    void addItems(const QStringList &items);
    QString itemText(int index) const { return Item(index); }
    // The first item whose string equals text exactly; -1 when none does.
    int findText(const QString &value) const;
    int currentIndex() const { return FItemIndex; }
    void setCurrentIndex(int index) { SetItemIndex(index); }
    QString currentText() const { return Text(); }
    bool isEditable() const { return FStyle == csDropDown; }
    void setEditable(bool editable) { SetStyle(editable ? csDropDown : csDropDownList); }
    int maxVisibleItems() const { return FDropDownCount; }
    void setMaxVisibleItems(int rows) { SetDropDownCount(rows); }
    void showPopup() { DropDown(); }
    void hidePopup() { CloseUp(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // ItemIndex changed, by the program or the user.
    void currentIndexChanged(int index);
    // The user chose an item in the list (also when it was selected already).
    void activated(int index);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void BorderChanged() override { PlaceButton(); }

private:
    friend class TnoltComboWindow;

    // The pop-up's parts report here.
    void ListMouseUp(QPoint position);
    void ListKey(int key);
    void PopupHidden();

    void SelectMatchingItem();
    // Type-ahead of csDropDownList: typed joins the letters typed just before it.
    void SelectByTypedPrefix(const QString &typed);
    void ItemsChanged();
    void PlaceButton();
    // The user's choice of the list's current item.
    void Choose(int index);

    TnoltButton *FButton;
    TnoltComboWindow *FComboWindow;
    TnoltListBox *FListBox;
    bool FAutoComplete = false;
    TComboBoxStyle FStyle = csDropDown;
    int FDropDownCount = 8;
    int FItemHeight = 13;
    int FItemIndex = -1;
    int FWheelRest = 0;
    QString FTypedPrefix;
    QElapsedTimer FLastTyped;
};

} // namespace kit
