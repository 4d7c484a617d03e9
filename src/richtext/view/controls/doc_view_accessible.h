#pragma once

#include <QAccessibleWidget>

namespace dv {

class TCustomDocView;
class TCustomDocViewEdit;

// What assistive technology (screen readers, automation) reads of a view: its document as one text, with the
// caret and the selection, addressed by the linear character positions the window-text functions use. Breaks
// between lines read as "\n". Positions inside a table's cells are read and selected; screen rectangles are
// given for positions of the view's own document.
class TDocViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit TDocViewAccessible(TCustomDocView &view);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

protected:
    TCustomDocView &View() const;
};

// The editor's: the text can also be changed, each change one undoable insertion or deletion at the place.
class TDocViewEditAccessible : public TDocViewAccessible, public QAccessibleEditableTextInterface
{
public:
    explicit TDocViewEditAccessible(TCustomDocViewEdit &editor);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

private:
    TCustomDocViewEdit &Editor() const;
};

// What assistive technology reads of a view at one moment: the whole text (breaks as "\n"), the caret and the
// selection's ends (both at the caret, or both 0 in a view, when nothing is selected).
struct TDVAccessibleState
{
    QString Text;
    int Caret = 0;
    int SelStart = 0;
    int SelEnd = 0;
};
TDVAccessibleState ReadAccessibleState(TCustomDocView &view);

// Makes Qt's accessibility answer views with the interfaces above (installed once, by the first view made).
void InstallDocViewAccessibility();

} // namespace dv
