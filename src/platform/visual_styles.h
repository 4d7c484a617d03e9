#pragma once

#include <QRect>
#include <QString>

class QPainter;

namespace bv::platform {

// The desktop's visual-styles library as a set of named entry points. Our stand-in draws with the
// application's widget style and offers the entry points that themed borders need; a name it does
// not offer is looked up as nullptr, as a missing export would be.
using HTHEME = void *;

using IsThemeActiveFn = bool (*)();
using IsAppThemedFn = bool (*)();
using OpenThemeDataFn = HTHEME (*)(const QString &classList);
using CloseThemeDataFn = int (*)(HTHEME theme);
// Draws part/state of the theme's class into rect of the painter; 0 on success.
using DrawThemeBackgroundFn = int (*)(HTHEME theme, QPainter *painter, int part, int state, const QRect &rect,
                                      const QRect *clip);

struct VisualStylesLibrary
{
    // The entry point named name, or nullptr.
    void *(*GetEntryPoint)(const char *name);
};

// The library, or nullptr when the platform has no visual styles (no GUI application running).
const VisualStylesLibrary *LoadVisualStylesLibrary();
void FreeVisualStylesLibrary(const VisualStylesLibrary *library);

} // namespace bv::platform
