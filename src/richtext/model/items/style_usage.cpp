/*
 * Records which styles are in use, with one list per style kind where 1 marks a used style.
 * PrepareStyleUsage sizes and fills the lists first, because MarkStyleUsed ignores numbers beyond
 * their ends. RenumberedStyle reads a list as a map of shifts instead of marks.
 */
#include "richtext/model/items/style_usage.h"

namespace dv {

TDVIntegerList &TDVStyleUsage::List(TDVStyleKind kind)
{
    // Casting const away is allowed because this overload runs on a non-const object.
    return const_cast<TDVIntegerList &>(static_cast<const TDVStyleUsage *>(this)->List(kind));
}

const TDVIntegerList &TDVStyleUsage::List(TDVStyleKind kind) const
{
    switch (kind) {
    case TDVStyleKind::Text:
        return TextStyles;
    case TDVStyleKind::Para:
        return ParaStyles;
    case TDVStyleKind::List:
        break;
    }
    return ListStyles;
}

bool TDVStyleUsage::IsChecked(TDVStyleKind kind) const
{
    switch (kind) {
    case TDVStyleKind::Text:
        return CheckTextStyles;
    case TDVStyleKind::Para:
        return CheckParaStyles;
    case TDVStyleKind::List:
        break;
    }
    return CheckListStyles;
}

void MarkStandardStyles(const TDVStyleSheetQueries &style, TDVStyleKind kind, TDVIntegerList &list)
{
    const int count = style.StyleCount(kind);
    // Stops at the shorter of collection and list.
    for (int i = 0; i < count && i < list.Count(); ++i)
        if (style.IsStandard(kind, i))
            list.Put(i, 1);
}

void MarkDefUnicodeStyle(TDVStyleSheetQueries &style, TDVIntegerList &textStyles)
{
    const int styleNo = style.DefUnicodeStyle();
    if (styleNo < 0)
        return;
    if (styleNo < textStyles.Count())
        textStyles.Put(styleNo, 1);
    else
        style.SetDefUnicodeStyle(-1);
}

void PrepareStyleUsage(TDVStyleUsage &usage, TDVStyleSheetQueries &style)
{
    // A repeated call returns here, keeping the marks already gathered.
    if (usage.Initialized)
        return;
    for (TDVStyleKind kind : {TDVStyleKind::Text, TDVStyleKind::Para, TDVStyleKind::List}) {
        const bool checked = usage.IsChecked(kind);
        // Kinds that are not checked start filled with 1, so all their styles count as used.
        usage.List(kind) = TDVIntegerList::CreateFilled(style.StyleCount(kind), checked ? 0 : 1);
        if (kind == TDVStyleKind::Text && checked)
            MarkDefUnicodeStyle(style, usage.TextStyles);
        if (checked)
            MarkStandardStyles(style, kind, usage.List(kind));
    }
    usage.Initialized = true;
}

void MarkStyleUsed(TDVIntegerList &list, int styleNo)
{
    if (styleNo >= 0 && styleNo < list.Count())
        list.Put(styleNo, 1);
}

int32_t RenumberedStyle(const TDVIntegerList &map, int32_t styleNo)
{
    if (styleNo < 0 || styleNo >= map.Count())
        return styleNo;
    // An entry is one more than the places the style moves down: style 5 with entry 3 becomes 3,
    // and with entry 1 stays 5.
    return styleNo + 1 - map.Get(styleNo);
}

} // namespace dv
