#pragma once

#include <QLocale>

#include <memory>

namespace bv::platform {

// The language the keyboard types in, which picks the keyboard's code page. Replaceable so that tests can type
// with a keyboard of another language than the machine's.
class InputLanguage
{
public:
    virtual ~InputLanguage() = default;
    virtual QLocale Locale() const = 0;
};

// The input method's language, else the system's.
class SystemInputLanguage : public InputLanguage
{
public:
    QLocale Locale() const override;
};

// A fixed language, for tests.
class FixedInputLanguage : public InputLanguage
{
public:
    explicit FixedInputLanguage(QLocale locale) : FLocale(std::move(locale)) {}
    QLocale Locale() const override { return FLocale; }

private:
    QLocale FLocale;
};

InputLanguage &AppInputLanguage();
// Installs another source and hands back the previous one; null restores the system's.
std::unique_ptr<InputLanguage> SetAppInputLanguage(std::unique_ptr<InputLanguage> language);

} // namespace bv::platform
