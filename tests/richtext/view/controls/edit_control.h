#pragma once

#include "richtext/model/items/kinds/item_control.h"
#include "richtext/view/controls/dv_scroller.h"

#include <QImage>
#include <QLineEdit>

namespace dv_test {

// An edit box embedded in a document: the item control over a QLineEdit, which it owns.
class TEditControl : public dv::TDVItemControl
{
public:
    explicit TEditControl(QWidget *parent) : FEdit(new QLineEdit(parent)) { FEdit->resize(60, 20); }
    ~TEditControl() override { delete FEdit; }
    QLineEdit *Edit() const { return FEdit; }

    QObject *Object() const override { return FEdit; }
    QString ClassName() const override { return QStringLiteral("TEdit"); }
    int Width() const override { return FEdit->width(); }
    int Height() const override { return FEdit->height(); }
    void SetWidth(int value) override { FEdit->resize(value, FEdit->height()); }
    void SetLeft(int value) override { FEdit->move(value, FEdit->y()); }
    int Tag() const override { return dv::TDVScroller::ControlTag(FEdit); }
    void SetTag(int value) override { dv::TDVScroller::SetControlTag(FEdit, value); }
    void SetTopFromTag() override { dv::TDVScroller::SetTopFromTag(FEdit); }
    bool Visible() const override { return FEdit->isVisible(); }
    void SetVisible(bool value) override { FEdit->setVisible(value); }
    QObject *ParentControl() const override { return FEdit->parent(); }
    // Embedded controls live on the viewport of the view that shows their document.
    void SetParentControl(QObject *parent) override
    {
        auto *scroller = dynamic_cast<dv::TDVScroller *>(parent);
        FEdit->setParent(scroller != nullptr ? scroller->viewport() : qobject_cast<QWidget *>(parent));
    }
    bool CanTakeFocus() const override { return FEdit->isEnabled() && (FEdit->focusPolicy() & Qt::TabFocus); }
    void SetFocus() override { FEdit->setFocus(Qt::TabFocusReason); }
    QImage Image() const override { return FEdit->grab().toImage(); }
    bool SaveToStream(QIODevice &) const override { return false; }
    bool LoadFromStream(QIODevice &) override { return false; }

private:
    QLineEdit *FEdit;
};

} // namespace dv_test
