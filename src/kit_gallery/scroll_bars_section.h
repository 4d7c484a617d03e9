#pragma once

// The gallery's range-bar section: a memo, a list view, a list box, a check list box and a draw
// grid with in-place kit scroll bars, and a custom control that scrolls with its own kit bars.

#include "kit/kit_draw.h"
#include "kit/kit_palette.h"
#include "kit/nolt_draw_grid.h"
#include "kit/nolt_list_box.h"
#include "kit/nolt_list_view.h"
#include "kit/nolt_memo.h"
#include "kit/nolt_scrollable_control.h"
#include "platform/sys_color.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace gallery {

// A 600 x 400 map of numbered squares, scrolled with the control's own kit bars.
class ScrolledCanvas : public kit::TnoltScrollableControl
{
public:
    explicit ScrolledCanvas(QWidget *parent) : kit::TnoltScrollableControl(parent)
    {
        setObjectName(QStringLiteral("ScrolledCanvas"));
        SetScrollBars(kit::sbmBoth);
    }

protected:
    void WMHScroll(int, int position) override { ScrollTo(QPoint(position, FOffset.y())); }
    void WMVScroll(int, int position) override { ScrollTo(QPoint(FOffset.x(), position)); }

    void resizeEvent(QResizeEvent *event) override
    {
        kit::TnoltScrollableControl::resizeEvent(event);
        Fit();
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QRect client = ClientRect();
        painter.setClipRect(client);
        kit::KitFillRect(painter, client, kit::KitColor(kit::kcWindow));
        painter.setPen(bv::platform::ToQColor(kit::KitColor(kit::kcWindowText)));
        for (int row = 0; row < kContent.height() / kCell; ++row)
            for (int col = 0; col < kContent.width() / kCell; ++col) {
                const QRect cell(col * kCell - FOffset.x(), row * kCell - FOffset.y(), kCell, kCell);
                if (!cell.intersects(client))
                    continue;
                if ((row + col) % 2 == 0)
                    kit::KitFillRect(painter, cell, kit::KitColor(kit::kcBtnFace));
                painter.drawText(cell, Qt::AlignCenter, QStringLiteral("%1,%2").arg(col).arg(row));
            }
    }

private:
    void Fit()
    {
        // Twice, as one bar appearing may make room short for the other.
        for (int pass = 0; pass < 2; ++pass) {
            FOffset.setY(UpdateScrollBar(kit::SB_VERT, kContent.height(), FOffset.y()));
            FOffset.setX(UpdateScrollBar(kit::SB_HORZ, kContent.width(), FOffset.x()));
        }
    }

    void ScrollTo(QPoint offset)
    {
        FOffset = offset;
        update();
    }

    static constexpr QSize kContent{600, 400};
    static constexpr int kCell = 50;
    QPoint FOffset;
};

inline QWidget *Captioned(const QString &caption, QWidget *control, QWidget *parent, int minimumWidth = 200)
{
    auto *column = new QWidget(parent);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(caption, column));
    layout->addWidget(control, 1);
    control->setMinimumSize(minimumWidth, 170);
    return column;
}

inline kit::TnoltMemo *SampleMemo(QWidget *parent)
{
    auto *memo = new kit::TnoltMemo(parent);
    memo->setObjectName(QStringLiteral("Memo"));
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QStringList lines;
    for (int i = 1; i <= 60; ++i)
        lines << QStringLiteral("%1. A line of notes that is wider than the memo itself").arg(i);
    memo->setPlainText(lines.join(QLatin1Char('\n')));
    return memo;
}

inline kit::TnoltListView *SampleListView(QWidget *parent)
{
    auto *view = new kit::TnoltListView(parent);
    view->setObjectName(QStringLiteral("ListView"));
    view->setHeaderLabels({QStringLiteral("Toolbar button"), QStringLiteral("Shortcut")});
    for (int i = 1; i <= 40; ++i)
        view->addTopLevelItem(new QTreeWidgetItem(
            QStringList{QStringLiteral("Command number %1").arg(i), QStringLiteral("Ctrl+%1").arg(i)}));
    view->header()->resizeSection(0, 180);
    return view;
}

inline kit::TnoltListBox *SampleListBox(QWidget *parent)
{
    auto *list = new kit::TnoltListBox(parent);
    list->setObjectName(QStringLiteral("ListBox"));
    for (int i = 1; i <= 40; ++i)
        list->addItem(QStringLiteral("Entry %1").arg(i));
    return list;
}

inline kit::TnoltCheckListBox *SampleCheckListBox(QWidget *parent)
{
    auto *list = new kit::TnoltCheckListBox(parent);
    list->setObjectName(QStringLiteral("CheckListBox"));
    for (int i = 1; i <= 40; ++i)
        list->AddItem(QStringLiteral("Option %1").arg(i), i % 3 == 1);
    return list;
}

inline kit::TnoltDrawGrid *SampleDrawGrid(QWidget *parent)
{
    auto *grid = new kit::TnoltDrawGrid(parent);
    grid->setObjectName(QStringLiteral("DrawGrid"));
    grid->SetRowCount(30);
    grid->SetColCount(8);
    grid->SetDefaultColWidth(48);
    grid->SetDefaultRowHeight(22);
    grid->OnDrawCell = [](QPainter &painter, int col, int row, const QRect &rect, bool selected) {
        using namespace kit;
        KitFillRect(painter, rect, KitColor(selected ? kcHighlight : (row % 2 ? kcWindow : kcBtnFace)));
        painter.setPen(bv::platform::ToQColor(KitColor(selected ? kcHighlightText : kcWindowText)));
        painter.drawText(rect, Qt::AlignCenter, QStringLiteral("%1%2").arg(QChar('A' + col)).arg(row + 1));
    };
    return grid;
}

inline QGroupBox *ScrollBarsSection(QWidget *parent)
{
    auto *box = new QGroupBox(QStringLiteral("Range bars and scroll-bar hosts (middle button pans)"), parent);
    box->setObjectName(QStringLiteral("ScrollBarsSection"));
    auto *row = new QHBoxLayout(box);
    row->addWidget(Captioned(QStringLiteral("Memo"), SampleMemo(box), box));
    row->addWidget(Captioned(QStringLiteral("List view"), SampleListView(box), box));
    row->addWidget(Captioned(QStringLiteral("List box"), SampleListBox(box), box, 110));
    row->addWidget(Captioned(QStringLiteral("Check list box"), SampleCheckListBox(box), box, 120));
    row->addWidget(Captioned(QStringLiteral("Draw grid"), SampleDrawGrid(box), box));
    row->addWidget(Captioned(QStringLiteral("Control with its own bars"), new ScrolledCanvas(box), box));
    return box;
}

} // namespace gallery
