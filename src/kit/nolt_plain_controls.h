#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

// The kit's names for the stock controls that forms use: they add nothing but a name (and the
// drop-down button's arrow look); KitStyle gives them the kit's look. The radio button, which
// adds its Tab stop rule, is in nolt_radio_button.h.
namespace kit {

// A push button. With ComboArrow it is the square drop-down button of a combo box, which paints
// its own face with a down-pointing triangle in either look.
class TnoltButton : public QPushButton
{
    Q_OBJECT

public:
    explicit TnoltButton(QWidget *parent = nullptr) : QPushButton(parent) { setAttribute(Qt::WA_Hover); }
    explicit TnoltButton(const QString &text, QWidget *parent = nullptr) : QPushButton(text, parent)
    {
        setAttribute(Qt::WA_Hover);
    }

    // The side of the square drop-down face; it has no caption to make room for.
    static constexpr int ComboArrowSize = 15;

    bool ComboArrow() const { return FComboArrow; }
    void SetComboArrow(bool value)
    {
        FComboArrow = value;
        updateGeometry();
        update();
    }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool FComboArrow = false;
};

class TnoltCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    using QCheckBox::QCheckBox;
};

class TnoltGroupBox : public QGroupBox
{
    Q_OBJECT

public:
    using QGroupBox::QGroupBox;
};

class TnoltLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;
};

} // namespace kit
