#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace bv::platform {

// Where random numbers for secrets come from. Replaceable so that tests can script the draws.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    // A whole number from 0 to bound - 1, every value equally likely; 0 when bound is 0.
    virtual std::uint32_t Bounded(std::uint32_t bound) = 0;
};

// The operating system's secure random source (QRandomGenerator::system()).
class SystemRandomSource : public RandomSource
{
public:
    std::uint32_t Bounded(std::uint32_t bound) override;
};

// A source for tests: answers the scripted values in order, each taken modulo the bound asked
// for, and 0 once the script is used up. Records every bound asked for.
class ScriptedRandomSource : public RandomSource
{
public:
    ScriptedRandomSource() = default;
    explicit ScriptedRandomSource(std::initializer_list<std::uint32_t> values) : FValues(values) {}

    void Add(std::uint32_t value) { FValues.push_back(value); }
    std::uint32_t Bounded(std::uint32_t bound) override;

    const std::vector<std::uint32_t> &Bounds() const { return FBounds; }
    std::size_t Pending() const { return FValues.size(); }

private:
    std::deque<std::uint32_t> FValues;
    std::vector<std::uint32_t> FBounds;
};

RandomSource &AppRandomSource();
// Installs another source and hands back the previous one; null restores the system source.
std::unique_ptr<RandomSource> SetAppRandomSource(std::unique_ptr<RandomSource> source);

} // namespace bv::platform
