#pragma once

#include "richtext/model/styles/font_info_types.h"
#include "richtext/view/format/format_state.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace dv {

class TCustomDVFormattedData;
class TCustomDVItemInfo;
class TCustomDVParaInfo;
class TDVDrawLineInfo;
class TDVListLevel;
class TDVStyle;
struct TDVTextRun;

// Builds the screen lines of a document's items into its draw-item list: breaks text into lines within the
// available width, places inline items (pictures, controls, list markers, tabs) and full-line items (rules,
// tables), raises the baseline for taller items, and finishes each line (trailing space, pending tab,
// alignment, justification, line spacing, right-to-left order, indents of the next line). It works on a
// formatting state that the caller sets up, so that the whole pass and a partial reformat share it.
class TDVLineFormatter
{
public:
    // The document must have a style sheet; state.Canvas and state.Res must be set.
    TDVLineFormatter(TCustomDVFormattedData &document, TDVFormatState &state);

    // Lays out item itemNo at the state's position: a paragraph start sets ParaStartItem, a justified
    // text item is cut into words.
    void LayOutItem(int itemNo);
    // Finishes the last line (pending tab, then the aligner with lastLine) and answers its extra spacing.
    int FinishLastLine(bool lastLine);

private:
    // The line builder: one item, or one piece (from 1-based first, count characters) of a justified one.
    void BuildLine(int itemNo, const TDVTextRun *run, int first, int count, bool firstPiece, bool justifiedPiece);
    void BuildFullLineItem(int itemNo);
    void BuildEmptyText(int itemNo, int first);
    void BuildText(int itemNo, const TDVTextRun &run, int first, int count, bool firstPiece, bool justifiedPiece);
    void PlaceInlineItem(int itemNo);
    // On paper a picture or control wider than the lines of its paragraph prints shrunk to their width,
    // keeping its proportions (descent with it).
    void FitToPaper(const TCustomDVParaInfo &para, TDVDrawLineInfo &drawItem, int &descent) const;
    // Cuts a justified text item into words, each with its leading space.
    void JustifyParagraphItem(int itemNo, const TDVTextRun &run);

    // Moves the current line down when a taller ascent joins it.
    void RaiseBaseline(int ascent);
    // Starts a new line under the finished one for content of the given ascent and height below the baseline,
    // answering the new draw item's top.
    int StartLine(int extra, int ascent, int below);
    // Places a text draw item of the current style on a new line (after a line with extra spacing) or on
    // the current one.
    void PlaceTextBox(TDVDrawLineInfo &drawItem, bool newLine, int extra);
    // The paragraph being laid out has a reading order.
    bool ParagraphHasBiDi() const;
    // Inserts a draw item at InsertAt; the first draw item of an item becomes the item's first.
    void InsertDrawItem(std::unique_ptr<TDVDrawLineInfo> drawItem, bool itemsFirst);
    void AddJump(int drawItemNo, int id, TCursor cursor);
    // With hyperlink areas collected, an item with nested documents adds theirs.
    void AddNestedJumps(int drawItemNo);
    // Puts text style styleNo on the measuring canvas unless it is there already.
    void SelectStyle(int styleNo);
    int HyphenWidth();

    // Line finishing.
    int FinishLine(int itemNo, bool softBreak);
    void RemoveTrailingSpace();
    void AddSoftHyphenWidth();
    void ResolvePendingTab();
    int AlignLine(bool lastLine);
    void ReorderRightToLeft(int firstDNo, int lastDNo, TDVBiDiMode paraMode);
    // The characters of draw item dNo as the bidirectional order reads them (LinePieceText of PieceLevels).
    QString LinePieceText(int dNo) const;
    // Some Unicode text of draw items firstDNo .. lastDNo reads right to left.
    bool HoldsRightToLeftText(int firstDNo, int lastDNo) const;
    void SetLineIndents(int itemNo, bool hardBreak);
    const TDVListLevel *ParagraphListLevel(int itemNo);
    // The first item of the paragraph of itemNo, the item being laid out.
    int ParagraphStart(int itemNo);
    int LineStart(int lastDNo) const;
    void Justify(int firstDNo, int lastDNo, int free);

    // A tab item: finds its stop from the current position (final: from its placed draw item, which then
    // takes the leader and may become the pending tab) and sets its width.
    void MeasureTab(int itemNo, TDVDrawLineInfo &drawItem, bool final);

    const TCustomDVParaInfo &Para(int paraNo) const;
    int ScaleX(int value) const;
    int ScaleY(int value) const;
    uint16_t Flags() const { return FFlags; }

    TCustomDVFormattedData &FDocument;
    TDVFormatState &FState;
    TDVStyle &FStyle;
    uint16_t FFlags;
    // The first item of the paragraph of the item being laid out (-1: not known yet). Tracked as the items go
    // by, so that a line of a long paragraph does not walk back to its start.
    int FParaStart = -1;
    // The list level of the paragraph that starts at FLevelParaStart (nullptr: none).
    int FLevelParaStart = -2;
    const TDVListLevel *FLevel = nullptr;
    // The reading order the current style's font was prepared for.
    TDVBiDiMode FCurrentBiDiMode = dvbdUnspecified;
    // The line being built may hold text that reads right to left: a piece of such a run joined it since the
    // last line was finished. True until then, for a line begun before this formatter.
    bool FLineMayReadRightToLeft = true;
};

} // namespace dv
