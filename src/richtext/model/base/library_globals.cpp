/*
 * Holds the process-wide clipboard format ids and the table of visual-styles entry points.
 * InitializeLibraryBase fills both; FinalizeLibraryBase frees the library and empties the table
 * but leaves the format ids as they are. When the visual-styles library can't be loaded, the whole
 * table stays null.
 */
#include "richtext/model/base/library_globals.h"

#include "platform/clipboard_formats.h"

namespace dv {

uint16_t DVFClipboardFormat = 0;
uint16_t RTFClipboardFormat = 0;
uint16_t URLClipboardFormat = 0;
uint16_t HTMLClipboardFormat = 0;
bool DVFocusSwitch = false;
TDVThemeLibrary DVThemes;

namespace {

// The cast takes the type of the field and checks nothing, so the type declared in TDVThemeLibrary
// must fit the function of that name.
template <class Fn> void Bind(Fn &pointer, const bv::platform::VisualStylesLibrary *library, const char *name)
{
    pointer = reinterpret_cast<Fn>(library->GetEntryPoint(name));
}

void LoadThemeLibrary()
{
    DVThemes = TDVThemeLibrary{};
    const bv::platform::VisualStylesLibrary *library = bv::platform::LoadVisualStylesLibrary();
    if (library == nullptr)
        return;
    DVThemes.Handle = library;
    Bind(DVThemes.IsThemeActive, library, "IsThemeActive");
    Bind(DVThemes.IsAppThemed, library, "IsAppThemed");
    Bind(DVThemes.OpenThemeData, library, "OpenThemeData");
    Bind(DVThemes.CloseThemeData, library, "CloseThemeData");
    Bind(DVThemes.DrawThemeParentBackground, library, "DrawThemeParentBackground");
    Bind(DVThemes.DrawThemeText, library, "DrawThemeText");
    Bind(DVThemes.DrawThemeEdge, library, "DrawThemeEdge");
    Bind(DVThemes.DrawThemeBackground, library, "DrawThemeBackground");
    Bind(DVThemes.IsThemeBackgroundPartiallyTransparent, library, "IsThemeBackgroundPartiallyTransparent");
}

} // namespace

void InitializeLibraryBase()
{
    DVFClipboardFormat = bv::platform::RegisterClipboardFormat(QStringLiteral("DocView Format"));
    RTFClipboardFormat = bv::platform::RegisterClipboardFormat(QStringLiteral("Rich Text Format"));
    URLClipboardFormat = bv::platform::RegisterClipboardFormat(QStringLiteral("UniformResourceLocator"));
    HTMLClipboardFormat = bv::platform::RegisterClipboardFormat(QStringLiteral("HTML Format"));
    DVFocusSwitch = false;
    LoadThemeLibrary();
}

void FinalizeLibraryBase()
{
    if (DVThemes.Handle != nullptr)
        bv::platform::FreeVisualStylesLibrary(DVThemes.Handle);
    // Reset after the free, so that no pointer into the freed library remains and a second call
    // frees nothing.
    DVThemes = TDVThemeLibrary{};
}

} // namespace dv
