#pragma once

namespace dv {

// What the caret and the item resizer of an editing document ask of the editor control that shows them. The editor
// implements it and sets it on its editing data; without a host the caret is kept and moved but not shown, the current
// styles change without events and no item shows a resizer.
class TDVCaretHost
{
public:
    // The control (or an editor inside it) has the keyboard focus.
    virtual bool CaretHostFocused() = 0;
    // The caret may be shown: no drag is over the control and the control is not a read-only editor that
    // hides its caret.
    virtual bool CaretAllowed() = 0;
    // The control's caret: made with a size, placed (client pixels), shown, hidden and destroyed.
    virtual void CreateCaret(int width, int height) = 0;
    virtual void SetCaretPos(int x, int y) = 0;
    virtual void ShowCaret() = 0;
    virtual void HideCaret() = 0;
    virtual void DestroyCaret() = 0;
    // Paints the invalidated parts of the control at once.
    virtual void RepaintNow() = 0;
    // The caret moved (the editor's caret-move event, when assigned and the control is not being destroyed).
    virtual void CaretMoved() = 0;
    // The editor's setters of the current paragraph and text style (they fire their events on a change).
    virtual void SetCurParaStyle(int paraNo) = 0;
    virtual void SetCurTextStyle(int styleNo) = 0;
    // A hyperlink under the caret is lit (the editor's options do not switch that off).
    virtual bool HighlightsJumpsAtCaret() = 0;
    // Pictures and controls may be resized with the mouse: the editor is not read-only and its options do not
    // switch resizing off.
    virtual bool ItemResizingAllowed() = 0;

protected:
    ~TDVCaretHost() = default;
};

} // namespace dv
