// SPDX-License-Identifier: MIT
// 9. The clipped face against the unclipped routines: a primitive wholly inside
// pays one box test; one wholly outside costs next to nothing; one far larger
// than the layer costs about what its visible part costs.
#include "catalogue.h"
#include "comparisons.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <limits>
#include <tuple>
#include <type_traits>
#include <vector>

using namespace skelvane;

namespace {

using namespace skelvane_bench;

constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();

// A grid of anchors 20 pixels apart, every one well inside the layer.
std::vector<Point> MarkerAnchors() {
  std::vector<Point> anchors;
  for (std::int32_t y = 10; y < Side - 10; y += 20)
    for (std::int32_t x = 10; x < Side - 10; x += 20) anchors.push_back({x, y});
  return anchors;
}

// 10,000 anchors three pixels apart, 100 to a row, every one inside the layer:
// bench/python_bench.py draws the same from one Python call.
std::vector<Point> DenseAnchors() {
  std::vector<Point> anchors;
  for (std::int32_t y = 20; y < 320; y += 3)
    for (std::int32_t x = 20; x < 320; x += 3) anchors.push_back({x, y});
  return anchors;
}

// Each benchmark pair runs the same calls on a RowTable and on the whole layer's view.
template <typename Face>
Face ViewOf(const BenchLayer& layer);
template <>
RowTable ViewOf<RowTable>(const BenchLayer& layer) {
  return layer.rows();
}
template <>
Layer ViewOf<Layer>(const BenchLayer& layer) {
  return Layer(layer.rows(), layer.width(), layer.height());
}

// The routines compared, from the catalogue, and the face of each that takes Face.
template <std::size_t index>
constexpr const auto& Entry = std::get<index>(catalogue::Routines);
constexpr const auto& DrawLineEntry = Entry<catalogue::IndexOf(catalogue::Routines, "DrawLine")>;
constexpr const auto& CopyLineEntry = Entry<catalogue::IndexOf(catalogue::Routines, "CopyLine")>;
constexpr const auto& DrawCircleEntry = Entry<catalogue::IndexOf(catalogue::Routines, "DrawCircle")>;
constexpr const auto& FillDiscEntry = Entry<catalogue::IndexOf(catalogue::Routines, "FillDisc")>;
constexpr const auto& DrawRing9Entry = Entry<catalogue::IndexOf(catalogue::Routines, "DrawRing9")>;

template <typename Face, typename Routine>
constexpr auto FaceOf(const Routine& entry) {
  if constexpr (std::is_same_v<Face, RowTable>)
    return entry.unclipped;
  else
    return entry.clipped;
}

template <typename Face>
void Lines(benchmark::State& state) {
  BenchLayer layer(Side, Side);
  const Face face = ViewOf<Face>(layer);
  const std::vector<Point> ends = SweepEnds();
  for (auto _ : state) {
    for (const Point& p : ends) FaceOf<Face>(DrawLineEntry)(face, Centre, Centre, Centre + p.x, Centre + p.y, 7);
    benchmark::DoNotOptimize(layer.pixels());
  }
}

template <typename Face>
void CopyLines(benchmark::State& state) {
  BenchLayer terrain(Side, Side);
  BenchLayer display(Side, Side);
  const Face source = ViewOf<Face>(terrain);
  const Face destination = ViewOf<Face>(display);
  const std::vector<Point> ends = SweepEnds();
  for (auto _ : state) {
    for (const Point& p : ends)
      FaceOf<Face>(CopyLineEntry)(source, destination, Centre, Centre, Centre + p.x, Centre + p.y);
    benchmark::DoNotOptimize(display.pixels());
  }
}

template <typename Face>
void Circle(benchmark::State& state) {
  BenchLayer layer(Side, Side);
  const Face face = ViewOf<Face>(layer);
  for (auto _ : state) {
    FaceOf<Face>(DrawCircleEntry)(face, Centre, Centre, SweepRadius, 3);
    benchmark::DoNotOptimize(layer.pixels());
  }
}

template <typename Face>
void Disc(benchmark::State& state) {
  BenchLayer layer(Side, Side);
  const Face face = ViewOf<Face>(layer);
  for (auto _ : state) {
    FaceOf<Face>(FillDiscEntry)(face, Centre, Centre, SweepRadius, 3);
    benchmark::DoNotOptimize(layer.pixels());
  }
}

template <typename Face, std::vector<Point> (*Anchors)()>
void Markers(benchmark::State& state) {
  BenchLayer layer(Side, Side);
  const Face face = ViewOf<Face>(layer);
  const std::vector<Point> anchors = Anchors();
  for (auto _ : state) {
    for (const Point& p : anchors) FaceOf<Face>(DrawRing9Entry)(face, p.x, p.y, 5);
    benchmark::DoNotOptimize(layer.pixels());
  }
}

BENCHMARK(Lines<RowTable>)->Name("DrawLine turn");
BENCHMARK(Lines<Layer>)->Name("DrawLine turn, clipped");
BENCHMARK(CopyLines<RowTable>)->Name("CopyLine turn");
BENCHMARK(CopyLines<Layer>)->Name("CopyLine turn, clipped");
BENCHMARK(Circle<RowTable>)->Name("DrawCircle r=150");
BENCHMARK(Circle<Layer>)->Name("DrawCircle r=150, clipped");
BENCHMARK(Disc<RowTable>)->Name("FillDisc r=150");
BENCHMARK(Disc<Layer>)->Name("FillDisc r=150, clipped");
BENCHMARK(Markers<RowTable, MarkerAnchors>)->Name("DrawRing9 grid");
BENCHMARK(Markers<Layer, MarkerAnchors>)->Name("DrawRing9 grid, clipped");
BENCHMARK(Markers<Layer, DenseAnchors>)->Name("DrawRing9 at 10000 anchors, clipped");

// Wholly outside the 400 x 400 layer, beside the unclipped call drawing the same
// primitive on a canvas padded wide enough for it.
constexpr std::int32_t Pad = 200;

void OutsideLine(benchmark::State& state) {
  BenchLayer layer(Side, Side);
  const Layer view(layer.rows(), Side, Side);
  for (auto _ : state) DrawLine(view, -150, -60, -51, -20, 7);
}

void OutsideLinePadded(benchmark::State& state) {
  BenchLayer canvas(Side + 2 * Pad, Side + 2 * Pad);
  for (auto _ : state) {
    DrawLine(canvas.rows(), Pad - 150, Pad - 60, Pad - 51, Pad - 20, 7);
    benchmark::DoNotOptimize(canvas.pixels());
  }
}

void OutsideCircle(benchmark::State& state) {
  BenchLayer layer(Side, Side);
  const Layer view(layer.rows(), Side, Side);
  for (auto _ : state) DrawCircle(view, -80, 200, 50, 3);
}

void OutsideCirclePadded(benchmark::State& state) {
  BenchLayer canvas(Side + 2 * Pad, Side + 2 * Pad);
  for (auto _ : state) {
    DrawCircle(canvas.rows(), Pad - 80, Pad + 200, 50, 3);
    benchmark::DoNotOptimize(canvas.pixels());
  }
}

BENCHMARK(OutsideLine)->Name("100-pixel line outside, clipped");
BENCHMARK(OutsideLinePadded)->Name("100-pixel line, padded canvas");
BENCHMARK(OutsideCircle)->Name("circle r=50 outside, clipped");
BENCHMARK(OutsideCirclePadded)->Name("circle r=50, padded canvas");

// Far larger than the layer: a line between ends near the 32-bit limits, beside
// the unclipped line between the first and the last pixel it leaves on the
// layer, and a circle of radius 2^30 crossing the layer, beside plotting
// unclipped just the pixels it leaves there.
constexpr std::int32_t HugeRadius = 1 << 30;

void HugeLine(const Layer& view) { DrawLine(view, Min, Min / 2, Max, Max / 2 + 150, 7); }
// Its outline runs up the layer, one pixel a row: the most rows for the pixels.
void HugeCircle(const Layer& view) { DrawCircle(view, Centre - HugeRadius, Centre, HugeRadius, 3); }

// The pixels a clipped call changes on a cleared layer.
template <void (*Draw)(const Layer&)>
std::vector<Point> VisiblePixels() {
  BenchLayer layer(Side, Side);
  Draw(Layer(layer.rows(), Side, Side));
  std::vector<Point> pixels;
  for (std::int32_t y = 0; y < Side; ++y)
    for (std::int32_t x = 0; x < Side; ++x)
      if (layer.rows()[y][x] != 0) pixels.push_back({x, y});
  return pixels;
}

template <void (*Draw)(const Layer&)>
void Huge(benchmark::State& state) {
  BenchLayer layer(Side, Side);
  const Layer view(layer.rows(), Side, Side);
  for (auto _ : state) {
    Draw(view);
    benchmark::DoNotOptimize(layer.pixels());
  }
  state.counters["pixels"] = static_cast<double>(VisiblePixels<Draw>().size());
}

void VisibleLine(benchmark::State& state) {
  BenchLayer layer(Side, Side);
  const std::vector<Point> pixels = VisiblePixels<HugeLine>();  // row by row: the first and last are its ends
  for (auto _ : state) {
    DrawLine(layer.rows(), pixels.front().x, pixels.front().y, pixels.back().x, pixels.back().y, 7);
    benchmark::DoNotOptimize(layer.pixels());
  }
}

void VisibleArc(benchmark::State& state) {
  BenchLayer layer(Side, Side);
  const std::vector<Point> pixels = VisiblePixels<HugeCircle>();
  for (auto _ : state) {
    for (const Point& p : pixels) PutPixel(layer.rows(), p.x, p.y, 3);
    benchmark::DoNotOptimize(layer.pixels());
  }
}

BENCHMARK(Huge<HugeLine>)->Name("line, ends near the 32-bit limits, clipped");
BENCHMARK(VisibleLine)->Name("the line of its visible part, unclipped");
BENCHMARK(Huge<HugeCircle>)->Name("circle r=2^30 crossing the layer, clipped");
BENCHMARK(VisibleArc)->Name("its visible pixels plotted, unclipped");

[[maybe_unused]] const bool compared =
    skelvane_bench::Compare({"9. clipped line inside", "DrawLine turn, clipped", "DrawLine turn", 1.1}) &&
    skelvane_bench::Compare({"9. clipped line copy inside", "CopyLine turn, clipped", "CopyLine turn", 1.1}) &&
    skelvane_bench::Compare({"9. clipped circle inside", "DrawCircle r=150, clipped", "DrawCircle r=150", 1.1}) &&
    skelvane_bench::Compare({"9. clipped disc inside", "FillDisc r=150, clipped", "FillDisc r=150", 1.1}) &&
    skelvane_bench::Compare({"9. clipped markers inside", "DrawRing9 grid, clipped", "DrawRing9 grid", 1.1}) &&
    skelvane_bench::Compare(
        {"9. line outside", "100-pixel line outside, clipped", "100-pixel line, padded canvas", 0.05}) &&
    skelvane_bench::Compare({"9. circle outside", "circle r=50 outside, clipped", "circle r=50, padded canvas", 0.05}) &&
    skelvane_bench::Compare({"9. line far larger than the layer", "line, ends near the 32-bit limits, clipped",
                             "the line of its visible part, unclipped", 2.0}) &&
    skelvane_bench::Compare({"9. circle far larger than the layer", "circle r=2^30 crossing the layer, clipped",
                             "its visible pixels plotted, unclipped", 2.0});

}  // namespace
