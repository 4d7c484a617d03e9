/*
 * Passes selection text to and from Qt's clipboard, and keeps one replaceable clipboard object for
 * the whole process.
 */
#include "platform/selection_clipboard.h"

#include "platform/service_slot.h"

#include <QClipboard>
#include <QGuiApplication>

namespace bv::platform {

bool SystemSelectionClipboard::Supported()
{
    return QGuiApplication::clipboard()->supportsSelection();
}

void SystemSelectionClipboard::SetText(const QString &text)
{
    if (Supported())
        QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
}

QString SystemSelectionClipboard::Text()
{
    // An empty result can also mean an unsupported mode; only Supported() tells the two apart.
    return Supported() ? QGuiApplication::clipboard()->text(QClipboard::Selection) : QString();
}

SelectionClipboard &AppSelectionClipboard()
{
    return DefaultServiceSlot<SelectionClipboard, SystemSelectionClipboard>().Get();
}

std::unique_ptr<SelectionClipboard> SetAppSelectionClipboard(std::unique_ptr<SelectionClipboard> clipboard)
{
    // The template arguments must match those in AppSelectionClipboard: each pair has its own
    // static slot.
    return DefaultServiceSlot<SelectionClipboard, SystemSelectionClipboard>().Set(std::move(clipboard));
}

} // namespace bv::platform
