#include "richtext/model/items/kinds/picture_animator.h"

namespace dv {

std::function<void(TDVGraphicItemInfo &item, TCustomDVData *document, std::unique_ptr<TDVAnimator> &animator)>
    AnimatorFactoryHook;

} // namespace dv
