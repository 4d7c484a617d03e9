#pragma once

#include <cstdint>

namespace dv {

// How the mouse snaps the selection to words while it drags.
enum TDVSelectingState : uint8_t {
    dvsesInWord = 0,   // still inside the word where the drag began
    dvsesWordWise = 1, // snapping to whole words
    dvsesFree = 2,     // character by character
    dvsesParaMode = 3  // snapping to whole paragraphs
};

// The state of a selection that the mouse drags in word or paragraph mode: the anchor and the word
// around it ("start"), and the word around the moving end ("end").
class TDVSelectingInfo
{
public:
    int32_t DrawItemSOffs = 0;
    int32_t DrawItemEOffs = 0;
    int32_t DrawItemSWordOffs1 = 0;
    int32_t DrawItemSWordOffs2 = 0;
    int32_t DrawItemEWordOffs1 = 0;
    int32_t DrawItemEWordOffs2 = 0;
    int32_t DrawItemSNo = 0;
    int32_t DrawItemENo = 0;
    TDVSelectingState SWordState = dvsesInWord;
    TDVSelectingState EWordState = dvsesInWord;

    // Copies the start values into the end values; paragraph mode puts both states in it, any other
    // state becomes the start state with the end state in the word.
    void InitE(TDVSelectingState state)
    {
        DrawItemENo = DrawItemSNo;
        DrawItemEOffs = DrawItemSOffs;
        DrawItemEWordOffs1 = DrawItemSWordOffs1;
        DrawItemEWordOffs2 = DrawItemSWordOffs2;
        if (state == dvsesParaMode) {
            SWordState = dvsesParaMode;
            EWordState = dvsesParaMode;
        } else {
            SWordState = state;
            EWordState = dvsesInWord;
        }
    }
    bool IsAboveSWord(int drawItemNo, int offs) const
    {
        return drawItemNo < DrawItemSNo || (drawItemNo == DrawItemSNo && offs < DrawItemSWordOffs1);
    }
    bool IsBelowSWord(int drawItemNo, int offs) const
    {
        return drawItemNo > DrawItemSNo || (drawItemNo == DrawItemSNo && offs > DrawItemSWordOffs2);
    }
    bool IsInSWord(int drawItemNo, int offs) const
    {
        return drawItemNo == DrawItemSNo && DrawItemSWordOffs1 <= offs && offs <= DrawItemSWordOffs2;
    }
    bool AreWordsChanged(int wordOffs1, int wordOffs2) const
    {
        return wordOffs1 != DrawItemEWordOffs1 || wordOffs2 != DrawItemEWordOffs2;
    }
};

} // namespace dv
