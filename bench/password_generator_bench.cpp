// Passwords of 1024 characters from every class, drawn from the system's secure random source:
// what one click on "&Generate" costs at the largest length.
#include "app/core/password_generator.h"

#include <benchmark/benchmark.h>

namespace {

void BM_GenerateLongestPassword(benchmark::State &state)
{
    bv::TPassGenOptions options;
    options.Case = bv::TPassGenCase::Mix;
    options.IncludeAlpha = options.IncludeNum = options.IncludeSymbols = options.IncludeSpaces = true;
    options.MinLength = 1024;
    options.MaxLength = 1024;
    bv::platform::SystemRandomSource random;
    for (auto _ : state)
        benchmark::DoNotOptimize(bv::GeneratePassword(options, random));
}

} // namespace

BENCHMARK(BM_GenerateLongestPassword)->Unit(benchmark::kMicrosecond);
