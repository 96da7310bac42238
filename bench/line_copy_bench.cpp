// SPDX-License-Identifier: MIT
// 3. The lines of one full turn of the sweep, copied from the terrain into the
// display, beside the way most code would copy a line.
#include "comparisons.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace skelvane;

namespace {

using namespace skelvane_bench;

BenchLayer Terrain() {
  BenchLayer layer(Side, Side);
  for (std::int32_t i = 0; i < layer.size(); ++i) layer.pixels()[i] = static_cast<std::uint8_t>(i * 7);
  return layer;
}

// The usual way: step the line in floating point and copy the 2 x 2 block at
// each rounded point pixel by pixel, each addressed as x + y * width.
void CopyLineByPixels(const std::uint8_t* source, std::uint8_t* destination, std::int32_t width, std::int32_t x0,
                      std::int32_t y0, std::int32_t x1, std::int32_t y1) {
  const std::int32_t steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  const double dx = static_cast<double>(x1 - x0) / steps;
  const double dy = static_cast<double>(y1 - y0) / steps;
  for (std::int32_t k = 0; k <= steps; ++k) {
    // The coordinates are positive here, so adding one half and truncating rounds.
    const auto x = static_cast<std::int32_t>(x0 + k * dx + 0.5);
    const auto y = static_cast<std::int32_t>(y0 + k * dy + 0.5);
    for (std::int32_t by = y; by < y + 2; ++by)
      for (std::int32_t bx = x; bx < x + 2; ++bx) destination[bx + by * width] = source[bx + by * width];
  }
}

void SweepTurn(benchmark::State& state) {
  const std::vector<Point> ends = SweepEnds();
  BenchLayer terrain = Terrain();
  BenchLayer display(Side, Side);
  for (auto _ : state) {
    for (const Point& p : ends) CopyLine(terrain.rows(), display.rows(), Centre, Centre, Centre + p.x, Centre + p.y);
    benchmark::ClobberMemory();
  }
  state.counters["lines"] = static_cast<double>(ends.size());
}

void SweepTurnByPixels(benchmark::State& state) {
  const std::vector<Point> ends = SweepEnds();
  BenchLayer terrain = Terrain();
  BenchLayer display(Side, Side);
  for (auto _ : state) {
    for (const Point& p : ends)
      CopyLineByPixels(terrain.pixels(), display.pixels(), Side, Centre, Centre, Centre + p.x, Centre + p.y);
    benchmark::ClobberMemory();
  }
  state.counters["lines"] = static_cast<double>(ends.size());
}

BENCHMARK(SweepTurn)->Name("CopyLine turn");
BENCHMARK(SweepTurnByPixels)->Name("per-pixel float turn");

// At least twice as fast as the usual way.
[[maybe_unused]] const bool Goals =
    skelvane_bench::Compare({"3. line copy, the usual way", "CopyLine turn", "per-pixel float turn", 0.5});

}  // namespace
