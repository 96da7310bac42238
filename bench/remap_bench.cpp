// SPDX-License-Identifier: MIT
// 1. The afterglow remap of the 400 x 400 display, beside the limit (one read
// and one write of every byte) and the naive way (one table look-up per byte).
#include "comparisons.h"

#include <benchmark/benchmark.h>

#include <cstring>

using namespace skelvane;

namespace {

using skelvane_bench::BenchLayer;

constexpr std::int32_t Side = 400;

BenchLayer MixedLayer() {
  BenchLayer layer(Side, Side);
  skelvane_bench::FillEveryIndex(layer);
  return layer;
}

void Remap(benchmark::State& state) {
  BenchLayer layer = MixedLayer();
  for (auto _ : state) {
    RemapLayer(layer.rows(), Side, 1);
    benchmark::ClobberMemory();
  }
}

void Memcpy(benchmark::State& state) {
  BenchLayer source = MixedLayer();
  BenchLayer destination(Side, Side);
  for (auto _ : state) {
    std::memcpy(destination.pixels(), source.pixels(), static_cast<std::size_t>(source.size()));
    benchmark::ClobberMemory();
  }
}

void ByteTableLoop(benchmark::State& state) {
  BenchLayer layer = MixedLayer();
  for (auto _ : state) {
    std::uint8_t* p = layer.pixels();
    for (std::int32_t i = 0; i < layer.size(); ++i) p[i] = DecayToBaseTable[p[i]];
    benchmark::ClobberMemory();
  }
}

BENCHMARK(Remap)->Name("RemapLayer");
BENCHMARK(Memcpy)->Name("memcpy");
BENCHMARK(ByteTableLoop)->Name("byte table loop");

[[maybe_unused]] const bool Goals =
    skelvane_bench::Compare({"1. remap, the limit", "RemapLayer", "memcpy", 3.0}) &&
    skelvane_bench::Compare({"1. remap, the naive way", "RemapLayer", "byte table loop", 1.0});

}  // namespace
