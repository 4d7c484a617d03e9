#pragma once

#include "richtext/model/styles/font_info.h"

#include <memory>

namespace dv {

// The text styles of a style sheet. An index outside the collection answers a placeholder style (white text
// on red) instead of failing, so that a damaged document still shows where its styles went wrong.
class TFontInfos : public TCustomDVInfos
{
public:
    // itemClass makes the styles and the placeholder (the style sheet's class for text styles); it must make
    // TFontInfo objects.
    explicit TFontInfos(TDVStyle *owner = nullptr, ItemFactory itemClass = DefaultItemClass());

    QString ClassName() const override { return QStringLiteral("TFontInfos"); }

    static ItemFactory DefaultItemClass();

    // When not 0, font heights are computed for this resolution rather than for the canvas.
    int32_t OwnPixelsPerInch = 0;

    TFontInfo *Add() { return static_cast<TFontInfo *>(AddItem()); }
    // The style at index, or the placeholder for an index outside 0 .. Count - 1. The placeholder is made
    // on first use from style 0 (when there is one), with a red background and white text, and kept.
    TFontInfo *GetItem(int index) const;
    TFontInfo *operator[](int index) const { return GetItem(index); }

    // The index of a style equal to style in the properties of mask, trying baseIndex (a valid index) first
    // and then the others in order; -1 when none is.
    int FindMatchingStyle(int baseIndex, const TFontInfo &style, TDVFontInfoProperties mask) const;
    // A style like style styleNo but in charset and not Unicode: styleNo itself when it qualifies, else the
    // first other such style equal to it ignoring charset and Unicode; -1 when there is none.
    int FindCharsetVariant(int styleNo, uint8_t charset) const;

protected:
    void MarkPlaceholder(TCustomDVInfo &placeholder) const override;
};

} // namespace dv
