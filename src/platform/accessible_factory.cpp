/*
 * Remembers installed factories by function pointer in a process-wide set, so a repeated request
 * never reaches Qt.
 */
#include "platform/accessible_factory.h"

#include <set>

namespace bv::platform {

void InstallAccessibleFactory(QAccessible::InterfaceFactory factory)
{
    static std::set<QAccessible::InterfaceFactory> installed;
    if (installed.insert(factory).second)
        QAccessible::installFactory(factory);
}

} // namespace bv::platform
