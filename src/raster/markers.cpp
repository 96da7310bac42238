// SPDX-License-Identifier: MIT
#include "clip.h"
#include <skelvane/raster.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace skelvane {

namespace {

constexpr std::uint64_t OneInEveryByte = 0x0101010101010101u;

constexpr std::array<std::uint64_t, 256> BuildReplicatedColorTable() {
  std::array<std::uint64_t, 256> table{};
  for (std::uint64_t i = 0; i < table.size(); ++i) table[i] = i * OneInEveryByte;
  return table;
}

}  // namespace

constexpr std::array<std::uint64_t, 256> ReplicatedColorTable = BuildReplicatedColorTable();

// Every byte of an entry is its index, so any low part of it is a row word whatever the byte order.
static_assert(ReplicatedColorTable[0xA3] == 0xA3A3A3A3A3A3A3A3u);
// The top entry shows that no byte carries into its neighbour.
static_assert(ReplicatedColorTable[255] == ~std::uint64_t{0});

namespace {

template <typename Word>
void StoreWord(std::uint8_t* p, std::uint64_t colours) {
  const auto word = static_cast<Word>(colours);
  std::memcpy(p, &word, sizeof word);
}

// N pixels from p rightward, widest stores first; unrolled at compile time.
template <int N>
void StoreRun(std::uint8_t* p, std::uint64_t colours) {
  if constexpr (N >= 4) {
    StoreWord<std::uint32_t>(p, colours);
    StoreRun<N - 4>(p + 4, colours);
  } else if constexpr (N >= 2) {
    StoreWord<std::uint16_t>(p, colours);
    StoreRun<N - 2>(p + 2, colours);
  } else if constexpr (N == 1) {
    *p = static_cast<std::uint8_t>(colours);
  }
}

// One horizontal run of a marker: n pixels of row dy from column dx rightward,
// counted from the lower-left pixel of the marker's box.
struct Run {
  int dx;
  int dy;
  int n;
};

// The most runs a marker has: DrawRing9's, one for each end row and two for each row between.
constexpr std::size_t MostRuns = 16;

// A marker's pixels as the runs of its picture, bottom row first, and its box
// placed by its lower-left pixel, (left, bottom) from the anchor.
struct MarkerShape {
  int left;
  int bottom;
  int width;
  int height;
  std::size_t runCount;
  std::array<Run, MostRuns> runs;
};

// The shape drawn by a picture of 'X' (a pixel) and '.' (none), top line first.
constexpr MarkerShape Picture(int left, int bottom, std::initializer_list<std::string_view> lines) {
  MarkerShape shape{left, bottom, static_cast<int>(lines.begin()->size()), static_cast<int>(lines.size()), 0, {}};
  int dy = 0;
  for (auto line = lines.end(); line != lines.begin(); ++dy) {
    --line;
    for (int dx = 0; dx < shape.width; ++dx) {
      if ((*line)[dx] != 'X') continue;
      if (dx > 0 && (*line)[dx - 1] == 'X')
        ++shape.runs[shape.runCount - 1].n;
      else
        shape.runs[shape.runCount++] = {dx, dy, 1};
    }
  }
  return shape;
}

// The same pixels with the box moved by (dx, dy) from the anchor.
constexpr MarkerShape Moved(MarkerShape shape, int dx, int dy) {
  shape.left += dx;
  shape.bottom += dy;
  return shape;
}

// The boxes sit where the header puts them about each marker's anchor.
constexpr MarkerShape Ring3 = Picture(-2, -2, {".X.",
                                               "X.X",
                                               ".X."});
constexpr MarkerShape Ring4 = Picture(-1, -1, {".XX.",
                                               "X..X",
                                               "X..X",
                                               ".XX."});
constexpr MarkerShape Ring5 = Picture(-2, -2, {".XXX.",
                                               "X...X",
                                               "X...X",
                                               "X...X",
                                               ".XXX."});
constexpr MarkerShape Ring7 = Picture(-3, -3, {"..XXX..",
                                               ".X...X.",
                                               "X.....X",
                                               "X.....X",
                                               "X.....X",
                                               ".X...X.",
                                               "..XXX.."});
constexpr MarkerShape Ring9 = Picture(-4, -4, {"..XXXXX..",
                                               ".X.....X.",
                                               "X.......X",
                                               "X.......X",
                                               "X.......X",
                                               "X.......X",
                                               "X.......X",
                                               ".X.....X.",
                                               "..XXXXX.."});
constexpr MarkerShape Plus = Picture(-1, -1, {".X.",
                                              "XXX",
                                              ".X."});
constexpr MarkerShape Dot3 = Picture(-1, -1, {"XXX",
                                              "XXX",
                                              "XXX"});
constexpr MarkerShape Block2 = Picture(0, 0, {"XX",
                                              "XX"});
constexpr MarkerShape Block4 = Picture(0, 0, {"XXXX",
                                              "XXXX",
                                              "XXXX",
                                              "XXXX"});
constexpr MarkerShape Block6 = Picture(0, 0, {"XXXXXX",
                                              "XXXXXX",
                                              "XXXXXX",
                                              "XXXXXX",
                                              "XXXXXX",
                                              "XXXXXX"});
constexpr MarkerShape RoundBlock4 = Picture(0, 0, {".XX.",
                                                   "XXXX",
                                                   "XXXX",
                                                   ".XX."});
constexpr MarkerShape RoundBlock5 = Picture(0, 0, {".XXX.",
                                                   "XXXXX",
                                                   "XXXXX",
                                                   "XXXXX",
                                                   ".XXX."});
constexpr MarkerShape RoundBlock6 = Picture(0, 0, {"..XX..",
                                                   ".XXXX.",
                                                   "XXXXXX",
                                                   "XXXXXX",
                                                   ".XXXX.",
                                                   "..XX.."});

// Each filled ring is its ring plus the marker whose pixels are exactly its hole.
constexpr MarkerShape Ring3Hole = Picture(-1, -1, {"X"});
constexpr MarkerShape Ring7Hole = Moved(RoundBlock5, -2, -2);

// Rows come bottom first, and a run is as long as its row of X's.
static_assert(Ring9.runCount == MostRuns && Ring9.runs[0].dx == 2 && Ring9.runs[0].n == 5 &&
              Ring9.runs[MostRuns - 1].dy == 8);
static_assert(RoundBlock6.runCount == 6 && RoundBlock6.runs[1].dx == 1 && RoundBlock6.runs[1].n == 4);
static_assert(Ring7Hole.left == -2 && Ring7Hole.runs[0].dx == 1 && Ring7Hole.runs[0].n == 3);

std::ptrdiff_t StrideOf(RowTable rows) { return rows[1] - rows[0]; }

template <const MarkerShape& shape, std::size_t... I>
[[gnu::always_inline]] inline void StoreRuns(std::uint8_t* corner, std::ptrdiff_t stride, std::uint64_t colours,
                                             std::index_sequence<I...>) {
  (StoreRun<shape.runs[I].n>(corner + shape.runs[I].dy * stride + shape.runs[I].dx, colours), ...);
}

// The shape in one colour with the lower-left pixel of its box at `corner`,
// each run's stores unrolled at compile time.
template <const MarkerShape& shape>
[[gnu::always_inline]] inline void StampAt(std::uint8_t* corner, std::ptrdiff_t stride, std::int32_t colour) {
  StoreRuns<shape>(corner, stride, ReplicatedColorTable[static_cast<std::uint8_t>(colour)],
                   std::make_index_sequence<shape.runCount>{});
}

// The shape anchored at (x, y) in one colour.
template <const MarkerShape& shape>
[[gnu::always_inline]] inline void Stamp(RowTable rows, std::ptrdiff_t stride, std::int32_t x, std::int32_t y,
                                         std::int32_t colour) {
  StampAt<shape>(rows[y + shape.bottom] + x + shape.left, stride, colour);
}

template <const MarkerShape& ring, const MarkerShape& hole>
void StampFilled(RowTable rows, std::ptrdiff_t stride, std::int32_t x, std::int32_t y, std::int32_t colour,
                 std::int32_t inside) {
  Stamp<ring>(rows, stride, x, y, colour);
  Stamp<hole>(rows, stride, x, y, inside);
}

// The lower-left pixel of the box of the shape anchored at (x, y), in 64 bits.
struct Corner {
  std::int64_t left;
  std::int64_t bottom;
};

Corner CornerOf(const MarkerShape& shape, std::int64_t x, std::int64_t y) { return {x + shape.left, y + shape.bottom}; }

// The part of each run of the shape anchored at (x, y) that lies inside the
// clip rectangle. Out of line: a marker wholly inside, the common case, then
// pays for its box test alone.
[[gnu::noinline]] void StampInside(const Layer& unchecked, const MarkerShape& shape, std::int64_t x, std::int64_t y,
                                   std::int32_t colour) {
  const Layer layer = clip::Checked(unchecked);
  const LayerArea& clip = layer.Clip();
  const Corner corner = CornerOf(shape, x, y);
  if (clip::BoxOutside(clip, corner.left, corner.bottom, corner.left + shape.width - 1,
                       corner.bottom + shape.height - 1))
    return;
  for (std::size_t i = 0; i < shape.runCount; ++i) {
    const Run& run = shape.runs[i];
    const std::int64_t row = corner.bottom + run.dy;
    const std::int64_t first = corner.left + run.dx;
    const std::int64_t from = std::max<std::int64_t>(first, clip.left);
    const std::int64_t to = std::min<std::int64_t>(first + run.n - 1, clip.right);
    if (row >= clip.bottom && row <= clip.top && from <= to)
      std::memset(&clip::PixelOf(layer, from, row), static_cast<std::uint8_t>(colour), to - from + 1);
  }
}

// Whether the box with its lower-left pixel at `corner` lies inside the clip rectangle.
bool BoxInside(const Layer& layer, const MarkerShape& shape, Corner corner) {
  return clip::BoxInside(layer.Clip(), corner.left, corner.bottom, corner.left + shape.width - 1,
                         corner.bottom + shape.height - 1);
}

// The byte of a corner inside the layer.
std::uint8_t* ByteOf(const Layer& layer, Corner corner) { return layer.Rows()[corner.bottom] + corner.left; }

// The corner serves the test and the stamp alike: worked out once, in the 64
// bits the test needs, it leaves a marker inside paying for four compares.
template <const MarkerShape& shape>
void StampClipped(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour) {
  const Corner corner = CornerOf(shape, x, y);
  if (clip::Usable(layer) && BoxInside(layer, shape, corner)) [[likely]]
    return StampAt<shape>(ByteOf(layer, corner), layer.Stride(), colour);
  StampInside(layer, shape, x, y, colour);
}

template <const MarkerShape& ring, const MarkerShape& hole>
void StampFilledClipped(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour,
                        std::int32_t inside) {
  if (clip::Usable(layer) && BoxInside(layer, ring, CornerOf(ring, x, y))) [[likely]]
    return StampFilled<ring, hole>(layer.Rows(), layer.Stride(), x, y, colour, inside);
  StampInside(layer, ring, x, y, colour);
  StampInside(layer, hole, x, y, inside);
}

}  // namespace

void DrawRing3(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour) {
  Stamp<Ring3>(rows, StrideOf(rows), x, y, colour);
}

void DrawRing4(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour) {
  Stamp<Ring4>(rows, StrideOf(rows), x, y, colour);
}

void DrawRing5(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour) {
  Stamp<Ring5>(rows, StrideOf(rows), x, y, colour);
}

void DrawRing7(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour) {
  Stamp<Ring7>(rows, StrideOf(rows), x, y, colour);
}

void DrawRing9(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour) {
  Stamp<Ring9>(rows, StrideOf(rows), x, y, colour);
}

void DrawFilledRing3(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour, std::int32_t inside) {
  StampFilled<Ring3, Ring3Hole>(rows, StrideOf(rows), x, y, colour, inside);
}

void DrawFilledRing4(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour, std::int32_t inside) {
  StampFilled<Ring4, Block2>(rows, StrideOf(rows), x, y, colour, inside);
}

void DrawFilledRing5(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour, std::int32_t inside) {
  StampFilled<Ring5, Dot3>(rows, StrideOf(rows), x, y, colour, inside);
}

void DrawFilledRing7(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour, std::int32_t inside) {
  StampFilled<Ring7, Ring7Hole>(rows, StrideOf(rows), x, y, colour, inside);
}

void DrawPlus(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour) {
  Stamp<Plus>(rows, StrideOf(rows), x, y, colour);
}

void DrawDot3(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour) {
  Stamp<Dot3>(rows, StrideOf(rows), x, y, colour);
}

void DrawBlock2(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour) {
  Stamp<Block2>(rows, StrideOf(rows), x, y, colour);
}

void DrawBlock4(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour) {
  Stamp<Block4>(rows, StrideOf(rows), x, y, colour);
}

void DrawRoundBlock4(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour) {
  Stamp<RoundBlock4>(rows, StrideOf(rows), x, y, colour);
}

void DrawRoundBlock5(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour) {
  Stamp<RoundBlock5>(rows, StrideOf(rows), x, y, colour);
}

void DrawBlock6(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour) {
  Stamp<Block6>(rows, StrideOf(rows), x, y, colour);
}

void DrawRoundBlock6(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour) {
  Stamp<RoundBlock6>(rows, StrideOf(rows), x, y, colour);
}

void DrawRing3(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour) {
  StampClipped<Ring3>(layer, x, y, colour);
}

void DrawRing4(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour) {
  StampClipped<Ring4>(layer, x, y, colour);
}

void DrawRing5(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour) {
  StampClipped<Ring5>(layer, x, y, colour);
}

void DrawRing7(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour) {
  StampClipped<Ring7>(layer, x, y, colour);
}

void DrawRing9(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour) {
  StampClipped<Ring9>(layer, x, y, colour);
}

void DrawFilledRing3(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour, std::int32_t inside) {
  StampFilledClipped<Ring3, Ring3Hole>(layer, x, y, colour, inside);
}

void DrawFilledRing4(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour, std::int32_t inside) {
  StampFilledClipped<Ring4, Block2>(layer, x, y, colour, inside);
}

void DrawFilledRing5(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour, std::int32_t inside) {
  StampFilledClipped<Ring5, Dot3>(layer, x, y, colour, inside);
}

void DrawFilledRing7(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour, std::int32_t inside) {
  StampFilledClipped<Ring7, Ring7Hole>(layer, x, y, colour, inside);
}

void DrawPlus(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour) {
  StampClipped<Plus>(layer, x, y, colour);
}

void DrawDot3(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour) {
  StampClipped<Dot3>(layer, x, y, colour);
}

void DrawBlock2(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour) {
  StampClipped<Block2>(layer, x, y, colour);
}

void DrawBlock4(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour) {
  StampClipped<Block4>(layer, x, y, colour);
}

void DrawBlock6(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour) {
  StampClipped<Block6>(layer, x, y, colour);
}

void DrawRoundBlock4(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour) {
  StampClipped<RoundBlock4>(layer, x, y, colour);
}

void DrawRoundBlock5(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour) {
  StampClipped<RoundBlock5>(layer, x, y, colour);
}

void DrawRoundBlock6(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour) {
  StampClipped<RoundBlock6>(layer, x, y, colour);
}

}  // namespace skelvane
