/*
 * Rearranges a toolbar's items after a list of captions and keeps that list, with two options, in
 * the registry. LoadToolbarLayout first stores the current layout when there is no options key,
 * then reads the options and the button texts and hands the texts to ApplyToolbarLayout. EntryOf
 * turns an item into its text and FindToolbarItem goes the other way, so both must agree on which
 * kinds take part.
 */
#include "app/core/toolbar_layout.h"

#include "platform/registry.h"

#include <algorithm>

namespace bv {

using platform::Registry;

namespace {

QString OptionsKey(const QString &key)
{
    return key + QStringLiteral("\\Options");
}

QString ButtonsKey(const QString &key)
{
    return key + QStringLiteral("\\Buttons");
}

const QString kShowCaptions = QStringLiteral("Show Captions");
const QString kImageStyle = QStringLiteral("Image Style");

// The text a shown item stands for in a button list; empty for items that take no part.
QString EntryOf(const TToolbarItem &item)
{
    switch (item.Kind) {
    case TToolbarItemKind::Separator:
        return ToolbarSeparatorText();
    case TToolbarItemKind::Button:
        return item.Caption;
    case TToolbarItemKind::Other:
        break;
    }
    return {};
}

} // namespace

QString ToolbarSeparatorText()
{
    return QStringLiteral("Separator");
}

int FindToolbarItem(const TToolbarItems &items, const QString &text)
{
    const bool separator = text == ToolbarSeparatorText();
    for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
        const TToolbarItem &item = items[i];
        if (separator ? item.Kind == TToolbarItemKind::Separator
                      : item.Kind == TToolbarItemKind::Button && item.Caption == text)
            return i;
    }
    return -1;
}

void ApplyToolbarLayout(TToolbarItems &items, const QStringList &buttons)
{
    // The list brings its own separators, so the old ones go first; otherwise the second pass of
    // LoadToolbarLayout would double them.
    std::erase_if(items, [](const TToolbarItem &item) { return item.Kind == TToolbarItemKind::Separator; });
    for (TToolbarItem &item : items)
        item.Visible = false;
    for (int p = 0; p < buttons.size(); ++p) {
        if (buttons[p] == ToolbarSeparatorText()) {
            const auto at = items.begin() + std::min<std::size_t>(p, items.size());
            items.insert(at, {QStringLiteral("ToolbarSepTBX%1").arg(p), TToolbarItemKind::Separator, {}, true, -1});
            continue;
        }
        const int found = FindToolbarItem(items, buttons[p]);
        if (found < 0)
            continue;
        // Copied before the erase, which shifts the later items down. With items A, B, C and the
        // list C, A, entry 0 gives C, A, B, entry 1 finds A already at index 1, and B stays
        // hidden.
        TToolbarItem item = items[found];
        items.erase(items.begin() + found);
        item.Visible = true;
        // Position p, or the last place when the list runs past the items.
        items.insert(items.begin() + std::min<std::size_t>(p, items.size()), item);
    }
}

QStringList CaptureToolbarLayout(const TToolbarItems &items)
{
    QStringList buttons;
    for (const TToolbarItem &item : items)
        if (item.Visible && item.Kind != TToolbarItemKind::Other)
            buttons << EntryOf(item);
    return buttons;
}

bool SaveToolbarLayout(Registry &registry, const QString &key, const TToolbarItems &items,
                       const TToolbarOptions &options)
{
    bool ok = registry.WriteInteger(OptionsKey(key), kShowCaptions, options.CaptionMode) &&
              registry.WriteInteger(OptionsKey(key), kImageStyle, options.ImageStyle);
    const QString buttons = ButtonsKey(key);
    // The key is made even when no button shows, so that loading finds an empty list and not a
    // missing one.
    ok = ok && registry.CreateKey(buttons);
    // Without this, a shorter list would leave old entries behind, and loading would read them as
    // part of the new one.
    for (const QString &name : registry.ValueNames(buttons))
        registry.DeleteValue(buttons, name);
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const QString entry = EntryOf(items[i]);
        // The number is the item's index, so hidden items leave gaps: with items 0 and 2 shown,
        // the names are "Button00" and "Button02". Loading ignores the numbers and takes the
        // values in the order ValueNames gives them.
        if (items[i].Visible && !entry.isEmpty())
            ok = ok && registry.WriteString(buttons, QStringLiteral("Button%1").arg(i, 2, 10, QLatin1Char('0')), entry);
    }
    return ok && registry.Flush();
}

TToolbarOptions ReadToolbarOptions(const Registry &registry, const QString &key)
{
    return {registry.ReadInteger(OptionsKey(key), kShowCaptions).value_or(0),
            registry.ReadInteger(OptionsKey(key), kImageStyle).value_or(0)};
}

void LoadToolbarLayout(Registry &registry, const QString &key, TToolbarItems &items, TToolbarOptions &options)
{
    if (!registry.KeyExists(OptionsKey(key)))
        SaveToolbarLayout(registry, key, items, options);
    if (auto mode = registry.ReadInteger(OptionsKey(key), kShowCaptions))
        options.CaptionMode = *mode;
    if (auto style = registry.ReadInteger(OptionsKey(key), kImageStyle))
        options.ImageStyle = *style;

    const QString buttonsKey = ButtonsKey(key);
    // With options but no button list stored, the items keep the order and visibility they came
    // with.
    if (!registry.KeyExists(buttonsKey))
        return;
    QStringList buttons;
    for (const QString &name : registry.ValueNames(buttonsKey))
        if (auto entry = registry.ReadString(buttonsKey, name))
            buttons << *entry;
    // The second pass starts from the order the first produced.
    ApplyToolbarLayout(items, buttons);
    ApplyToolbarLayout(items, buttons);
}

} // namespace bv
