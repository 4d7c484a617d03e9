#pragma once

#include "richtext/model/items/style_sheet_queries.h"

#include <cstdint>

namespace dv {

class TFontInfos;
class TParaInfos;
class TDVListInfos;

// The style questions of documents and items answered from the three style collections of a style sheet,
// its default Unicode text style and its default code page.
class TDVStyleCollectionsQueries : public TDVStyleSheetQueries
{
public:
    TDVStyleCollectionsQueries(TFontInfos &textStyles, TParaInfos &paraStyles, TDVListInfos &listStyles,
                               int32_t &defUnicodeStyle, const int32_t &defCodePage);

    int StyleCount(TDVStyleKind kind) const override;
    bool IsStandard(TDVStyleKind kind, int index) const override;
    int Reference(TDVStyleKind kind, int index, int reference) const override;
    void SetReference(TDVStyleKind kind, int index, int reference, int value) override;
    int ParaDefStyleNo(int paraNo) const override;
    bool TextStyleUnicode(int styleNo) const override;
    int TextStyleCodePage(int styleNo) const override;
    bool TextStyleJoinProtected(int styleNo) const override;
    int DefUnicodeStyle() const override { return FDefUnicodeStyle; }
    void SetDefUnicodeStyle(int styleNo) override { FDefUnicodeStyle = styleNo; }

private:
    // The reference field of a style inside its collection.
    int32_t &ReferenceField(TDVStyleKind kind, int index, int reference) const;

    TFontInfos &FTextStyles;
    TParaInfos &FParaStyles;
    TDVListInfos &FListStyles;
    int32_t &FDefUnicodeStyle;
    const int32_t &FDefCodePage;
};

} // namespace dv
