#pragma once

#include <QStyledItemDelegate>

#include <functional>

namespace bv {

// Draws the navigator's rows and edits a folder name in place.
//
// A row shows the folder picture, the flag marker when there is one, the name in the folder's text
// colour and, for every folder but the home folder, the item count in brackets in navy. The focused
// row of a tree that has the keyboard focus is drawn in the highlight colours; the focused row of a
// tree without it keeps its text colours on the button face. A name cut off by the tree's edge shows
// whole as the row's tool tip.
class TNavigatorDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int RowHeight = 20;

    // Where the parts of a row go inside its rectangle.
    struct TRowLayout
    {
        QRect Icon;
        QRect Marker; // empty without a marker
        QRect Name;
        QRect StaticText;
    };

    explicit TNavigatorDelegate(QObject *parent = nullptr);

    TRowLayout LayoutRow(const QStyleOptionViewItem &option, const QModelIndex &index) const;

    // The text an in-place edit delivers (the name rule lives with the caller); the model is never
    // written by the editor itself.
    std::function<void(const QModelIndex &index, const QString &text)> OnNewText;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;
};

} // namespace bv
