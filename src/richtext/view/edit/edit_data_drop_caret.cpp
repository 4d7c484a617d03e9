/*
 * Keeps one drop caret for a whole tree of nested documents, held by the outermost one and counted
 * by its users. Each AcquireDropCaret needs a matching ReleaseDropCaret, and the last release
 * destroys the caret.
 */
#include "richtext/view/edit/edit_data.h"

#include <memory>

namespace dv {

TDVEditDVData *TDVEditDVData::OutermostEditData()
{
    TCustomDVFormattedData *outermost = FormattedOutermost();
    // The cast gives null when the outermost document is not an editing one; the callers then do
    // nothing.
    return outermost == nullptr ? this : dynamic_cast<TDVEditDVData *>(outermost);
}

TDVDragDropCaretInfo *TDVEditDVData::GetDragDropCaretInfo()
{
    if (FormattedOutermost() == nullptr)
        return FDropCaret.get();
    return TDocViewDVData::GetDragDropCaretInfo();
}

void TDVEditDVData::AcquireDropCaret()
{
    TDVEditDVData *root = OutermostEditData();
    if (root == nullptr)
        return;
    if (!root->FDropCaret)
        root->FDropCaret = std::make_unique<TDVDragDropCaretInfo>();
    ++root->FDropCaret->RefCount;
}

void TDVEditDVData::ReleaseDropCaret()
{
    TDVEditDVData *root = OutermostEditData();
    if (root == nullptr || !root->FDropCaret)
        return;
    if (--root->FDropCaret->RefCount <= 0)
        root->FDropCaret.reset();
}

// Destroys the caret whatever its count and returns whether there was one.
bool TDVEditDVData::FreeDragDropCaret()
{
    TDVEditDVData *root = OutermostEditData();
    if (root == nullptr || !root->FDropCaret)
        return false;
    root->FDropCaret.reset();
    return true;
}

} // namespace dv
