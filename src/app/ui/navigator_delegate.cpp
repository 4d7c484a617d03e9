/*
 * Draws a navigator row from the model's roles and places the editor over its name. LayoutRow
 * alone decides where the parts go; painting, the size hint, the editor and the tool tip take
 * their rectangles from it, so a change there moves them together.
 */
#include "app/ui/navigator_delegate.h"

#include "app/core/folder_node_data.h"
#include "app/ui/cut_off_text_tip.h"
#include "app/ui/navigator_model.h"
#include "app/ui/navigator_pictures.h"
#include "platform/sys_color.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPainter>

namespace bv {

namespace {

constexpr int kPictureSize = 16;
constexpr int kLeftMargin = 2;
constexpr int kPictureGap = 2;
constexpr int kTextMargin = 4;
constexpr int kStaticTextGap = 5;
const QColor kNavy(0, 0, 128);

QRect PictureRect(int left, const QRect &row)
{
    // Centres the picture in the row: at a height of 20, 2 pixels stay free above and below.
    return {left, row.top() + (row.height() - kPictureSize) / 2, kPictureSize, kPictureSize};
}

} // namespace

TNavigatorDelegate::TNavigatorDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

TNavigatorDelegate::TRowLayout TNavigatorDelegate::LayoutRow(const QStyleOptionViewItem &option,
                                                             const QModelIndex &index) const
{
    // With the row starting at 0, the icon is at 2 and the name at 22. A marker takes 20 and
    // pushes the name to 40. A name 50 wide at 22 puts the count at 77.
    const QRect &row = option.rect;
    const QFontMetrics metrics(option.font);
    TRowLayout layout;
    int x = row.left() + kLeftMargin;
    layout.Icon = PictureRect(x, row);
    x += kPictureSize + kPictureGap;
    // 0 is a real marker picture; only -1 means none.
    if (index.data(TNavigatorModel::FlagMarkerRole).toInt() >= 0) {
        layout.Marker = PictureRect(x, row);
        x += kPictureSize + kPictureGap;
    }
    // The gap added behind the last picture is replaced by the wider text margin.
    x += kTextMargin - kPictureGap;
    const int nameWidth = metrics.horizontalAdvance(index.data(Qt::DisplayRole).toString());
    layout.Name = QRect(x, row.top(), nameWidth, row.height());
    const QString staticText = index.data(TNavigatorModel::StaticTextRole).toString();
    // Otherwise the rectangle stays empty, which paint and sizeHint take as no count to show.
    if (!staticText.isEmpty())
        layout.StaticText =
            QRect(x + nameWidth + kStaticTextGap, row.top(), metrics.horizontalAdvance(staticText), row.height());
    return layout;
}

void TNavigatorDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QPalette &palette = option.palette;
    const bool selected = option.state & QStyle::State_Selected;
    // The focused row of a tree that has the keyboard focus.
    const bool focusedRow = option.state & QStyle::State_HasFocus;
    QColor background = palette.color(QPalette::Base);
    if (selected)
        background = focusedRow ? palette.color(QPalette::Highlight) : palette.color(QPalette::Button);
    // The base class is not called to paint, so this fill is what clears the row's old pixels.
    painter->fillRect(option.rect, background);

    const TRowLayout layout = LayoutRow(option, index);
    painter->drawPixmap(layout.Icon, index.data(Qt::DecorationRole).value<QPixmap>());
    // The role counts from 0 and the picture function from 1: FlagMarker 3 gives role 2 and
    // picture 3.
    if (!layout.Marker.isEmpty())
        painter->drawPixmap(layout.Marker, FlagMarkerPicture(index.data(TNavigatorModel::FlagMarkerRole).toInt() + 1));

    const TColor textColor = index.data(TNavigatorModel::TextColorRole).toInt();
    // 0 stands for no colour of its own and follows the palette.
    QColor nameColor = textColor == 0 ? palette.color(QPalette::Text) : platform::ToQColor(textColor);
    QColor staticColor = kNavy;
    // The highlight text colour only on the highlight: a focused row that is not selected (a
    // click on the empty part of the tree) keeps its colours on the base colour.
    if (focusedRow && selected)
        nameColor = staticColor = palette.color(QPalette::HighlightedText);
    painter->setFont(option.font);
    painter->setPen(nameColor);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    painter->drawText(layout.Name, flags, index.data(Qt::DisplayRole).toString());
    if (!layout.StaticText.isEmpty()) {
        painter->setPen(staticColor);
        painter->drawText(layout.StaticText, flags, index.data(TNavigatorModel::StaticTextRole).toString());
    }
}

QSize TNavigatorDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem sized = option;
    // Laid out from 0, so that the right edge of the last part gives the width. The fixed height
    // keeps rows equal whatever the font.
    sized.rect = QRect(0, 0, 0, RowHeight);
    const TRowLayout layout = LayoutRow(sized, index);
    const QRect &last = layout.StaticText.isEmpty() ? layout.Name : layout.StaticText;
    // QRect::right() is the last pixel inside, hence the 1. A name 50 wide at 22 ends at 71, which
    // gives 71 + 1 + 4 = 76.
    return {last.right() + 1 + kTextMargin, RowHeight};
}

QWidget *TNavigatorDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *editor = new QLineEdit(parent);
    editor->setObjectName(QStringLiteral("FolderNameEdit"));
    // Typed or pasted text is held to the name length of the folder record.
    editor->setMaxLength(TFolderNodeData::NameLength);
    return editor;
}

void TNavigatorDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    static_cast<QLineEdit *>(editor)->setText(index.data(Qt::EditRole).toString());
}

void TNavigatorDelegate::setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const
{
    if (OnNewText)
        OnNewText(index, static_cast<QLineEdit *>(editor)->text());
}

void TNavigatorDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                              const QModelIndex &index) const
{
    const TRowLayout layout = LayoutRow(option, index);
    const int left = layout.Name.left() - 2;
    // The field reaches to the row's right edge, but never gets narrower than its size hint. With
    // the edge at 199 and left at 38 the first value is 162; with left at 208 it would be -8, so
    // the hint is used.
    const int width = std::max(option.rect.right() + 1 - left, editor->sizeHint().width());
    editor->setGeometry(left, option.rect.top(), width, option.rect.height());
}

bool TNavigatorDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    // Only the name's rectangle is passed on, so a cut-off count alone brings no tip. Returning
    // true keeps the base class from showing its own.
    ShowCutOffTextTip(*event, view, LayoutRow(option, index).Name, view->viewport()->rect(),
                      index.data(Qt::DisplayRole).toString());
    return true;
}

} // namespace bv
