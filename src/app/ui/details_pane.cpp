#include "app/ui/details_pane.h"

#include "app/core/details_rows.h"
#include "app/core/link_opener.h"
#include "app/ui/details_delegate.h"
#include "app/ui/details_model.h"
#include "app/ui/item_list_cell.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

namespace bv {

TDetailsPane::TDetailsPane(QWidget *parent)
    : TKitTreeView(kit::TScrollHostKind::DrawGrid, kit::kcWindow, parent), FModel(new TDetailsModel(this)),
      FDelegate(new TDetailsDelegate(this)), FPopupMenu(new QMenu(this))
{
    setObjectName(QStringLiteral("vdtFields"));
    setModel(FModel);
    setItemDelegate(FDelegate);
    setHeaderHidden(true);
    SetUpRowList(this);
    setUniformRowHeights(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    SetScrollBars(kit::ssVertical);
    header()->setMinimumSectionSize(5);
    header()->setStretchLastSection(false);
    header()->resizeSection(0, FieldColumnWidth);
    header()->resizeSection(1, ValueColumnWidth);
    // Wrapped rows take their height from the value column's width.
    connect(header(), &QHeaderView::sectionResized, this, [this] { scheduleDelayedItemsLayout(); });

    FPopupMenu->setObjectName(QStringLiteral("DetailsPopupMenu"));
    QAction *copy = FPopupMenu->addAction(QStringLiteral("Copy to clipboard"));
    copy->setObjectName(QStringLiteral("TBItem187"));
    connect(copy, &QAction::triggered, this, [this] { CopyToClipboard(); });
    QAction *help = FPopupMenu->addAction(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("TBItem188"));
    connect(help, &QAction::triggered, this, [this] {
        if (OnHelp)
            OnHelp();
    });
    FPopupMenu->addSeparator();
    FPopupMenu->addAction(QStringLiteral("Cancel"));
}

void TDetailsPane::ShowItem(const TItem &item)
{
    FModel->ShowItem(item);
}

void TDetailsPane::Clear()
{
    FModel->Clear();
}

bool TDetailsPane::HasItem() const
{
    return FModel->HasItem();
}

void TDetailsPane::ApplyStyles(const TAreaStyle &labels, const TAreaStyle &data, int dateStyle)
{
    FDelegate->SetStyles(labels, data);
    SetBaseColor(this, data.Background);
    FModel->SetDateStyle(dateStyle);
    scheduleDelayedItemsLayout();
    viewport()->update();
}

std::vector<int> TDetailsPane::SelectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex &index : selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool TDetailsPane::CopyToClipboard()
{
    const std::vector<int> rows = SelectedRows();
    if (!currentIndex().isValid() || rows.empty() || !HasItem())
        return false;
    QGuiApplication::clipboard()->setText(DetailsCopyText(FModel->Item(), rows));
    return true;
}

bool TDetailsPane::OpenFocusedLink()
{
    if (!currentIndex().isValid() || !HasItem())
        return false;
    const QString link = DetailsLinkText(FModel->Item(), currentIndex().row());
    return !link.isEmpty() && OpenLink(link);
}

void TDetailsPane::mouseDoubleClickEvent(QMouseEvent *event)
{
    TKitTreeView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        OpenFocusedLink();
}

void TDetailsPane::contextMenuEvent(QContextMenuEvent *event)
{
    FPopupMenu->popup(event->globalPos());
    event->accept();
}

bool TDetailsPane::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::Resize)
        FitValueColumn();
    return TKitTreeView::viewportEvent(event);
}

void TDetailsPane::FitValueColumn()
{
    header()->resizeSection(1, std::max(header()->minimumSectionSize(), viewport()->width() - columnWidth(0)));
}

} // namespace bv
