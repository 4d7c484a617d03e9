#pragma once

namespace dv {

// The three style collections of a style sheet that documents and items refer to by number.
enum class TDVStyleKind { Text, Para, List };

// What the item store and the items read of (and repair in) the style sheet: collection sizes, the
// "standard" flags, the style-to-style references, the paragraph styles' default text style, the text
// styles' Unicode and protection settings and the sheet's default Unicode style. The style sheet answers
// it through an adapter; tests answer it from a small table.
class TDVStyleSheetQueries
{
public:
    virtual ~TDVStyleSheetQueries() = default;

    virtual int StyleCount(TDVStyleKind kind) const = 0;
    // The style keeps its place in the sheet even when nothing uses it.
    virtual bool IsStandard(TDVStyleKind kind, int index) const = 0;

    // References of a style to other styles of its collection, in this order: text styles BaseStyleNo,
    // NextStyleNo; paragraph styles BaseStyleNo, NextParaNo; list styles BaseStyleNo. -1 is none.
    static int ReferenceCount(TDVStyleKind kind) { return kind == TDVStyleKind::List ? 1 : 2; }
    virtual int Reference(TDVStyleKind kind, int index, int reference) const = 0;
    virtual void SetReference(TDVStyleKind kind, int index, int reference, int value) = 0;

    // DefStyleNo of a paragraph style; a number outside the collection answers the placeholder style's.
    virtual int ParaDefStyleNo(int paraNo) const = 0;
    // Unicode of a text style (placeholder style for a number outside the collection).
    virtual bool TextStyleUnicode(int styleNo) const = 0;
    // The code page of a text style's 8-bit text: the sheet's default code page for a negative number or a
    // style of the default charset, else the code page of the style's charset.
    virtual int TextStyleCodePage(int styleNo) const = 0;
    // The text style's protection forbids changing or joining its text.
    virtual bool TextStyleJoinProtected(int styleNo) const = 0;

    // How many spaces a TAB of added text becomes.
    virtual int SpacesInTab() const = 0;
    virtual int DefUnicodeStyle() const = 0;
    virtual void SetDefUnicodeStyle(int styleNo) = 0;
};

} // namespace dv
