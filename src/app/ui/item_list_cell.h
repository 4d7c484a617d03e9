#pragma once

#include "app/core/user_settings.h"

#include <QColor>
#include <QFont>
#include <QRect>

class QPainter;
class QStyleOptionViewItem;
class QTreeView;
class QWidget;

namespace bv {

// How a cell of the item list or the details pane looks: an unselected cell in its area's
// colours, a selected one in the kit palette's highlight while its view has the keyboard focus
// and in the face colour with window text otherwise.
struct TCellLook
{
    QColor Background;
    QColor Text;
};

TCellLook CellLook(const TAreaStyle &style, bool selected, bool viewFocused);

// The look of the cell an item view is about to paint.
TCellLook CellLookFor(const TAreaStyle &style, const QStyleOptionViewItem &option);

// The text as one line: each line break (CR LF, LF or CR) becomes a space.
QString SingleLineText(const QString &text);
// The text with its line breaks as LF alone, for drawing word-wrapped.
QString WrapLineText(const QString &text);

// How far right of its area's left edge DrawCellText starts a cell's text.
inline constexpr int CellTextIndent = 2;

// Draws the text as one line clipped to rect, CellTextIndent pixels right of its left edge and 2
// below its top. With an elide mode other than Qt::ElideNone, a text wider than that room loses
// letters there for an ellipsis instead of being cut.
void DrawCellText(QPainter &painter, const QRect &rect, const QString &text, Qt::TextElideMode elide = Qt::ElideNone);

// Makes a tree view a flat list of rows: no tree lines or indent, multi-select by whole rows,
// no editing in place.
void SetUpRowList(QTreeView *view);

// Sets the background of a view or text control.
void SetBaseColor(QWidget *widget, TColor color);
// Gives a text control the area's background, text colour and font.
void ApplyAreaStyle(QWidget *widget, const TAreaStyle &style);

} // namespace bv
