#pragma once

#include <functional>
#include <memory>

namespace bv::platform {
class Canvas;
}

namespace dv {

class TCustomDVData;
class TDVGraphicItemInfo;

// Plays the frames of an animated picture item; the view's animation code implements it.
class TDVAnimator
{
public:
    virtual ~TDVAnimator() = default;
    // Binds the animator to its item and, when one is given, to the document.
    virtual void SetItem(TCustomDVData *document, TDVGraphicItemInfo *item) = 0;
    // Draws the current frame with its top-left corner at (x, y).
    virtual void DrawFrame(int x, int y, bv::platform::Canvas &canvas) = 0;
};

// The animator factory hook, set at start-up by the animation code: creates, rebinds or frees the picture
// item's animator for the document. Empty: pictures never animate.
extern std::function<void(TDVGraphicItemInfo &item, TCustomDVData *document, std::unique_ptr<TDVAnimator> &animator)>
    AnimatorFactoryHook;

} // namespace dv
