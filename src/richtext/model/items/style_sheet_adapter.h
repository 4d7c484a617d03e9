#pragma once

#include "richtext/model/items/style_sheet_queries.h"

#include <cstdint>

namespace dv {

class TDVStyle;

// The style questions of documents and items answered from a style sheet: its text, paragraph and list
// style collections, its default Unicode text style and its default code page.
class TDVStyleSheetAdapter : public TDVStyleSheetQueries
{
public:
    explicit TDVStyleSheetAdapter(TDVStyle &style) : FStyle(style) {}

    TDVStyle &Style() const { return FStyle; }

    int StyleCount(TDVStyleKind kind) const override;
    bool IsStandard(TDVStyleKind kind, int index) const override;
    int Reference(TDVStyleKind kind, int index, int reference) const override;
    void SetReference(TDVStyleKind kind, int index, int reference, int value) override;
    int ParaDefStyleNo(int paraNo) const override;
    bool TextStyleUnicode(int styleNo) const override;
    int TextStyleCodePage(int styleNo) const override;
    bool TextStyleJoinProtected(int styleNo) const override;
    int SpacesInTab() const override;
    int DefUnicodeStyle() const override;
    void SetDefUnicodeStyle(int styleNo) override;

private:
    // The reference field of a style inside its collection.
    int32_t &ReferenceField(TDVStyleKind kind, int index, int reference) const;

    TDVStyle &FStyle;
};

} // namespace dv
