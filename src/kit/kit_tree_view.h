#pragma once

#include "kit/scroll_host.h"

#include <QTreeView>

namespace kit {

// A kit-hosted tree view that tells assistive technology of its current row as of the keyboard
// focus only while it has the focus: its own accessible interface (TTreeViewAccessible) shows the
// current row focused only then, a current row that changes while the keys are elsewhere (the
// list following another control) sends no focus event, and the keys coming in announce the
// current row after the view itself.
class TKitTreeView : public TKitScrollHost<QTreeView>
{
    Q_OBJECT

protected:
    TKitTreeView(TScrollHostKind kind, std::optional<TKitColor> color, QWidget *parent);

    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    void AnnounceCurrentRow();
};

} // namespace kit
