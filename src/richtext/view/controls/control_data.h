#pragma once

#include "platform/canvas_types.h"
#include "richtext/view/controls/view_options.h"
#include "richtext/view/format/formatted_data.h"

#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <memory>

class QWidget;

namespace bv::platform {
class Canvas;
}

namespace dv {

// The formatted document of a view or an editor with keyboard navigation through its links and embedded
// controls, and with buffered painting.
//
// Tab (or Ctrl+Tab) walks to the next item that can take the focus: an embedded control gets the real
// keyboard focus, a link gets a dotted focus frame that Enter activates; after the last one the focus
// leaves the view for the next control of the window. The framed item may lie in a nested document
// (a table cell): TabNavData is that document.
//
// The frame is drawn by painting (DrawFocusFrame on the paint canvas); navigation invalidates the area of
// the old and of the new frame.
class TDVControlData : public TCustomDVFormattedData
{
public:
    TDVControlData();

    // The item showing the focus frame, in TabNavData; -1 and nullptr when none.
    int32_t TabNavItemNo = -1;
    TCustomDVFormattedData *TabNavData = nullptr;
    TDVTabNavigationType TabNavigation = dvtnTab;

    void DropFormatting() override;
    // Forgets the framed item.
    void SetFocusedItemNo(int itemNo) override;
    // The framed item loses its focus look; then FocusedItemNo := itemNo and the frame moves to tabItemNo of
    // tabData.
    void SetFocusedItemNo(int itemNo, TCustomDVFormattedData *tabData, int tabItemNo);
    void Deselect(TCustomDVItemInfo *newHolder, bool makeEvent) override;
    // The mouse release of the formatted document; the frame's area before and after it is repainted, as a
    // release may move the frame (a clicked link takes it) or scroll it.
    void MouseUp(int button, int shift, int x, int y) override;

    // Moves the focus to the next (previous) link or embedded control. fromControl: the control that had the
    // focus when the view received it (nullptr for a Tab pressed inside the view).
    void DoTabNavigation(bool backward, QWidget *fromControl);
    // Draws the dotted frame around every draw item of the framed link (nothing for other items).
    void DrawFocusFrame(bv::platform::Canvas &canvas);
    // Runs the framed item: a link fires its jump.
    void ActivateFocusedItem();
    // Paints the area of the canvas's clip rectangle (the whole window without one) through an off-screen
    // image: background, document, then the focus frame. A painter failure shows "Error:" and its message.
    void PaintBuffered();
    // How often painting made its off-screen image larger (its first paint included): the image is kept and
    // painted through again while it is large enough.
    int PaintBufferGrowths() const { return FPaintBufferGrowths; }

    // The next item from itemNo on (itemNo itself excluded when it takes the focus) that takes the focus,
    // searching nested documents too: the top-level item, with document and foundNo saying where the found
    // item lies. -1 when there is none.
    int FindFocusableItem(int itemNo, bool forward, TCustomDVFormattedData *&document, int &foundNo);
    // The focused item drops its focus look.
    void ClearFocusFrame();

protected:
    // The window control that shows the document; nullptr without one.
    QWidget *ParentWidget();

private:
    // Invalidates the area of the focus frame (what drawing it would change).
    void InvalidateFocusFrame();
    // Calls visit with the client rectangle of every draw item of the framed link.
    template <class Visit> void ForEachFrameRect(Visit visit);
    static void ShowPaintFailure(bv::platform::Canvas &canvas, const QString &message);

    // The pixels of PaintBuffered's off-screen image, kept from one paint to the next: a window-sized image
    // made and freed on every paint costs more than much of the painting.
    std::unique_ptr<uchar[]> FPaintBuffer;
    std::size_t FPaintBufferSize = 0;
    int FPaintBufferGrowths = 0;
};

// The control that the focus moves to from current in form's tab order (forward or backward): one that is
// neither current nor inside it, can take the focus by Tab and is shown and enabled; nullptr when none.
QWidget *FindNextTabControl(QWidget *form, QWidget *current, bool forward);

// The search of TDVControlData::FindFocusableItem over any formatted document (a table cell searches its own
// items with it).
int FindFocusableItemIn(TCustomDVFormattedData &document, int itemNo, bool forward, TCustomDVFormattedData *&found,
                        int &foundNo);

} // namespace dv
