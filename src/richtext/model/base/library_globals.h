#pragma once

#include "platform/visual_styles.h"

#include <cstdint>

namespace dv {

// Clipboard format ids registered at library start-up ("DocView Format", "Rich Text Format",
// "UniformResourceLocator", "HTML Format"); 0 until then or when a registration failed.
extern uint16_t DVFClipboardFormat;
extern uint16_t RTFClipboardFormat;
extern uint16_t URLClipboardFormat;
extern uint16_t HTMLClipboardFormat;

// A host may set this: while true, the controls' focus-gain handlers do nothing beyond the framework's
// own focus handling. Nothing in the library sets it.
extern bool DVFocusSwitch;

// The visual-styles entry points the library binds at start-up; each is nullptr when not bound, and
// callers test before every call.
struct TDVThemeLibrary
{
    const bv::platform::VisualStylesLibrary *Handle = nullptr;
    bv::platform::IsThemeActiveFn IsThemeActive = nullptr;
    bv::platform::IsAppThemedFn IsAppThemed = nullptr;
    bv::platform::OpenThemeDataFn OpenThemeData = nullptr;
    bv::platform::CloseThemeDataFn CloseThemeData = nullptr;
    void *DrawThemeParentBackground = nullptr;
    void *DrawThemeText = nullptr;
    void *DrawThemeEdge = nullptr;
    bv::platform::DrawThemeBackgroundFn DrawThemeBackground = nullptr;
    void *IsThemeBackgroundPartiallyTransparent = nullptr;
};
extern TDVThemeLibrary DVThemes;

// Start-up of the library's base: registers the four clipboard formats in their order, clears the
// focus switch and binds the visual-styles entry points. Safe to call more than once.
void InitializeLibraryBase();
// Shut-down: frees the visual-styles library.
void FinalizeLibraryBase();

} // namespace dv
