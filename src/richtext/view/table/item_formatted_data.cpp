#include "richtext/view/table/item_formatted_data.h"

#include "richtext/model/base/dv_error.h"

namespace dv {

TDVDataList::TDVDataList() = default;

TDVDataList::~TDVDataList()
{
    FreeDocuments();
}

TDVItemFormattedData::TDVItemFormattedData(TDVDataList *listOwner) : ListOwner(listOwner) {}

TDVItemFormattedData::~TDVItemFormattedData()
{
    // While the document still reaches its root: list markers leave the tree's registry.
    Clear();
}

uint16_t TDVItemFormattedData::GetDocumentFlags() const
{
    return ListOwner != nullptr ? ListOwner->NestedDocumentFlags : DVNestedDocumentFlags;
}

void TDVItemFormattedData::SetDocumentFlags(uint16_t)
{
    throw EDocViewError("This method is not supported for TDVItemFormattedData");
}

TCustomDVData *TDVItemFormattedData::GetParentData() const
{
    return ListOwner != nullptr ? ListOwner->GetParentData() : nullptr;
}

TCustomDVData *TDVItemFormattedData::GetAbsoluteParentData() const
{
    return GetParentData();
}

void TDVItemFormattedData::GetJumpURL(int jumpId, QByteArray &url)
{
    if (TCustomDVData *root = ForwardRoot())
        root->GetJumpURL(jumpId, url);
}

void TDVItemFormattedData::ControlAction(int, int, QObject *&) {}

void TDVItemFormattedData::ShowRectangle(int left, int top, int width, int height)
{
    TCustomDVFormattedData *root = FormattedRoot();
    if (root == nullptr)
        return;
    int x = 0;
    int y = 0;
    GetOrigin(x, y);
    root->ShowRectangle(left + x, top + y, width, height);
}

TCursor TDVItemFormattedData::GetNormalCursor()
{
    TCustomDVFormattedData *root = FormattedRoot();
    return root != nullptr ? root->GetNormalCursor() : TCursor(0);
}

} // namespace dv
