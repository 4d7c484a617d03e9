#pragma once

#include "richtext/view/edit/undo_info.h"

#include <memory>

namespace dv {

class TDVCPInfo;

// A checkpoint was put on ItemNo (-1: the document end): Perform takes it off.
class TDVUndoAddCPInfo : public TDVUndoItemNoInfo
{
public:
    TDVUndoAddCPInfo();
    void Perform(TDVUndoEditData &editData) override;
};

// A checkpoint was taken off ItemNo: Perform puts it back. The record owns it until then.
class TDVUndoDeleteCPInfo : public TDVUndoItemNoInfo
{
public:
    TDVUndoDeleteCPInfo();
    ~TDVUndoDeleteCPInfo() override;
    std::unique_ptr<TDVCPInfo> Checkpoint;
    void Perform(TDVUndoEditData &editData) override;
};

} // namespace dv
