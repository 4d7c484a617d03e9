#pragma once

#include <QString>

#include <memory>

namespace bv::platform {

// The desktop's selection clipboard, where the platform has one (X11's PRIMARY): the text a person selects is
// offered there, and a middle click pastes it. Replaceable, so that what the editors do with it is tested on a
// platform that has none.
class SelectionClipboard
{
public:
    virtual ~SelectionClipboard() = default;
    virtual bool Supported() = 0;
    virtual void SetText(const QString &text) = 0;
    virtual QString Text() = 0;
};

// The application clipboard's selection mode (QClipboard::Selection); nothing where it is not supported.
class SystemSelectionClipboard : public SelectionClipboard
{
public:
    bool Supported() override;
    void SetText(const QString &text) override;
    QString Text() override;
};

// A selection clipboard kept in memory, for tests: supported, holding what was set last.
class MemorySelectionClipboard : public SelectionClipboard
{
public:
    bool Supported() override { return true; }
    void SetText(const QString &text) override { Held = text; }
    QString Text() override { return Held; }

    QString Held;
};

SelectionClipboard &AppSelectionClipboard();
// Installs another selection clipboard and hands back the previous one; null restores the system's.
std::unique_ptr<SelectionClipboard> SetAppSelectionClipboard(std::unique_ptr<SelectionClipboard> clipboard);

} // namespace bv::platform
