#pragma once

#include <QAccessible>

namespace bv::platform {

// Makes Qt's accessibility ask factory for the interfaces of new objects, once for the process however often it is
// called: the controls that answer a screen reader in their own way install their factory from every constructor.
void InstallAccessibleFactory(QAccessible::InterfaceFactory factory);

} // namespace bv::platform
