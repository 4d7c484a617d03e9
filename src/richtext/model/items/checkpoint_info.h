#pragma once

#include "richtext/model/items/item_tag.h"

#include <QByteArray>

#include <cstdint>
#include <memory>

namespace dv {

class TCustomDVItemInfo;

// A named anchor on an item of a document. The document keeps its checkpoints in a doubly linked chain
// in item order; one more may be pending, waiting for the next item that is added.
class TDVCPInfo
{
public:
    QByteArray Name;
    TDVCPInfo *Next = nullptr;
    TDVCPInfo *Prev = nullptr;
    // The view reports this checkpoint when it scrolls into sight.
    bool RaiseEvent = false;
    // Consulted by the editor when it edits around the checkpoint.
    bool Persistent = false;
    // The item the checkpoint sits on; nullptr while pending or after unlinking.
    TCustomDVItemInfo *ItemInfo = nullptr;
    // Index of ItemInfo, valid only right after the document refreshed its checkpoint item numbers.
    int32_t ItemNo = -1;
    TDVTag Tag;

    // Name, raise-event flag, tag (copied for a new holder) and persistent flag; links and item stay.
    void CopyFrom(const TDVCPInfo &source, bool tagsAreStrings);
    std::unique_ptr<TDVCPInfo> Clone(bool tagsAreStrings) const;
};

} // namespace dv
