#pragma once

namespace kit {

// Makes Shift+F10 open the context menu of the control that has the keyboard focus, as the Menu
// key does: the control gets the keyboard's request for its context menu, at its caret or its
// current entry. Installed once for the program's whole run; further calls do nothing.
void KitInstallContextMenuKey();

} // namespace kit
