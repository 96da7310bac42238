// SPDX-License-Identifier: MIT
// 5. The sweep's disc filled row by row, beside filling the same number of
// bytes in one stretch (the limit: one write of every byte).
#include "comparisons.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace skelvane;

namespace {

using skelvane_bench::BenchLayer;

constexpr std::int32_t Side = 400;
constexpr std::int32_t Centre = 200;
constexpr std::int32_t Radius = 150;
constexpr std::int32_t Colour = 0x5F;

// The disc's pixel count from its span tables: 71129 for radius 150.
std::int32_t DiscPixels() {
  std::vector<Point> quadrant(2 * Radius + 1), left(2 * Radius + 1), right(2 * Radius + 1);
  std::int32_t n = 0, rows = 0;
  BuildCircleQuadrant(Radius, quadrant.data(), &n);
  BuildDiscSpanTables(quadrant.data(), left.data(), right.data(), n, &rows);
  std::int32_t pixels = 0;
  for (std::int32_t i = 0; i < rows; ++i) pixels += right[i].x - left[i].x + 1;
  return pixels;
}

void Disc(benchmark::State& state) {
  BenchLayer layer(Side, Side);
  for (auto _ : state) {
    FillDisc(layer.rows(), Centre, Centre, Radius, Colour);
    benchmark::ClobberMemory();
  }
  state.counters["bytes"] = DiscPixels();
}

// FillLayer writes whole words: the disc's count rounded down to a multiple of 4.
void SameBytes(benchmark::State& state) {
  BenchLayer layer(Side, Side);
  const std::int32_t pixels = DiscPixels();
  for (auto _ : state) {
    FillLayer(layer.rows(), pixels, 1, Colour);
    benchmark::ClobberMemory();
  }
  state.counters["bytes"] = pixels / 4 * 4;
}

BENCHMARK(Disc)->Name("FillDisc r=150");
BENCHMARK(SameBytes)->Name("FillLayer same bytes");

[[maybe_unused]] const bool Goals =
    skelvane_bench::Compare({"5. disc, the limit", "FillDisc r=150", "FillLayer same bytes", 3.0});

}  // namespace
