#include "richtext/model/items/kinds/item_control.h"

namespace dv {

std::function<std::unique_ptr<TDVItemControl>(const QString &className)> ItemControlClassHook;
std::function<std::unique_ptr<TDVItemControl>(QObject *control)> ItemControlWrapHook;

std::unique_ptr<TDVItemControl> NewItemControlOfClass(const QString &className)
{
    return ItemControlClassHook ? ItemControlClassHook(className) : nullptr;
}

std::unique_ptr<TDVItemControl> WrapItemControl(QObject *control)
{
    if (control == nullptr || !ItemControlWrapHook)
        return nullptr;
    return ItemControlWrapHook(control);
}

} // namespace dv
