// SPDX-License-Identifier: MIT
// 4. Start-up: the terrain's 960,000 exponentials beside the same exponentials
// bare (the limit), and the whole construction of the window.
#include "comparisons.h"
#include "rdunit3.h"

#include <QDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

using namespace skelvane;

namespace {

using skelvane_bench::BenchLayer;

constexpr std::int32_t Side = 400;
constexpr double Exponentials = Side * Side * std::size(Hills);

void Terrain(benchmark::State& state) {
  BenchLayer terrain(Side, Side);
  for (auto _ : state) {
    SynthesizeTerrain(terrain.rows());
    benchmark::ClobberMemory();
  }
  state.counters["exp"] = Exponentials;
}

// The same arguments in the same order, only summed: what the exponentials cost.
void BareExponentials(benchmark::State& state) {
  for (auto _ : state) {
    double sum = 0;
    for (std::int32_t x = 0; x < Side; ++x) {
      for (std::int32_t y = 0; y < Side; ++y) {
        for (const Hill& hill : Hills) {
          const double dx = (x - hill.x) * hill.inverseScale;
          const double dy = (y - hill.y) * hill.inverseScale;
          sum += std::exp(-(dx * dx + dy * dy));
        }
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["exp"] = Exponentials;
}

// Construction runs FormCreate: palette, layers, sweep path, terrain, overlays,
// the first conversion of the display. Tearing the window down is not timed.
void WholeStartup(benchmark::State& state) {
  const QString before = QDir::currentPath();
  QDir::setCurrent(SKELVANE_DATA_DIR);  // where geo4.pal is, as for the running program
  for (auto _ : state) {
    auto form = std::make_unique<TForm1>();
    state.PauseTiming();
    form.reset();
    state.ResumeTiming();
  }
  QDir::setCurrent(before);
}

BENCHMARK(Terrain)->Name("SynthesizeTerrain");
BENCHMARK(BareExponentials)->Name("960000 std::exp summed");
BENCHMARK(WholeStartup)->Name("TForm1 construction (FormCreate)")->Unit(benchmark::kMillisecond);

[[maybe_unused]] const bool Goals =
    skelvane_bench::Compare({"4. terrain, the limit", "SynthesizeTerrain", "960000 std::exp summed", 1.3});

}  // namespace
