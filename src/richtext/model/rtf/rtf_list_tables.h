#pragma once

#include "richtext/model/base/dv_list.h"
#include "richtext/model/rtf/rtf_marker_props.h"
#include "richtext/model/rtf/rtf_numbered_list.h"

#include <QByteArray>

#include <cstdint>

namespace dv {

// A list of the list table; its number is the list id.
class TDVRTFList97 : public TDVRTFNumberedEntry
{
public:
    int32_t ListId() const { return Number(); }
    int32_t TemplateId = 0; // kept for the consumer; no keyword sets it
    bool Simple = false;
    QByteArray Name;
    TDVList<TDVRTFListLevel97> Levels;

    TDVRTFListLevel97 *GetLevel(int index) const { return Levels.Items(index); }
};

class TDVRTFListTable97 : public TDVRTFNumberedList<TDVRTFList97>
{
public:
    TDVRTFList97 *GetList(int index) const { return Items(index); }
    // The index of the first list with the id, or -1.
    int FindListIndex(int32_t listId) const { return IndexOfNumber(listId); }
};

// A level of a list override.
class TDVRTFListOverrideLevel97
{
public:
    bool UseStart = false;
    int32_t Start = 1;
};

// A list override; its number is the one that ls refers to.
class TDVRTFListOverride97 : public TDVRTFNumberedEntry
{
public:
    int32_t ListIndex = -1; // index into the list table, -1 when its list id is unknown
    int32_t OverrideCount = 0;
    TDVList<TDVRTFListOverrideLevel97> Levels;

    TDVRTFListOverrideLevel97 *GetLevel(int index) const { return Levels.Items(index); }
};

class TDVRTFListOverrideTable97 : public TDVRTFNumberedList<TDVRTFListOverride97>
{
public:
    TDVRTFListOverride97 *GetOverride(int index) const { return Items(index); }
    // The index of the first override with the number, or -1.
    int FindOverrideIndex(int32_t number) const { return IndexOfNumber(number); }
};

} // namespace dv
