#pragma once

#include <QPoint>

namespace dv {

class TCustomDVFormattedData;

// An item position in a document that may be nested (a table cell or the document of a cell's in-place
// editor). Document is nullptr when there is no position.
struct TDVDeepestPosition
{
    TCustomDVFormattedData *Document = nullptr;
    int ItemNo = -1;
    int ItemOffs = 0;
};

// The innermost document, item and offset at the document point of document: the nearest position of the
// screen line there; when that position is an item that holds documents (a table) and the point lies on
// one of them (a cell), the search goes on inside it, in the document of its in-place editor while one is
// open. A point between the cells answers the table's own position.
TDVDeepestPosition FindDeepestPositionAtPoint(TCustomDVFormattedData &document, QPoint point);

// The document to edit at the item position of document (for a table cell the document of its in-place
// editor, which is opened when needed), given a collapsed selection there.
TCustomDVFormattedData &EditAtPosition(TCustomDVFormattedData &document, int itemNo, int itemOffs);

// The document whose window shows document: the root of a nested document, or document itself.
TCustomDVFormattedData &WindowDocument(TCustomDVFormattedData &document);
// The client point of the window that shows document at its document point.
QPoint DocumentToClient(TCustomDVFormattedData &document, QPoint point);
// The document point of the window's document (WindowDocument) at the document point of document.
QPoint DocumentToWindowDocument(TCustomDVFormattedData &document, QPoint point);

} // namespace dv
