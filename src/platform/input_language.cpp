/*
 * Supplies the locale of the keyboard through a replaceable process-wide source, whose default
 * asks Qt's input method.
 */
#include "platform/input_language.h"

#include "platform/service_slot.h"

#include <QGuiApplication>
#include <QInputMethod>

namespace bv::platform {

QLocale SystemInputLanguage::Locale() const
{
    // qGuiApp is null while no application object exists; the system's locale answers then.
    const QInputMethod *input = qGuiApp != nullptr ? QGuiApplication::inputMethod() : nullptr;
    return input != nullptr ? input->locale() : QLocale::system();
}

InputLanguage &AppInputLanguage()
{
    return DefaultServiceSlot<InputLanguage, SystemInputLanguage>().Get();
}

std::unique_ptr<InputLanguage> SetAppInputLanguage(std::unique_ptr<InputLanguage> language)
{
    return DefaultServiceSlot<InputLanguage, SystemInputLanguage>().Set(std::move(language));
}

} // namespace bv::platform
