/*
 * Draws bounded random numbers from the system generator or from a script, and lets callers swap
 * the source the whole program shares.
 */
#include "platform/random_source.h"

#include "platform/service_slot.h"

#include <QRandomGenerator>

namespace bv::platform {

std::uint32_t SystemRandomSource::Bounded(std::uint32_t bound)
{
    return bound == 0 ? 0 : QRandomGenerator::system()->bounded(bound);
}

std::uint32_t ScriptedRandomSource::Bounded(std::uint32_t bound)
{
    // Noted before the early return; a bound of 0 is recorded but uses up no scripted value.
    FBounds.push_back(bound);
    if (FValues.empty() || bound == 0)
        return 0;
    const std::uint32_t value = FValues.front();
    FValues.pop_front();
    return value % bound;
}

RandomSource &AppRandomSource()
{
    return DefaultServiceSlot<RandomSource, SystemRandomSource>().Get();
}

std::unique_ptr<RandomSource> SetAppRandomSource(std::unique_ptr<RandomSource> source)
{
    return DefaultServiceSlot<RandomSource, SystemRandomSource>().Set(std::move(source));
}

} // namespace bv::platform
