#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace bv::platform {
class Registry;
}

// A customisable toolbar described without widgets: which items it has, in which order, which
// of them show, and how they show (captions and icon size). The layout is stored under a
// registry key K as K\Options ("Show Captions", "Image Style") and K\Buttons ("Button00",
// "Button01" ... naming each shown button by caption, or "Separator"), and read back in the
// order the values were written.
namespace bv {

enum class TToolbarItemKind {
    Button,    // a command, a drop-down or a toggle: takes part in the layout by its caption
    Separator, // takes part as "Separator"
    Other      // an embedded control: keeps its place among the others, never listed
};

struct TToolbarItem
{
    QString Id; // the item's name; separators a layout makes are "ToolbarSepTBX" + position
    TToolbarItemKind Kind = TToolbarItemKind::Button;
    QString Caption;
    bool Visible = true;
    int Handle = -1; // the owner's reference to the item; -1 for a separator a layout made

    bool operator==(const TToolbarItem &) const = default;
};
using TToolbarItems = std::vector<TToolbarItem>;

// Caption mode: 0 captions under the icons, 1 to the right of them, 2 no captions.
// Image style: 0 large icons (24 x 24), 1 small icons (16 x 16); other values leave the icons.
struct TToolbarOptions
{
    int CaptionMode = 0;
    int ImageStyle = 0;

    bool operator==(const TToolbarOptions &) const = default;
};

// The entry that stands for a separator in a button list.
QString ToolbarSeparatorText();

// The index of the last item that the text names (a separator for "Separator", otherwise a
// button with exactly that caption); -1 when none.
int FindToolbarItem(const TToolbarItems &items, const QString &text);

// Lays the items out after a button list: separators are dropped and every item hidden; then
// each entry, at its position p in the list, shows the button it names moved to index p (or
// to the end), or, for "Separator", a new separator inserted at p. Entries that name nothing
// are skipped but keep their position. Items not named stay hidden.
void ApplyToolbarLayout(TToolbarItems &items, const QStringList &buttons);

// The shown buttons and separators in order, as a button list.
QStringList CaptureToolbarLayout(const TToolbarItems &items);

// Stores the options and the shown buttons under key, replacing any stored button list, and
// flushes the registry; false when it could not be written.
bool SaveToolbarLayout(platform::Registry &registry, const QString &key, const TToolbarItems &items,
                       const TToolbarOptions &options);

// The stored options, 0 for any that is missing or not an integer.
TToolbarOptions ReadToolbarOptions(const platform::Registry &registry, const QString &key);

// Brings the stored layout onto the items. When no layout is stored yet, the items' own
// layout is stored first with the given options. Stored options replace those given; a stored
// button list (an empty one hides every button) is applied to the items.
void LoadToolbarLayout(platform::Registry &registry, const QString &key, TToolbarItems &items,
                       TToolbarOptions &options);

} // namespace bv
