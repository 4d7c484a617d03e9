#pragma once

#include <QWidget>

namespace kit {

class TnoltComboBox;
class TnoltListBox;

// The pop-up window of a kit combo box: a kit list box inside a one-pixel frame in the window's
// colour (the palette's button shadow), which sets the list apart from the form. It closes when
// the user clicks outside it; a click on its own combo box only closes it (it does not reach the
// combo box and open it again). Esc, Enter and Space in the list and a released mouse button over
// the list go to the combo box.
class TnoltComboWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int FrameWidth = 1;

    explicit TnoltComboWindow(TnoltComboBox *comboBox);

    TnoltComboBox *ComboBox() const { return FComboBox; }
    TnoltListBox *ListBox() const { return FListBox; }

    int RowHeight() const { return FRowHeight; }
    void SetRowHeight(int height);

    // The combo box is going away: report nothing more to it.
    void Detach() { FComboBox = nullptr; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    TnoltComboBox *FComboBox;
    TnoltListBox *FListBox;
    int FRowHeight = 13;
};

} // namespace kit
