#pragma once

#include "richtext/model/base/dv_integer_list.h"
#include "richtext/view/edit/undo_measured_info.h"

#include <cstdint>

namespace dv {

// Count items from ItemNo on had one paragraph style: Perform gives it back to all of them.
class TDVUndoParaInfo : public TDVUndoFullFormatInfo
{
public:
    TDVUndoParaInfo();
    int32_t ParaNo = 0;
    int32_t Count = 0;
    void Perform(TDVUndoEditData &editData) override;
    void GetAffectedItems(int &first, int &last, TDVUndoEditData &data) const override;
};

// Items from StartItemNo on had the paragraph styles of List: Perform gives them back.
class TDVUndoParaListInfo : public TDVUndoInfo
{
public:
    TDVUndoParaListInfo();
    TDVIntegerList List;
    int32_t StartItemNo = 0;
    bool FullFormat = false;
    void Perform(TDVUndoEditData &editData) override;
    bool NeedsFullFormatAfter(TDVUndoEditData &) override { return FullFormat; }
    void GetAffectedItems(int &first, int &last, TDVUndoEditData &data) const override;
};

// An item started or joined a paragraph: Perform restores its continues-paragraph flag and, for the items
// up to LastItemNo, its old paragraph style.
class TDVUndoNewLineInfo : public TDVUndoFullFormatInfo
{
public:
    TDVUndoNewLineInfo();
    bool OldContinuesPara = false;
    int32_t OldParaNo = 0;
    void Perform(TDVUndoEditData &editData) override;
};

// An item changed its line-break-before flag.
class TDVUndoBRInfo : public TDVUndoItemNoInfo
{
public:
    TDVUndoBRInfo();
    bool OldLineBreak = false;
    void Perform(TDVUndoEditData &editData) override;
};

// An item changed its page-break-before flag.
class TDVUndoPageBreakInfo : public TDVUndoItemNoInfo
{
public:
    TDVUndoPageBreakInfo();
    bool OldPageBreak = false;
    void Perform(TDVUndoEditData &editData) override;
};

} // namespace dv
