// SPDX-License-Identifier: MIT
// 1. The afterglow remap of the 400 x 400 display, beside the limit (one read
// and one write of every byte) and the naive way (one table look-up per byte);
// and MapLayer, a remap through a table of the caller's, beside RemapLayer
// through its own at 400 to 4096 pixels a side.
#include "comparisons.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

using namespace skelvane;

namespace {

using skelvane_bench::BenchLayer;

constexpr std::int32_t Side = 400;
constexpr std::array<std::int32_t, 3> Sides{400, 1024, 4096};

BenchLayer MixedLayer(std::int32_t side) {
  BenchLayer layer(side, side);
  skelvane_bench::FillEveryIndex(layer);
  return layer;
}

std::int32_t SideOf(const benchmark::State& state) { return static_cast<std::int32_t>(state.range(0)); }

void Remap(benchmark::State& state) {
  BenchLayer layer = MixedLayer(SideOf(state));
  for (auto _ : state) {
    RemapLayer(layer.rows(), layer.height(), 1);
    benchmark::ClobberMemory();
  }
}

// The same remap through a table of the caller's: the base-keeping decay's, copied.
void Map(benchmark::State& state) {
  BenchLayer layer = MixedLayer(SideOf(state));
  std::array<std::uint8_t, 256> table;
  std::copy(DecayToBaseTable.begin(), DecayToBaseTable.end(), table.begin());
  for (auto _ : state) {
    MapLayer(layer.rows(), layer.height(), table.data());
    benchmark::ClobberMemory();
  }
}

void Memcpy(benchmark::State& state) {
  BenchLayer source = MixedLayer(Side);
  BenchLayer destination(Side, Side);
  for (auto _ : state) {
    std::memcpy(destination.pixels(), source.pixels(), static_cast<std::size_t>(source.size()));
    benchmark::ClobberMemory();
  }
}

void ByteTableLoop(benchmark::State& state) {
  BenchLayer layer = MixedLayer(Side);
  for (auto _ : state) {
    std::uint8_t* p = layer.pixels();
    for (std::int32_t i = 0; i < layer.size(); ++i) p[i] = DecayToBaseTable[p[i]];
    benchmark::ClobberMemory();
  }
}

void EachSide(benchmark::internal::Benchmark* benchmark) {
  for (const std::int32_t side : Sides) benchmark->Arg(side);
}

BENCHMARK(Remap)->Name("RemapLayer")->Apply(EachSide);
BENCHMARK(Map)->Name("MapLayer")->Apply(EachSide);
BENCHMARK(Memcpy)->Name("memcpy");
BENCHMARK(ByteTableLoop)->Name("byte table loop");

std::string Sized(const std::string& name, std::int32_t side) { return name + "/" + std::to_string(side); }

bool CompareAll() {
  const std::string remap = Sized("RemapLayer", Side), map = Sized("MapLayer", Side);
  skelvane_bench::Compare({"1. remap, the limit", remap, "memcpy", 3.0});
  skelvane_bench::Compare({"1. remap, the naive way", remap, "byte table loop", 1.0});
  skelvane_bench::Compare({"1. MapLayer, the naive way", map, "byte table loop", 1.0});
  for (const std::int32_t side : Sides) {
    const std::string size = std::to_string(side) + "x" + std::to_string(side);
    skelvane_bench::Compare({"1. MapLayer through a table of the caller's " + size + ", against RemapLayer",
                             Sized("MapLayer", side), Sized("RemapLayer", side), 1.2});
  }
  return true;
}

[[maybe_unused]] const bool Goals = CompareAll();

}  // namespace
