#include "richtext/view/controls/deepest_position.h"

#include "richtext/model/items/custom_item_info.h"
#include "richtext/view/controls/doc_view.h"
#include "richtext/view/controls/doc_view_data.h"
#include "richtext/view/format/formatted_data.h"

#include <QWidget>

namespace dv {

namespace {

QPoint OriginOf(const TCustomDVFormattedData &document)
{
    int x = 0;
    int y = 0;
    document.GetOrigin(x, y);
    return {x, y};
}

// The window a view's document is shown in; nullptr for a document without a control of its own.
QWidget *WindowOf(TCustomDVFormattedData &windowDocument)
{
    auto *viewData = dynamic_cast<TDocViewDVData *>(&windowDocument);
    return viewData != nullptr ? viewData->DocView.viewport() : nullptr;
}

// The document inside item itemNo of document under the document point; nullptr when the item holds none
// or the point lies on none of them.
TCustomDVFormattedData *NestedDocumentAt(TCustomDVFormattedData &document, int itemNo, QPoint point)
{
    const TCustomDVItemInfo &item = *document.GetItem(itemNo);
    int left = 0;
    int top = 0;
    if (document.GetItemStyle(itemNo) >= 0 || !item.GetBoolProperty(dvbpHasSubDocuments) ||
        !document.GetItemCoords(itemNo, left, top))
        return nullptr;
    return dynamic_cast<TCustomDVFormattedData *>(item.GetNestedDocumentAt(point.x() - left, point.y() - top));
}

// The document point of inner (a document nested in outer) at the document point of outer. A cell edited in
// place has its content in the in-place editor, a window of its own: the point goes through the windows.
QPoint PointInNested(TCustomDVFormattedData &outer, QPoint point, TCustomDVFormattedData &inner)
{
    TCustomDVFormattedData &innerWindowDocument = WindowDocument(inner);
    TCustomDVFormattedData &outerWindowDocument = WindowDocument(outer);
    if (&innerWindowDocument == &outerWindowDocument)
        return point + OriginOf(outer) - OriginOf(inner);
    QWidget *outerWindow = WindowOf(outerWindowDocument);
    QWidget *innerWindow = WindowOf(innerWindowDocument);
    QPoint client = DocumentToClient(outer, point);
    if (outerWindow != nullptr && innerWindow != nullptr)
        client = innerWindow->mapFromGlobal(outerWindow->mapToGlobal(client));
    const QPoint inWindowDocument = client + QPoint(innerWindowDocument.GetScrollX(), innerWindowDocument.GetScrollY());
    return inWindowDocument + OriginOf(innerWindowDocument) - OriginOf(inner);
}

} // namespace

TCustomDVFormattedData &WindowDocument(TCustomDVFormattedData &document)
{
    auto *root = dynamic_cast<TCustomDVFormattedData *>(document.GetRootData());
    return root != nullptr ? *root : document;
}

QPoint DocumentToWindowDocument(TCustomDVFormattedData &document, QPoint point)
{
    TCustomDVFormattedData &windowDocument = WindowDocument(document);
    return point + OriginOf(document) - OriginOf(windowDocument);
}

QPoint DocumentToClient(TCustomDVFormattedData &document, QPoint point)
{
    TCustomDVFormattedData &windowDocument = WindowDocument(document);
    return DocumentToWindowDocument(document, point) - QPoint(windowDocument.GetScrollX(), windowDocument.GetScrollY());
}

TCustomDVFormattedData &EditAtPosition(TCustomDVFormattedData &document, int itemNo, int itemOffs)
{
    auto *edited = dynamic_cast<TCustomDVFormattedData *>(document.Edit());
    if (edited == nullptr)
        edited = &document;
    edited->SelectInDocument(itemNo, itemOffs, itemNo, itemOffs);
    return *edited;
}

TDVDeepestPosition FindDeepestPositionAtPoint(TCustomDVFormattedData &document, QPoint point)
{
    int dNo = -1;
    int dOffs = -1;
    document.FindPositionAtPoint(point.x(), point.y(), dNo, dOffs, false);
    if (dNo < 0)
        return {};
    TDVDeepestPosition found{&document, -1, 0};
    document.DrawItem2Item(dNo, dOffs, found.ItemNo, found.ItemOffs);
    TCustomDVFormattedData *nested = NestedDocumentAt(document, found.ItemNo, point);
    if (nested == nullptr)
        return found;
    auto *content = dynamic_cast<TCustomDVFormattedData *>(nested->GetContentData());
    if (content == nullptr)
        content = nested;
    const TDVDeepestPosition inner = FindDeepestPositionAtPoint(*content, PointInNested(document, point, *content));
    return inner.Document != nullptr ? inner : found;
}

} // namespace dv
