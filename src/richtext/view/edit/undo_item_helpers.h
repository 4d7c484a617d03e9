#pragma once

#include <memory>

namespace dv {

class TCustomDVData;
class TCustomDVItemInfo;
class TDVUndoEditData;

// Frees an item kept by an undo record. The host learns through ownerDocument (the outermost document, so
// that the events reach the control) that the item is removed and that its control, if any, is destroyed;
// the item's checkpoint and tag go with it. Nothing for no item; no events without a document.
void FreeUndoItem(std::unique_ptr<TCustomDVItemInfo> item, TCustomDVData *ownerDocument);

// A change whose lines measured before and after: it sets the document's width when the widths differ and
// the old one was the document's width (or more) or the new one exceeds it.
bool ChangesDocumentWidth(int before, int after, int documentWidth);

// After a record changed one item whose line had the minimal width oldWidth before: the whole document
// needs formatting because that line set the document's width or now exceeds it.
bool ItemWidthChanged(int itemNo, int oldWidth, TDVUndoEditData &data);

} // namespace dv
