#pragma once

#include "base/color.h"
#include "richtext/model/base/display_names.h"
#include "richtext/model/styles/para_types.h"
#include "richtext/view/rtfimport/rtf_import_border.h"
#include "richtext/view/rtfimport/rtf_style_lookup.h"

#include <QString>

#include <cstddef>
#include <cstdint>

namespace dv {

class TDVRTFReader;
class TDVRTFReaderProperties;
class TDVRTFTab;
class TDVStyle;
class TFontInfo;
class TParaInfo;

// RTF lengths in twips to screen pixels: round(twips * x), halves to even.
int32_t TwipsToPixels(int32_t twips, double x);
// A name of the RTF font table (8-bit text in the code page of its charset).
QString RTFFontName(const QByteArray &name, uint8_t charset);
// The tab alignment of an RTF tab kind (0 left, 1 right, 2 centre, 3 decimal; decimal aligns right).
TDVTabAlign GetTabAlign(uint8_t kind);
// The leader text of an RTF tab leader kind (1 dots, 2 middle dots, 3 hyphens, 4 underline, 5 equal signs).
QString GetTabLeaderText(uint8_t leader);

// Chooses the text and paragraph styles of imported text from the reader's current character and
// paragraph properties, by the style modes of the import options: a fixed style, the most similar style
// of the sheet, or an equal style that is added when missing.
class TDVRTFStyleMatcher
{
public:
    // x: the twips-to-pixels factor of the import.
    TDVRTFStyleMatcher(const TDVRTFReaderProperties &options, double x) : FOptions(options), FX(x) {}

    // The style sheet styles are looked up in and added to (the current document's).
    void SetStyleSheet(TDVStyle *style) { FStyle = style; }
    TDVStyle *StyleSheet() const { return FStyle; }

    int GetImportTextStyle(TDVRTFReader &reader, bool unicode, bool hyperlink);
    int GetImportParaStyle(TDVRTFReader &reader);
    // The text style of the empty items the import makes (table cells).
    int GetEmptyItemTextStyle() const;
    // The paragraph style of a table aligned so and indented by leftIndent pixels, and of the empty items of
    // its cells; the style for left alignment without indent is remembered for the rest of the import. The
    // indent counts only where styles are added.
    int GetTableParaStyle(TDVAlignment alignment, int32_t leftIndent = 0);
    // Paragraph style paraNo without its space before and/or after: an equal style that has none, added when
    // missing. Only when styles are added; a style with a border keeps its spaces.
    int ParaStyleWithoutSpace(int paraNo, bool before, bool after);

    // The search steps, public for the import's own checks.
    int FindClosestTextStyle(TDVRTFReader &reader, bool unicode, bool hyperlink) const;
    int FindEqualTextStyle(TDVRTFReader &reader, bool unicode, bool hyperlink) const;
    int AddImportedTextStyle(TDVRTFReader &reader, bool unicode, bool hyperlink);
    int FindClosestParaStyle(TDVRTFReader &reader) const;
    int FindEqualParaStyle(TDVRTFReader &reader, const TDVImportedParaBorder &border) const;
    int AddImportedParaStyle(TDVRTFReader &reader, const TDVImportedParaBorder &border);

private:
    // The character formatting of the reader as a text style would hold it.
    struct TextValues
    {
        bool HasFont = false;
        QString FontName;
        uint8_t Charset = 1;
        int32_t Size = 0;
        bv::TColor Color = 0;
        bv::TColor BackColor = 0;
        uint8_t FontStyle = 0; // TFontStyles bits
        bool AllCaps = false;
        int32_t Scale = 100;
        int32_t Spacing = 0; // pixels
        int VShiftKind = 0;  // 0 none, 1 below the base line (subscript), 2 above it (superscript)
        int32_t VShift = 0;  // percent of the text's height, as a text style keeps it
        bool Raised = false; // shifted by \up or \dn, at full size: only a style of this very shift is equal
    };
    // The paragraph lengths in pixels.
    struct ParaLengths
    {
        int32_t Left = 0;
        int32_t Right = 0;
        int32_t First = 0;
        int32_t Before = 0;
        int32_t After = 0;

        bool operator==(const ParaLengths &) const = default;
    };

    TextValues ReadTextValues(TDVRTFReader &reader) const;
    ParaLengths ReadParaLengths(const TDVRTFReader &reader) const;
    bool IsStyleAllowed(int index, bool isTextStyle) const;
    // Whether a style's hyperlink flag suits the text.
    bool JumpAllowed(bool styleJump, bool hyperlink) const;
    int32_t ScoreTextStyle(const TFontInfo &style, const TextValues &values) const;
    // Whether 8-bit text of charset shows right in a text style of styleCharset: the same charset, or a style
    // of the default charset for text in the style sheet's default code page.
    bool CharsetFits(uint8_t styleCharset, uint8_t charset) const;
    int32_t ScoreParaStyle(const TParaInfo &style, const TDVRTFReader &reader) const;
    int32_t ScoreTabs(const TParaInfo &style, const TDVRTFReader &reader) const;
    bool IsEqualTabs(const TParaInfo &style, const TDVRTFReader &reader) const;
    std::size_t TabsKey(const TParaInfo &style) const;
    std::size_t TabsKey(const TDVRTFReader &reader) const;
    // The keys by which equal styles are looked up: the values an equal style must have, from the reader
    // and from a style. The font name is case-folded, as names compare without case.
    struct TextKey
    {
        QString FoldedFontName;
        int32_t Size = 0;
        bv::TColor Color = 0;
        bv::TColor BackColor = 0;
        uint8_t FontStyle = 0;
        int32_t Scale = 0;
        int32_t Spacing = 0;
        bool AllCaps = false;
        int VShiftKind = 0;
        bool Unicode = false;

        bool operator==(const TextKey &) const = default;
        struct Hash
        {
            std::size_t operator()(const TextKey &key) const;
        };
    };
    struct ParaKey
    {
        int Alignment = 0;
        bool RightToLeft = false;
        ParaLengths Lengths;
        bv::TColor Color = 0;
        bool Keep = false;
        bool KeepNext = false;
        // A hash of the tab stops where they count (no spaces in place of tabs), so that styles differing only
        // in their stops are not all compared with each paragraph.
        std::size_t Tabs = 0;

        bool operator==(const ParaKey &) const = default;
        struct Hash
        {
            std::size_t operator()(const ParaKey &key) const;
        };
    };
    // Lengths raised so that the text keeps clear of the border lines.
    static void FitIndentsToBorder(ParaLengths &lengths, const TDVImportedParaBorder &border);

    const TDVRTFReaderProperties &FOptions;
    double FX;
    TDVStyle *FStyle = nullptr;
    int FLeftTableParaStyle = -1;
    mutable TDVStyleLookup<TextKey, TextKey::Hash> FTextLookup;
    mutable TDVStyleLookup<ParaKey, ParaKey::Hash> FParaLookup;
};

} // namespace dv
