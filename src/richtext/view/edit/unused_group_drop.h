#pragma once

namespace dv {

class TDVUndoInfos;
class TDVUndoList;

// The undo group a change has just opened, deleted again when the change is over without having recorded
// anything into it: a call that changes nothing (a property set to the value it has) leaves no undo step that
// undoes nothing. Also when the change raises. A group the change joined (group mode, or one holding records
// already) is not its own and stays.
class TDVUnusedGroupDrop
{
public:
    // Takes the last group of list when it is empty.
    explicit TDVUnusedGroupDrop(TDVUndoList &list);
    // Deletes that group when it is still the last one, still empty, and group mode is off.
    ~TDVUnusedGroupDrop();
    TDVUnusedGroupDrop(const TDVUnusedGroupDrop &) = delete;
    TDVUnusedGroupDrop &operator=(const TDVUnusedGroupDrop &) = delete;

private:
    TDVUndoList &FList;
    const TDVUndoInfos *FGroup = nullptr;
};

} // namespace dv
