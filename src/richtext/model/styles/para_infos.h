#pragma once

#include "richtext/model/styles/custom_info.h"
#include "richtext/model/styles/para_info.h"

namespace dv {

// The paragraph styles of a style sheet. An index outside the collection answers a placeholder style
// (indented by one pixel all round, with a red border) instead of failing.
class TParaInfos : public TCustomDVInfos
{
public:
    // itemClass makes the styles (the style sheet's class for paragraph styles); it must make TParaInfo objects.
    explicit TParaInfos(TDVStyle *owner = nullptr, ItemFactory itemClass = DefaultItemClass());
    ~TParaInfos() override;

    QString ClassName() const override { return QStringLiteral("TParaInfos"); }

    static ItemFactory DefaultItemClass();

    TParaInfo *Add() { return static_cast<TParaInfo *>(AddItem()); }
    // The style at index, or the placeholder for an index outside 0 .. Count - 1. The placeholder is made on
    // first use from style 0 (when there is one) and kept.
    TParaInfo *GetItem(int index) const;
    TParaInfo *operator[](int index) const { return GetItem(index); }

    // The index of a style equal to style in the properties of mask, trying baseIndex (a valid index) first
    // and then the others in order; -1 when none is.
    int FindMatchingStyle(int baseIndex, const TParaInfo &style, TDVParaInfoProperties mask) const;

protected:
    // Indented by one pixel all round, with a single red border two pixels wide one pixel out.
    void MarkPlaceholder(TCustomDVInfo &placeholder) const override;
};

} // namespace dv
