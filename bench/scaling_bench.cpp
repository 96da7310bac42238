// SPDX-License-Identifier: MIT
// 8. How the cost grows with the layer: on square layers of 400 to 4096 pixels
// a side, the remap and the showing of a layer changed everywhere, each beside
// the least its bytes need, and the showing of a changed line beside the same
// at 400, per changed pixel.
#include "comparisons.h"
#include <skelvane/ximage3.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

using namespace skelvane;

namespace {

using skelvane_bench::BenchLayer;

constexpr std::array<std::int32_t, 4> Sides{400, 1024, 2048, 4096};
constexpr std::int32_t SmallestSide = Sides.front();
// A caller that drew a line shows it in boxes of this many rows: small boxes
// along the line, since ShowLayer compares all of the area it is given.
constexpr std::int32_t RowsPerBox = 8;

std::int32_t SideOf(const benchmark::State& state) { return static_cast<std::int32_t>(state.range(0)); }

double PixelsOf(std::int32_t side) { return static_cast<double>(side) * side; }

// Reports the time per pixel of each kind beside the time per iteration.
void CountPer(benchmark::State& state, const char* name, double pixels) {
  state.counters[name] = benchmark::Counter(pixels, benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

void Remap(benchmark::State& state) {
  BenchLayer layer(SideOf(state), SideOf(state));
  skelvane_bench::FillEveryIndex(layer);
  for (auto _ : state) {
    RemapLayer(layer.rows(), layer.height(), 1);
    benchmark::ClobberMemory();
  }
  CountPer(state, "per px", layer.size());
}

void Memcpy(benchmark::State& state) {
  BenchLayer source(SideOf(state), SideOf(state));
  BenchLayer destination(SideOf(state), SideOf(state));
  skelvane_bench::FillEveryIndex(source);
  skelvane_bench::FillEveryIndex(destination);  // touched, as the remapped layer is
  for (auto _ : state) {
    std::memcpy(destination.pixels(), source.pixels(), static_cast<std::size_t>(source.size()));
    benchmark::ClobberMemory();
  }
  CountPer(state, "per px", source.size());
}

// A control of one side x side layer, sized to show all of it, shown once:
// from then on ShowLayer converts only what changed.
class ShownLayer {
 public:
  explicit ShownLayer(std::int32_t side) : side_(side) {
    image_.resize(side, side);
    image_.ResizeBmp(0, side, side);
    ShowWhole();
  }

  RowTable Rows() const { return image_.Rows(0); }
  Layer View() const { return image_.View(0); }
  std::int32_t Side() const { return side_; }
  void Show(const LayerArea& area) { image_.ShowLayer(0, area); }
  void ShowWhole() { Show({0, 0, side_ - 1, side_ - 1}); }
  void Forget() { image_.InvalidateLayer(0); }

 private:
  TXImage3 image_{nullptr, 1};
  std::int32_t side_;
};

// Two colours in turn, so that every drawing changes every pixel it draws.
std::int32_t NextColour(std::int32_t& colour) { return colour ^= 1; }

// The layer filled and, with `shows`, shown, both timed: pausing the timer
// reads the CPU clock by system calls, which on this virtual machine also left
// ShowLayer about 4 us slower at 400, its pages' translations gone. The fill
// alone is taken off in the comparison; through the layer's view it is one
// memset (1.3 us at 400), a tenth of the RowTable form's word by word.
void FillWhole(benchmark::State& state, bool shows) {
  ShownLayer shown(SideOf(state));
  const std::int32_t side = shown.Side();
  std::int32_t colour = 0;
  for (auto _ : state) {
    FillLayer(shown.View(), side, side, NextColour(colour));
    if (shows) shown.ShowWhole();
    benchmark::ClobberMemory();
  }
  CountPer(state, "per px", PixelsOf(side));
}

// A new palette, or the first showing: the picture whitened and the whole layer
// converted, changed or not. For reference: no goal.
void ShowAnew(benchmark::State& state) {
  ShownLayer shown(SideOf(state));
  for (auto _ : state) {
    shown.Forget();
    shown.ShowWhole();
    benchmark::ClobberMemory();
  }
  CountPer(state, "per px", PixelsOf(shown.Side()));
}

// The least showing a whole layer takes: every byte of a picture of its size
// written once, 4 a pixel, into a buffer touched before.
void WritePicture(benchmark::State& state) {
  std::vector<std::uint32_t> picture(static_cast<std::size_t>(PixelsOf(SideOf(state))));
  std::uint8_t byte = 0;
  for (auto _ : state) {
    std::memset(picture.data(), byte ^= 0x55, picture.size() * sizeof picture[0]);
    benchmark::ClobberMemory();
  }
  CountPer(state, "per px", static_cast<double>(picture.size()));
}

// The boxes of RowsPerBox rows that hold the diagonal from (0, 0) to (side - 1, side - 1).
std::vector<LayerArea> DiagonalBoxes(std::int32_t side) {
  std::vector<LayerArea> boxes;
  for (std::int32_t y = 0; y < side; y += RowsPerBox) {
    const std::int32_t last = std::min(y + RowsPerBox, side) - 1;
    boxes.push_back({y, y, last, last});
  }
  return boxes;
}

// The line drawn in the other colour and shown box by box, both in the timed
// loop: pausing the timer (1.4 us) would add about a quarter to showing the line
// at 400. The drawing alone, timed below, is taken off in the comparison.
void ShowLine(benchmark::State& state) {
  ShownLayer shown(SideOf(state));
  const std::int32_t side = shown.Side();
  const std::vector<LayerArea> boxes = DiagonalBoxes(side);
  std::int32_t colour = 0;
  for (auto _ : state) {
    DrawLine(shown.Rows(), 0, 0, side - 1, side - 1, NextColour(colour));
    for (const LayerArea& box : boxes) shown.Show(box);
  }
  CountPer(state, "per changed px", side);
  CountPer(state, "per layer px", PixelsOf(side));
}

void DrawDiagonal(benchmark::State& state) {
  BenchLayer layer(SideOf(state), SideOf(state));
  std::int32_t colour = 0;
  for (auto _ : state) {
    DrawLine(layer.rows(), 0, 0, layer.width() - 1, layer.height() - 1, NextColour(colour));
    benchmark::ClobberMemory();
  }
  CountPer(state, "per changed px", layer.width());
}

void EachSide(benchmark::internal::Benchmark* benchmark) {
  for (const std::int32_t side : Sides) benchmark->Arg(side);
}

BENCHMARK(Remap)->Name("RemapLayer")->Apply(EachSide);
BENCHMARK(Memcpy)->Name("memcpy")->Apply(EachSide);
BENCHMARK_CAPTURE(FillWhole, shown, true)->Name("FillLayer+ShowLayer whole")->Apply(EachSide);
BENCHMARK_CAPTURE(FillWhole, alone, false)->Name("FillLayer")->Apply(EachSide);
BENCHMARK(ShowAnew)->Name("InvalidateLayer+ShowLayer")->Apply(EachSide);
BENCHMARK(WritePicture)->Name("picture write")->Apply(EachSide);
BENCHMARK(ShowLine)->Name("DrawLine+ShowLayer line")->Apply(EachSide);
BENCHMARK(DrawDiagonal)->Name("DrawLine")->Apply(EachSide);

std::string Sized(const std::string& name, std::int32_t side) { return name + "/" + std::to_string(side); }

std::string Square(std::int32_t side) { return std::to_string(side) + "x" + std::to_string(side); }

bool CompareEachSide() {
  for (const std::int32_t side : Sides) {
    const std::string size = Square(side);
    const double pixels = PixelsOf(side);
    skelvane_bench::Compare({"8. remap " + size + ", the limit", Sized("RemapLayer", side), Sized("memcpy", side), 2.0,
                             "pixel", pixels, pixels});
    skelvane_bench::Compare({"8. ShowLayer of a whole change " + size + ", the limit",
                             Sized("FillLayer+ShowLayer whole", side), Sized("picture write", side), 2.0, "pixel",
                             pixels, pixels, Sized("FillLayer", side)});
    const std::string line = "DrawLine+ShowLayer line", draw = "DrawLine";
    skelvane_bench::Compare({"8. ShowLayer of a line " + size + ", per changed pixel against " + Square(SmallestSide),
                             Sized(line, side), Sized(line, SmallestSide), 2.0, "changed pixel",
                             static_cast<double>(side), static_cast<double>(SmallestSide), Sized(draw, side),
                             Sized(draw, SmallestSide)});
  }
  return true;
}

[[maybe_unused]] const bool Goals = CompareEachSide();

}  // namespace
