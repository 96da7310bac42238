// SPDX-License-Identifier: MIT
// Fuzzes the clipped face. The bytes become a layer of 1 to 40 pixels a side,
// whose block ends on an inaccessible page and starts after bytes of a known
// value, a clip rectangle (partial, whole, empty or beyond the layer), and a
// sequence of clipped calls whose arguments lie near the layer or anywhere in
// 32 bits. After every call the crop oracle: where the call's primitive stays
// within Reach pixels of the layer, the layer must equal the unclipped call on
// a canvas padded wider than that, cropped to the clip rectangle, with the same
// pattern word, accumulator and result; for any call, no byte outside the clip
// rectangle may change. A write beyond the block faults on the page.
#include "crop_oracle.h"
#include <skelvane/raster.h>

#include <fuzzer/FuzzedDataProvider.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

using namespace skelvane;

namespace {

constexpr int MaxSide = 40;
// Near coordinates lie within this many pixels of the layer's longer side, and
// near radii are at most this.
constexpr int Reach = 16;
// The canvas's margin: a near primitive's farthest pixel on either axis (a
// coordinate past the longer side and a radius on top), and the few pixels a
// marker or a 2x2 block adds.
constexpr int Pad = MaxSide + 2 * Reach + 8;
// Routines that count bytes from entry 0 need a canvas of the layer's stride,
// with rows enough for the longest near count.
constexpr int LinearPadRows = 2 * (MaxSide + Reach);
constexpr std::uint8_t Canary = 0xC3;

// A layer whose block ends where an inaccessible page starts, after Canary
// bytes from the page boundary before it.
class GuardedLayer {
 public:
  GuardedLayer(int width, int height, std::mt19937& random) : width_(width), height_(height) {
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const std::size_t body = (size + page - 1) / page * page;
    mapSize_ = body + 2 * page;
    void* map = mmap(nullptr, mapSize_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED) std::abort();
    map_ = static_cast<std::uint8_t*>(map);
    mprotect(map_, page, PROT_NONE);
    mprotect(map_ + page + body, page, PROT_NONE);
    start_ = map_ + page;
    block_ = start_ + body - size;
    std::fill(start_, block_, Canary);
    std::uniform_int_distribution<int> byte(0, 255);
    std::generate(block_, block_ + size, [&] { return static_cast<std::uint8_t>(byte(random)); });
    for (int y = 0; y < height; ++y) rows_.push_back(block_ + static_cast<std::size_t>(y) * width);
  }
  GuardedLayer(const GuardedLayer&) = delete;
  GuardedLayer& operator=(const GuardedLayer&) = delete;
  ~GuardedLayer() { munmap(map_, mapSize_); }

  Layer view(const LayerArea& clip) const { return Layer(rows_.data(), width_, height_).Narrowed(clip); }
  bool canaryIntact() const { return std::all_of(start_, block_, [](std::uint8_t b) { return b == Canary; }); }

  TestLayer copy() const {
    TestLayer layer(width_, height_);
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) layer.set(x, y, rows_[y][x]);
    return layer;
  }

 private:
  int width_;
  int height_;
  std::size_t mapSize_;
  std::uint8_t* map_;
  std::uint8_t* start_;
  std::uint8_t* block_;
  std::vector<std::uint8_t*> rows_;
};

enum class Shape { Point, Line, Circle, Bytes, Rows, Scatter, PointList, Profile };

struct Routine {
  const char* name;
  Shape shape;
};

// Every clipped routine; Apply below calls entry i.
constexpr std::array Routines = {
    Routine{"PutPixel", Shape::Point},          Routine{"GetPixel", Shape::Point},
    Routine{"DrawHLine", Shape::Line},          Routine{"DrawVLine", Shape::Line},
    Routine{"DrawLine", Shape::Line},           Routine{"CopyLine", Shape::Line},
    Routine{"DrawPatternHLine", Shape::Line},   Routine{"DrawPatternVLine", Shape::Line},
    Routine{"DrawGradientHLine", Shape::Line},  Routine{"AddVBar4Sat", Shape::Line},
    Routine{"DrawCircle", Shape::Circle},       Routine{"XorCircle", Shape::Circle},
    Routine{"FillDisc", Shape::Circle},         Routine{"FillDiscBordered", Shape::Circle},
    Routine{"FillLayer", Shape::Bytes},         Routine{"ClearLayer", Shape::Bytes},
    Routine{"FadeLayer32", Shape::Bytes},       Routine{"FadeLayer64", Shape::Bytes},
    Routine{"SubtractLayerSat", Shape::Bytes},  Routine{"RemapLayer", Shape::Rows},
    Routine{"RemapLayer16", Shape::Rows},       Routine{"FadeLayerKeepBase", Shape::Rows},
    Routine{"ScatterIncSat", Shape::Scatter},   Routine{"ScatterDecSat", Shape::Scatter},
    Routine{"ScatterAddSat", Shape::Scatter},   Routine{"ScatterSubSat", Shape::Scatter},
    Routine{"DrawRing3", Shape::Point},         Routine{"DrawRing4", Shape::Point},
    Routine{"DrawRing5", Shape::Point},         Routine{"DrawRing7", Shape::Point},
    Routine{"DrawRing9", Shape::Point},         Routine{"DrawFilledRing3", Shape::Point},
    Routine{"DrawFilledRing4", Shape::Point},   Routine{"DrawFilledRing5", Shape::Point},
    Routine{"DrawFilledRing7", Shape::Point},   Routine{"DrawPlus", Shape::Point},
    Routine{"DrawDot3", Shape::Point},          Routine{"DrawBlock2", Shape::Point},
    Routine{"DrawBlock4", Shape::Point},        Routine{"DrawBlock6", Shape::Point},
    Routine{"DrawRoundBlock4", Shape::Point},   Routine{"DrawRoundBlock5", Shape::Point},
    Routine{"DrawRoundBlock6", Shape::Point},   Routine{"IncPixelSat", Shape::Point},
    Routine{"DecPixelSat", Shape::Point},       Routine{"AddPixelSat", Shape::Point},
    Routine{"SubPixelSat", Shape::Point},       Routine{"XorPixel", Shape::Point},
    Routine{"NegatePixel", Shape::Point},       Routine{"MapPixel", Shape::Point},
    Routine{"HalvePixelFloor", Shape::Point},   Routine{"DoublePixelCeil", Shape::Point},
    Routine{"AddBlock2Sat", Shape::Point},      Routine{"AddPlusSat", Shape::Point},
    Routine{"AddGlow3", Shape::Point},          Routine{"DrawGlowPlus", Shape::Point},
    Routine{"PlotPointList", Shape::PointList}, Routine{"PlotPointListColored", Shape::PointList},
    Routine{"PlotPointListPattern", Shape::PointList}, Routine{"PlotPointListPatternScaled", Shape::PointList},
    Routine{"PlotProfile", Shape::Profile},
};

// One call's arguments: a[] by position in the routine's parameter list after
// the layer (coordinates, radius, counts, values), and the tables some take.
struct Call {
  std::size_t routine;
  std::array<std::int32_t, 5> a;
  std::uint16_t pattern, accumulator, step;
  std::vector<std::uint16_t> source;
  std::vector<ColoredPoint> points;
  bool near;
};

// What a call leaves besides pixels.
using State = std::tuple<std::uint16_t, std::uint16_t, std::int32_t>;

// A byte-for-byte stand-in for a MapPixel table.
constexpr std::array<std::uint8_t, 256> Reversed = [] {
  std::array<std::uint8_t, 256> table{};
  for (int i = 0; i < 256; ++i) table[i] = static_cast<std::uint8_t>(255 - i);
  return table;
}();

// Whether the unclipped routine has pixels for these arguments; the clipped
// form draws nothing where it has none.
bool UnclippedHasPixels(const Call& c) {
  switch (Routines[c.routine].shape) {
    case Shape::Circle: return c.a[2] >= 1;
    case Shape::Bytes: return c.a[0] >= 1 && c.a[1] >= 1;
    case Shape::Rows: return c.a[0] >= 1;
    case Shape::Scatter:
    case Shape::PointList:
    case Shape::Profile: return !c.source.empty() || !c.points.empty();
    default: return true;
  }
}

template <typename Face>
State Apply(const Call& c, Face face, Face source) {
  std::uint16_t pattern = c.pattern, accumulator = c.accumulator;
  std::int32_t result = 0;
  const auto [a0, a1, a2, a3, a4] = c.a;
  const auto count = static_cast<std::int32_t>(std::max(c.source.size(), c.points.size()));
  std::vector<const Point*> list;
  std::vector<const ColoredPoint*> colored;
  std::vector<Point> plain;
  std::vector<std::int32_t> rowNumbers;
  for (const ColoredPoint& p : c.points) {
    plain.push_back({p.x, p.y});
    rowNumbers.push_back(p.y);
  }
  for (std::size_t i = 0; i < c.points.size(); ++i) {
    list.push_back(&plain[i]);
    colored.push_back(&c.points[i]);
  }
  switch (c.routine) {
    case 0: PutPixel(face, a0, a1, a2); break;
    case 1: result = GetPixel(face, a0, a1); break;
    case 2: DrawHLine(face, a0, a1, a2, a3); break;
    case 3: DrawVLine(face, a0, a1, a2, a3); break;
    case 4: DrawLine(face, a0, a1, a2, a3, a4); break;
    case 5: CopyLine(source, face, a0, a1, a2, a3); break;
    case 6: DrawPatternHLine(face, a0, a1, a2, a3, &pattern); break;
    case 7: DrawPatternVLine(face, a0, a1, a2, a3, &pattern); break;
    case 8: DrawGradientHLine(face, a0, a1, a2, a3, a4); break;
    case 9: AddVBar4Sat(face, a0, a1, a2, a3); break;
    case 10: DrawCircle(face, a0, a1, a2, a3); break;
    case 11: XorCircle(face, a0, a1, a2, a3); break;
    case 12: FillDisc(face, a0, a1, a2, a3); break;
    case 13: FillDiscBordered(face, a0, a1, a2, a3, a4); break;
    case 14: FillLayer(face, a0, a1, a2); break;
    case 15: ClearLayer(face, a0, a1); break;
    case 16: FadeLayer32(face, a0, a1); break;
    case 17: FadeLayer64(face, a0, a1); break;
    case 18: SubtractLayerSat(face, a0, a1, a2); break;
    case 19: RemapLayer(face, a0, a1); break;
    case 20: RemapLayer16(face, a0); break;
    case 21: FadeLayerKeepBase(face, a0); break;
    case 22: ScatterIncSat(face, c.source.data(), a0, count); break;
    case 23: ScatterDecSat(face, c.source.data(), a0, count); break;
    case 24: ScatterAddSat(face, c.source.data(), a0, count, a1); break;
    case 25: ScatterSubSat(face, c.source.data(), a0, count, a1); break;
    case 26: DrawRing3(face, a0, a1, a2); break;
    case 27: DrawRing4(face, a0, a1, a2); break;
    case 28: DrawRing5(face, a0, a1, a2); break;
    case 29: DrawRing7(face, a0, a1, a2); break;
    case 30: DrawRing9(face, a0, a1, a2); break;
    case 31: DrawFilledRing3(face, a0, a1, a2, a3); break;
    case 32: DrawFilledRing4(face, a0, a1, a2, a3); break;
    case 33: DrawFilledRing5(face, a0, a1, a2, a3); break;
    case 34: DrawFilledRing7(face, a0, a1, a2, a3); break;
    case 35: DrawPlus(face, a0, a1, a2); break;
    case 36: DrawDot3(face, a0, a1, a2); break;
    case 37: DrawBlock2(face, a0, a1, a2); break;
    case 38: DrawBlock4(face, a0, a1, a2); break;
    case 39: DrawBlock6(face, a0, a1, a2); break;
    case 40: DrawRoundBlock4(face, a0, a1, a2); break;
    case 41: DrawRoundBlock5(face, a0, a1, a2); break;
    case 42: DrawRoundBlock6(face, a0, a1, a2); break;
    case 43: IncPixelSat(face, a0, a1); break;
    case 44: DecPixelSat(face, a0, a1); break;
    case 45: AddPixelSat(face, a0, a1, a2); break;
    case 46: SubPixelSat(face, a0, a1, a2); break;
    case 47: XorPixel(face, a0, a1, a2); break;
    case 48: NegatePixel(face, a0, a1); break;
    case 49: MapPixel(face, a0, a1, Reversed.data()); break;
    case 50: HalvePixelFloor(face, a0, a1, a2); break;
    case 51: DoublePixelCeil(face, a0, a1, a2); break;
    case 52: AddBlock2Sat(face, a0, a1, a2); break;
    case 53: AddPlusSat(face, a0, a1, a2); break;
    case 54: AddGlow3(face, a0, a1, a2); break;
    case 55: DrawGlowPlus(face, a0, a1, a2); break;
    case 56: PlotPointList(face, list.data(), count, a0); break;
    case 57: PlotPointListColored(face, colored.data(), count); break;
    case 58: PlotPointListPattern(face, list.data(), count, a0, &pattern, &accumulator); break;
    case 59: PlotPointListPatternScaled(face, list.data(), count, a0, &pattern, &accumulator, c.step); break;
    case 60: PlotProfile(face, rowNumbers.data(), a0, count, a1); break;
  }
  return {pattern, accumulator, result};
}
static_assert(Routines.size() == 61);

// Arguments near the layer keep the canvas's oracle in reach; any others try
// the edges of 32 bits.
class Arguments {
 public:
  Arguments(FuzzedDataProvider& data, int width, int height, bool near)
      : data_(data), width_(width), height_(height), near_(near) {}

  // Either axis: some routines take an x where others take a y.
  std::int32_t coordinate() { return Coordinate(-Reach, std::max(width_, height_) + Reach); }
  std::int32_t radius() { return Coordinate(-2, Reach); }
  std::int32_t count(int most) { return Coordinate(-2, most); }
  // A byte offset from entry 0: from two rows below the layer to Reach rows above it.
  std::int32_t offset() { return Coordinate(-2 * width_, (height_ + Reach) * width_); }
  std::int32_t value() { return data_.ConsumeIntegral<std::int32_t>(); }

 private:
  std::int32_t Coordinate(int low, int high) {
    return near_ ? data_.ConsumeIntegralInRange<std::int32_t>(low, high) : data_.ConsumeIntegral<std::int32_t>();
  }

  FuzzedDataProvider& data_;
  int width_, height_;
  bool near_;
};

Call NextCall(FuzzedDataProvider& data, int width, int height) {
  Call c{};
  c.routine = data.ConsumeIntegralInRange<std::size_t>(0, Routines.size() - 1);
  c.near = data.ConsumeIntegralInRange<int>(0, 7) != 0;
  Arguments args(data, width, height, c.near);
  c.pattern = data.ConsumeIntegral<std::uint16_t>();
  c.accumulator = data.ConsumeIntegral<std::uint16_t>();
  c.step = data.ConsumeIntegral<std::uint16_t>();
  const int listSize = data.ConsumeIntegralInRange<int>(0, 12);
  switch (Routines[c.routine].shape) {
    case Shape::Point: c.a = {args.coordinate(), args.coordinate(), args.value(), args.value(), 0}; break;
    case Shape::Line: c.a = {args.coordinate(), args.coordinate(), args.coordinate(), args.coordinate(), args.value()}; break;
    case Shape::Circle: c.a = {args.coordinate(), args.coordinate(), args.radius(), args.value(), args.value()}; break;
    case Shape::Bytes: c.a = {args.count(2 * width), args.count(height + Reach), args.value(), 0, 0}; break;
    case Shape::Rows: c.a = {args.count(height + Reach), args.value(), 0, 0, 0}; break;
    case Shape::Scatter:
      c.a = {args.offset(), args.value(), 0, 0, 0};
      for (int i = 0; i < listSize; ++i)
        c.source.push_back(data.ConsumeIntegralInRange<std::uint16_t>(0, c.near ? 4 * width : 0xFFFF));
      break;
    case Shape::PointList:
    case Shape::Profile:
      c.a = {args.value(), args.value(), 0, 0, 0};
      if (Routines[c.routine].shape == Shape::Profile) c.a[0] = args.coordinate();
      for (int i = 0; i < listSize; ++i) c.points.push_back({args.coordinate(), args.coordinate(), args.value()});
      break;
  }
  return c;
}

[[noreturn]] void Fail(const Call& c, const std::string& why) {
  std::fprintf(stderr, "clipped_fuzz: %s(a = %d, %d, %d, %d, %d; pattern %u, accumulator %u, step %u; %zu table entries)"
                       " %s: %s\n",
               Routines[c.routine].name, c.a[0], c.a[1], c.a[2], c.a[3], c.a[4], c.pattern, c.accumulator, c.step,
               std::max(c.source.size(), c.points.size()), c.near ? "near" : "anywhere", why.c_str());
  std::abort();
}

bool Linear(const Call& c) {
  const Shape shape = Routines[c.routine].shape;
  return shape == Shape::Bytes || shape == Shape::Rows || shape == Shape::Scatter;
}

bool Visible(const TestLayer& layer, const LayerArea& clip, std::int64_t x, std::int64_t y) {
  return x >= std::max(clip.left, 0) && x <= std::min(clip.right, layer.width() - 1) &&
         y >= std::max(clip.bottom, 0) && y <= std::min(clip.top, layer.height() - 1);
}

// Pixels outside the clip rectangle as they were.
bool OutsideUnchanged(const TestLayer& after, const TestLayer& before, const LayerArea& clip) {
  for (int y = 0; y < after.height(); ++y)
    for (int x = 0; x < after.width(); ++x)
      if (!Visible(after, clip, x, y) && after.at(x, y) != before.at(x, y)) return false;
  return true;
}

void CheckCall(const Call& c, GuardedLayer& layer, const GuardedLayer& source, const LayerArea& clip,
               std::mt19937& random) {
  const TestLayer before = layer.copy();
  const int padX = Linear(c) ? 0 : Pad;
  const int padY = Linear(c) ? LinearPadRows : Pad;
  const bool oracle = c.near && UnclippedHasPixels(c);
  const State clipped = Apply<Layer>(c, layer.view(clip), source.view(clip));
  const TestLayer after = layer.copy();
  if (!layer.canaryIntact() || !source.canaryIntact()) Fail(c, "a byte before the block changed");
  if (!OutsideUnchanged(after, before, clip)) Fail(c, "a pixel outside the clip rectangle changed");
  if (!oracle) return;
  PaddedCanvas canvas(before, padX, padY, random);
  std::optional<PaddedCanvas> sourceCanvas;
  if (Routines[c.routine].name == std::string_view("CopyLine")) sourceCanvas.emplace(source.copy(), padX, padY, random);
  State unclipped = Apply<RowTable>(c, canvas.rows(), sourceCanvas ? sourceCanvas->rows() : canvas.rows());
  // GetPixel reads nothing outside the clip rectangle and says so.
  if (Routines[c.routine].name == std::string_view("GetPixel") && !Visible(before, clip, c.a[0], c.a[1]))
    std::get<2>(unclipped) = -1;
  if (clipped != unclipped) Fail(c, "the clipped call left another pattern word, accumulator or result");
  const testing::AssertionResult same = MatchesCrop(after, before, canvas, clip);
  if (!same) Fail(c, same.message());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  const int width = data.ConsumeIntegralInRange(1, MaxSide);
  const int height = data.ConsumeIntegralInRange(1, MaxSide);
  std::mt19937 random(data.ConsumeIntegral<std::uint32_t>());
  const LayerArea clip = data.ConsumeBool()
                             ? LayerArea{0, 0, width - 1, height - 1}
                             : LayerArea{data.ConsumeIntegralInRange(-4, width + 4), data.ConsumeIntegralInRange(-4, height + 4),
                                         data.ConsumeIntegralInRange(-4, width + 4), data.ConsumeIntegralInRange(-4, height + 4)};
  GuardedLayer layer(width, height, random);
  const GuardedLayer source(width, height, random);
  while (data.remaining_bytes() > 0) CheckCall(NextCall(data, width, height), layer, source, clip, random);
  return 0;
}
