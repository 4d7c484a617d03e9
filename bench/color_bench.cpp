#include "platform/sys_color.h"

#include <benchmark/benchmark.h>

// Resolving colours happens on every painted cell; keep it cheap.
static void BM_ColorToRGB(benchmark::State &state)
{
    bv::platform::SetSysColorSource(bv::platform::SysColorSource::WindowsDefaults);
    bv::TColor c = bv::clBtnFace;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bv::platform::ColorToRGB(c));
        c = (c == bv::clBtnFace) ? bv::clWindow : bv::clBtnFace;
    }
}
BENCHMARK(BM_ColorToRGB);
