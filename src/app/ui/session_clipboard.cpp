#include "app/ui/session_clipboard.h"

#include <QGuiApplication>

namespace bv {

namespace {

// Platforms without a display server keep a clipboard inside the process: every value on it was
// put there by this program, and they report no owner.
bool ProcessLocalClipboard()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

} // namespace

TSessionClipboard::TSessionClipboard(QObject *parent) : QObject(parent)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    connect(clipboard, &QClipboard::changed, this, &TSessionClipboard::Changed);
}

void TSessionClipboard::Begin()
{
    FActive = true;
    FHeld.clear();
}

void TSessionClipboard::End()
{
    FActive = false;
    QClipboard *clipboard = QGuiApplication::clipboard();
    for (QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
        // Checked again now: a change by another program may not have been reported yet.
        if (HoldsUserValue(mode) && OwnValue(mode))
            clipboard->clear(mode);
    }
    FHeld.clear();
}

bool TSessionClipboard::HoldsUserValue(QClipboard::Mode mode) const
{
    return FHeld.contains(mode);
}

void TSessionClipboard::Changed(QClipboard::Mode mode)
{
    if (FActive && OwnValue(mode))
        FHeld.insert(mode);
    else
        FHeld.erase(mode);
}

bool TSessionClipboard::OwnValue(QClipboard::Mode mode)
{
    if (ProcessLocalClipboard())
        return true;
    const QClipboard *clipboard = QGuiApplication::clipboard();
    switch (mode) {
    case QClipboard::Clipboard:
        return clipboard->ownsClipboard();
    case QClipboard::Selection:
        return clipboard->ownsSelection();
    case QClipboard::FindBuffer:
        break;
    }
    return false;
}

} // namespace bv
