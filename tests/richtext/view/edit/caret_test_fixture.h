#pragma once

#include "edit_data_fixture.h"
#include "richtext/view/edit/caret_host.h"
#include "richtext/view/edit/caret_stops.h"
#include "richtext/view/edit/edit_data.h"

#include <string>
#include <utility>
#include <vector>

namespace dv_test {

// Records what the caret asks of its control; focused and showing the caret unless told otherwise.
class RecordingCaretHost : public dv::TDVCaretHost
{
public:
    bool Focused = true;
    bool Allowed = true;
    bool HighlightJumps = true;
    bool ResizingAllowed = true;
    std::vector<std::string> Calls;
    int CurParaStyle = -1;
    int CurTextStyle = -1;
    int CaretMoves = 0;

    bool CaretHostFocused() override { return Focused; }
    bool CaretAllowed() override { return Allowed; }
    void CreateCaret(int width, int height) override
    {
        Calls.push_back("Create " + std::to_string(width) + "x" + std::to_string(height));
    }
    void SetCaretPos(int x, int y) override { Calls.push_back("Pos " + std::to_string(x) + "," + std::to_string(y)); }
    void ShowCaret() override { Calls.push_back("Show"); }
    void HideCaret() override { Calls.push_back("Hide"); }
    void DestroyCaret() override { Calls.push_back("Destroy"); }
    void RepaintNow() override { Calls.push_back("Repaint"); }
    void CaretMoved() override { ++CaretMoves; }
    void SetCurParaStyle(int paraNo) override { CurParaStyle = paraNo; }
    void SetCurTextStyle(int styleNo) override { CurTextStyle = styleNo; }
    bool HighlightsJumpsAtCaret() override { return HighlightJumps; }
    bool ItemResizingAllowed() override { return ResizingAllowed; }
};

// An editing document in a shown view measuring with the fixed metrics, its caret reporting to Host.
class CaretFixture : public EditDataFixture
{
protected:
    CaretFixture() { Edit().CaretHost = &Host; }
    ~CaretFixture() override { Edit().CaretHost = nullptr; }

    // The caret as an item position.
    std::pair<int, int> Caret()
    {
        const dv::TDVCharPos &stop = *Edit().CaretStops.GetItem(Edit().CaretStop);
        int itemNo = -1;
        int offs = -1;
        Edit().DrawItem2Item(stop.StopDrawIndex, stop.StopOffset, itemNo, offs);
        return {itemNo, offs};
    }
    // Puts the caret at an item position.
    void PutCaret(int itemNo, int offs)
    {
        int dNo = 0;
        int dOffs = 0;
        Edit().Item2DrawItem(itemNo, offs, dNo, dOffs);
        Edit().CaretDrawIndex = dNo;
        Edit().BuildCaretStops(dOffs - 2);
        Edit().UpdateCaret(false, false, false);
    }

    RecordingCaretHost Host;
};

} // namespace dv_test
