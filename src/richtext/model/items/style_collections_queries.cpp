/*
 * Answers style questions directly from three collections and two default values that belong to
 * someone else. Nothing is cached, so changes made elsewhere show in the next answer, and writes
 * through this object land in the originals. Reference and SetReference share ReferenceField,
 * which picks the field to read or overwrite.
 */
#include "richtext/model/items/style_collections_queries.h"

#include "richtext/model/base/dv_error.h"
#include "richtext/model/styles/font_infos.h"
#include "richtext/model/styles/list_info.h"
#include "richtext/model/styles/para_infos.h"
#include "richtext/model/text/code_page_conversion.h"

namespace dv {

// Only references are kept, so the collections and both default values must outlive this object.
// The default Unicode style is taken as writable because SetDefUnicodeStyle changes it; the code
// page is only read.
TDVStyleCollectionsQueries::TDVStyleCollectionsQueries(TFontInfos &textStyles, TParaInfos &paraStyles,
                                                       TDVListInfos &listStyles, int32_t &defUnicodeStyle,
                                                       const int32_t &defCodePage)
    : FTextStyles(textStyles), FParaStyles(paraStyles), FListStyles(listStyles), FDefUnicodeStyle(defUnicodeStyle),
      FDefCodePage(defCodePage)
{
}

int TDVStyleCollectionsQueries::StyleCount(TDVStyleKind kind) const
{
    switch (kind) {
    case TDVStyleKind::Text:
        return FTextStyles.Count();
    case TDVStyleKind::Para:
        return FParaStyles.Count();
    case TDVStyleKind::List:
        // List leaves the switch for the return below it, so the function ends in a return on
        // every path. The other switches here follow the same pattern.
        break;
    }
    return FListStyles.Count();
}

bool TDVStyleCollectionsQueries::IsStandard(TDVStyleKind kind, int index) const
{
    switch (kind) {
    case TDVStyleKind::Text:
        return FTextStyles.GetItem(index)->Standard;
    case TDVStyleKind::Para:
        return FParaStyles.GetItem(index)->Standard;
    case TDVStyleKind::List:
        break;
    }
    return FListStyles.GetItem(index)->Standard;
}

// The method is const yet returns a writable reference: const covers this object's members, not
// the collections they refer to.
int32_t &TDVStyleCollectionsQueries::ReferenceField(TDVStyleKind kind, int index, int reference) const
{
    // The check comes before the style is looked up. Text and paragraph styles accept 0 and 1,
    // list styles only 0, so reference 1 of a list style throws EListError.
    if (reference < 0 || reference >= ReferenceCount(kind))
        throw EListError(reference);
    switch (kind) {
    case TDVStyleKind::Text: {
        TFontInfo *style = FTextStyles.GetItem(index);
        return reference == 0 ? style->BaseStyleNo : style->NextStyleNo;
    }
    case TDVStyleKind::Para: {
        TParaInfo *style = FParaStyles.GetItem(index);
        return reference == 0 ? style->BaseStyleNo : style->NextParaNo;
    }
    case TDVStyleKind::List:
        break;
    }
    return FListStyles.GetItem(index)->BaseStyleNo;
}

int TDVStyleCollectionsQueries::Reference(TDVStyleKind kind, int index, int reference) const
{
    return ReferenceField(kind, index, reference);
}

void TDVStyleCollectionsQueries::SetReference(TDVStyleKind kind, int index, int reference, int value)
{
    ReferenceField(kind, index, reference) = value;
}

int TDVStyleCollectionsQueries::ParaDefStyleNo(int paraNo) const
{
    return FParaStyles.GetItem(paraNo)->DefStyleNo;
}

bool TDVStyleCollectionsQueries::TextStyleUnicode(int styleNo) const
{
    return FTextStyles.GetItem(styleNo)->Unicode;
}

int TDVStyleCollectionsQueries::TextStyleCodePage(int styleNo) const
{
    // A negative number must return before the lookup, since it names no style whose charset could
    // be asked.
    if (styleNo < 0)
        return FDefCodePage;
    const uint8_t charset = FTextStyles.GetItem(styleNo)->Charset;
    return charset == DEFAULT_CHARSET ? FDefCodePage : CharsetToCodePage(charset);
}

bool TDVStyleCollectionsQueries::TextStyleJoinProtected(int styleNo) const
{
    // Either option alone is enough to forbid joining.
    const TDVProtectOptions protection = FTextStyles.GetItem(styleNo)->Protection;
    return protection.Contains(dvprModifyProtect) || protection.Contains(dvprConcateProtect);
}

} // namespace dv
