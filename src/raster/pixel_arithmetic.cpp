// SPDX-License-Identifier: MIT
#include "clip_bytes.h"
#include <skelvane/raster.h>

#include <algorithm>
#include <cstdlib>

namespace skelvane {

namespace {

// DrawGlowPlus's arms sit this many levels below its centre, modulo 256.
constexpr std::uint8_t GlowArmDrop = 18;

// The four direct neighbours of a plus, as offsets from its centre.
constexpr Point PlusArms[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

// Keeps value modulo 256, so 300 becomes 44 and -1 becomes 255. A negative amount therefore never
// turns an addition into a subtraction: adding -1 through AddSat drives every pixel to 255.
std::uint8_t LowByte(std::int32_t value) { return static_cast<std::uint8_t>(value); }

// Makes no range test of its own, so the caller must have settled that (x, y) names a pixel. The
// reference lets callers read and write back through one lookup.
std::uint8_t& PixelAt(RowTable rows, std::int32_t x, std::int32_t y) { return rows[y][x]; }

// Adds modulo 256; a carry means the true sum passed 255, which is stored instead.
void AddSat(std::uint8_t& pixel, std::uint8_t amount) {
  const auto sum = static_cast<std::uint8_t>(pixel + amount);
  // A wrapped sum is pixel + amount - 256, which is below amount because a pixel is at most 255.
  // With 250 + 10 the byte holds 4, and 4 < 10 selects 255; 200 + 50 gives 250, which is kept. An
  // amount of 0 never tests as a carry.
  pixel = sum < amount ? 0xFF : sum;
}

// Subtracts; a borrow means the true difference fell below 0, which is stored instead.
void SubSat(std::uint8_t& pixel, std::uint8_t amount) {
  // The comparison comes before the subtraction, while the borrow can still be seen: 5 - 7 stores
  // 0, and 7 - 7 reaches 0 without borrowing.
  pixel = pixel < amount ? 0 : static_cast<std::uint8_t>(pixel - amount);
}

// Saturating additions and subtractions of a fixed amount, for the walks below.
auto Adding(std::uint8_t amount) {
  // The amount is captured by value because the returned operation outlives this parameter.
  return [amount](std::uint8_t& pixel) { AddSat(pixel, amount); };
}

auto Subtracting(std::uint8_t amount) {
  return [amount](std::uint8_t& pixel) { SubSat(pixel, amount); };
}

// The faces a walk runs on. Every pixel or byte: the unclipped routines, which
// index the RowTable as given. Only those inside the clip rectangle: the
// clipped routines, in 64 bits; others are passed over unread.
struct UnclippedPixels {
  RowTable rows;

  // Tests nothing, so WalkClipped picks this face only once the whole box is known to lie inside
  // the clip rectangle. The RowTable routines leave that condition to their callers.
  template <typename Operation>
  void Pixel(std::int64_t x, std::int64_t y, Operation operate) const {
    operate(rows[y][x]);
  }
};

struct UnclippedBytes {
  std::uint8_t* block;  // entry 0

  // Indexed from entry 0: o alone need not name a byte of the block.
  template <typename Operation>
  void Byte(std::int64_t o, Operation operate) const {
    operate(block[o]);
  }
};

// Offers both Pixel and Byte, so it serves the shape walks and Scatter alike. It holds the layer
// by reference, so the layer must outlive the walk.
struct ClippedPixels {
  const Layer& layer;

  template <typename Operation>
  void Pixel(std::int64_t x, std::int64_t y, Operation operate) const {
    // The test has to precede PixelOf, so that no reference is formed for a pixel outside the
    // rectangle.
    if (clip::Inside(layer.Clip(), x, y)) operate(clip::PixelOf(layer, x, y));
  }
  template <typename Operation>
  void Byte(std::int64_t o, Operation operate) const {
    // A null pointer marks a byte to leave out; the operation is then not called.
    if (std::uint8_t* byte = clip::BlockByteInside(layer, o)) operate(*byte);
  }
};

// Walks a shape whose box runs from (left, bottom) to (right, top) on the
// layer: on every pixel when the box lies inside the clip rectangle, on those
// inside it when the box crosses its edge, not at all when it misses.
template <typename Walk>
void WalkClipped(const Layer& layer, std::int64_t left, std::int64_t bottom, std::int64_t right, std::int64_t top,
                 Walk walk) {
  // The box must cover every pixel the walk can touch, since this branch drops the test for each
  // pixel. A shape that grows needs its caller's box widened too. The walk is a generic callable,
  // compiled once for each face.
  if (clip::BoxInside(layer.Clip(), left, bottom, right, top))
    walk(UnclippedPixels{layer.Rows()});
  else if (!clip::BoxOutside(layer.Clip(), left, bottom, right, top))
    walk(ClippedPixels{layer});
}

// Here (x, y) is the lower-left pixel of the four, not a centre.
template <typename Face>
[[gnu::always_inline]] inline void AddBlock2On(const Face& at, std::int64_t x, std::int64_t y, std::uint8_t amount) {
  for (std::int64_t dy = 0; dy <= 1; ++dy)
    for (std::int64_t dx = 0; dx <= 1; ++dx) at.Pixel(x + dx, y + dy, Adding(amount));
}

// Here (x, y) is the centre, and all five pixels get the full amount, unlike the graded
// AddGlow3On.
template <typename Face>
[[gnu::always_inline]] inline void AddPlusOn(const Face& at, std::int64_t x, std::int64_t y, std::uint8_t amount) {
  at.Pixel(x, y, Adding(amount));
  for (const Point& arm : PlusArms) at.Pixel(x + arm.x, y + arm.y, Adding(amount));
}

template <typename Face>
[[gnu::always_inline]] inline void AddGlow3On(const Face& at, std::int64_t x, std::int64_t y, std::uint8_t amount) {
  // x names the left column of the 3 by 3 box, so the centre lies one to its right. An amount of
  // 100 adds 100 at the centre, 50 at the four direct neighbours and 25 at the corners; the shifts
  // truncate, so 3 adds 3, 1 and 0.
  const std::int64_t centreX = x + 1;
  // Each step away from the centre, straight or round a corner, halves the amount.
  for (std::int32_t dy = -1; dy <= 1; ++dy)
    for (std::int32_t dx = -1; dx <= 1; ++dx)
      at.Pixel(centreX + dx, y + dy, Adding(static_cast<std::uint8_t>(amount >> (std::abs(dx) + std::abs(dy)))));
}

template <typename Face>
[[gnu::always_inline]] inline void DrawGlowPlusOn(const Face& at, std::int64_t x, std::int64_t y, std::uint8_t colour) {
  const std::int64_t centreX = x + 1;
  // The cast wraps: colour 200 gives arms of 182, while colour 10 gives 248.
  const auto armLevel = static_cast<std::uint8_t>(colour - GlowArmDrop);
  // The centre is overwritten whatever it held, but the arms below are only ever raised, so
  // brighter surroundings survive.
  at.Pixel(centreX, y, [colour](std::uint8_t& pixel) { pixel = colour; });
  for (const Point& arm : PlusArms)
    at.Pixel(centreX + arm.x, y + arm.y, [armLevel](std::uint8_t& pixel) { pixel = std::max(pixel, armLevel); });
}

// Pixels x .. x + 3 of each row from top down to bottom.
template <typename Face>
[[gnu::always_inline]] inline void AddVBar4On(const Face& at, std::int64_t x, std::int64_t top, std::int64_t bottom,
                                              std::uint8_t amount) {
  // A bottom above top selects no rows. The 64-bit counter can step below the lowest 32-bit row
  // without overflowing.
  for (std::int64_t y = top; y >= bottom; --y)
    for (std::int64_t dx = 0; dx < 4; ++dx) at.Pixel(x + dx, y, Adding(amount));
}

// Element i, last to first, operates on the byte at offset + i + source[i] of the block.
template <typename Face, typename ByteOperation>
void Scatter(const Face& at, const std::uint16_t* source, std::int32_t offset, std::int32_t count,
             ByteOperation operate) {
  // Counted down in 64 bits: a count below 1 selects nothing, INT32_MIN among them.
  for (std::int64_t i = std::int64_t{count} - 1; i >= 0; --i) at.Byte(offset + i + source[i], operate);
}

}  // namespace

std::int32_t GetPixel(RowTable rows, std::int32_t x, std::int32_t y) { return PixelAt(rows, x, y); }

std::int32_t GetPixel(const Layer& layer, std::int32_t x, std::int32_t y) {
  // The conditions guard PixelOf by short-circuit. Stored pixels read as 0 to 255, so -1 cannot be
  // mistaken for one.
  return clip::Inside(layer.Clip(), x, y) && clip::Usable(layer) ? clip::PixelOf(layer, x, y) : -1;
}

void IncPixelSat(RowTable rows, std::int32_t x, std::int32_t y) { AddSat(PixelAt(rows, x, y), 1); }

void DecPixelSat(RowTable rows, std::int32_t x, std::int32_t y) { SubSat(PixelAt(rows, x, y), 1); }

void AddPixelSat(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t value) {
  AddSat(PixelAt(rows, x, y), LowByte(value));
}

void SubPixelSat(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t value) {
  SubSat(PixelAt(rows, x, y), LowByte(value));
}

void XorPixel(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t value) {
  // Applying the same value twice restores the pixel.
  PixelAt(rows, x, y) ^= LowByte(value);
}

void NegatePixel(RowTable rows, std::int32_t x, std::int32_t y) {
  std::uint8_t& pixel = PixelAt(rows, x, y);
  // Negation is modulo 256: 1 becomes 255, while 0 and 128 stay as they are. A second call
  // restores the pixel.
  pixel = static_cast<std::uint8_t>(-pixel);
}

void MapPixel(RowTable rows, std::int32_t x, std::int32_t y, const std::uint8_t* table) {
  std::uint8_t& pixel = PixelAt(rows, x, y);
  // The old pixel is the index, so the table needs an entry for every value the pixel may hold, up
  // to 256 of them.
  pixel = table[pixel];
}

void HalvePixelFloor(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t floor) {
  std::uint8_t& pixel = PixelAt(rows, x, y);
  // The floor applies after halving and can raise a pixel: with floor 10, 30 becomes 15 but 4
  // becomes 10.
  pixel = std::max(static_cast<std::uint8_t>(pixel / 2), LowByte(floor));
}

void DoublePixelCeil(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t ceiling) {
  std::uint8_t& pixel = PixelAt(rows, x, y);
  // The doubling is done in int, so 200 becomes 400 and not a wrapped 144 before the ceiling is
  // applied. A pixel already above the ceiling is lowered to it.
  pixel = static_cast<std::uint8_t>(std::min(2 * pixel, static_cast<int>(LowByte(ceiling))));
}

void AddBlock2Sat(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t amount) {
  AddBlock2On(UnclippedPixels{rows}, x, y, LowByte(amount));
}

void AddPlusSat(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t amount) {
  AddPlusOn(UnclippedPixels{rows}, x, y, LowByte(amount));
}

void AddGlow3(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t amount) {
  AddGlow3On(UnclippedPixels{rows}, x, y, LowByte(amount));
}

void DrawGlowPlus(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour) {
  DrawGlowPlusOn(UnclippedPixels{rows}, x, y, LowByte(colour));
}

void AddVBar4Sat(RowTable rows, std::int32_t x, std::int32_t y1, std::int32_t y2, std::int32_t amount) {
  // y2 is always the top row. With y1 = 3 and y2 = 7 rows 7 to 3 are walked; with y1 = 7 and y2 =
  // 3 both ends become 3 and only that row changes.
  AddVBar4On(UnclippedPixels{rows}, x, y2, std::min(y1, y2), LowByte(amount));
}

void ScatterIncSat(RowTable rows, const std::uint16_t* source, std::int32_t offset, std::int32_t count) {
  // Elements may meet on one byte, and each then counts: with offset 100 and source {5, 4}, both
  // land on byte 105, which rises by 2 unless it saturates.
  Scatter(UnclippedBytes{rows[0]}, source, offset, count, Adding(1));
}

void ScatterDecSat(RowTable rows, const std::uint16_t* source, std::int32_t offset, std::int32_t count) {
  Scatter(UnclippedBytes{rows[0]}, source, offset, count, Subtracting(1));
}

void ScatterAddSat(RowTable rows, const std::uint16_t* source, std::int32_t offset, std::int32_t count,
                   std::int32_t amount) {
  Scatter(UnclippedBytes{rows[0]}, source, offset, count, Adding(LowByte(amount)));
}

void ScatterSubSat(RowTable rows, const std::uint16_t* source, std::int32_t offset, std::int32_t count,
                   std::int32_t amount) {
  Scatter(UnclippedBytes{rows[0]}, source, offset, count, Subtracting(LowByte(amount)));
}

void IncPixelSat(const Layer& layer, std::int32_t x, std::int32_t y) {
  // The row-table overload runs only after both tests pass; otherwise the call changes nothing.
  // The other clipped single-pixel operations below follow the same pattern.
  if (clip::Inside(layer.Clip(), x, y) && clip::Usable(layer)) IncPixelSat(layer.Rows(), x, y);
}

void DecPixelSat(const Layer& layer, std::int32_t x, std::int32_t y) {
  if (clip::Inside(layer.Clip(), x, y) && clip::Usable(layer)) DecPixelSat(layer.Rows(), x, y);
}

void AddPixelSat(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t value) {
  if (clip::Inside(layer.Clip(), x, y) && clip::Usable(layer)) AddPixelSat(layer.Rows(), x, y, value);
}

void SubPixelSat(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t value) {
  if (clip::Inside(layer.Clip(), x, y) && clip::Usable(layer)) SubPixelSat(layer.Rows(), x, y, value);
}

void XorPixel(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t value) {
  if (clip::Inside(layer.Clip(), x, y) && clip::Usable(layer)) XorPixel(layer.Rows(), x, y, value);
}

void NegatePixel(const Layer& layer, std::int32_t x, std::int32_t y) {
  if (clip::Inside(layer.Clip(), x, y) && clip::Usable(layer)) NegatePixel(layer.Rows(), x, y);
}

void MapPixel(const Layer& layer, std::int32_t x, std::int32_t y, const std::uint8_t* table) {
  // The table is not read when the pixel is passed over.
  if (clip::Inside(layer.Clip(), x, y) && clip::Usable(layer)) MapPixel(layer.Rows(), x, y, table);
}

void HalvePixelFloor(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t floor) {
  if (clip::Inside(layer.Clip(), x, y) && clip::Usable(layer)) HalvePixelFloor(layer.Rows(), x, y, floor);
}

void DoublePixelCeil(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t ceiling) {
  if (clip::Inside(layer.Clip(), x, y) && clip::Usable(layer)) DoublePixelCeil(layer.Rows(), x, y, ceiling);
}

void AddBlock2Sat(const Layer& unchecked, std::int32_t x, std::int32_t y, std::int32_t amount) {
  const Layer layer = clip::Checked(unchecked);
  // Widened before the box is worked out, so left + 1 cannot overflow even at the largest 32-bit
  // x.
  const std::int64_t left = x, bottom = y;
  WalkClipped(layer, left, bottom, left + 1, bottom + 1,
              [&](const auto& at) { AddBlock2On(at, x, y, LowByte(amount)); });
}

void AddPlusSat(const Layer& unchecked, std::int32_t x, std::int32_t y, std::int32_t amount) {
  const Layer layer = clip::Checked(unchecked);
  const std::int64_t centreX = x, centreY = y;
  WalkClipped(layer, centreX - 1, centreY - 1, centreX + 1, centreY + 1,
              [&](const auto& at) { AddPlusOn(at, x, y, LowByte(amount)); });
}

void AddGlow3(const Layer& unchecked, std::int32_t x, std::int32_t y, std::int32_t amount) {
  const Layer layer = clip::Checked(unchecked);
  const std::int64_t left = x, centreY = y;
  // The box starts at x and not x - 1, matching AddGlow3On, which puts its centre at x + 1.
  WalkClipped(layer, left, centreY - 1, left + 2, centreY + 1,
              [&](const auto& at) { AddGlow3On(at, x, y, LowByte(amount)); });
}

void DrawGlowPlus(const Layer& unchecked, std::int32_t x, std::int32_t y, std::int32_t colour) {
  const Layer layer = clip::Checked(unchecked);
  const std::int64_t left = x, centreY = y;
  WalkClipped(layer, left, centreY - 1, left + 2, centreY + 1,
              [&](const auto& at) { DrawGlowPlusOn(at, x, y, LowByte(colour)); });
}

void AddVBar4Sat(const Layer& unchecked, std::int32_t x, std::int32_t y1, std::int32_t y2, std::int32_t amount) {
  const Layer layer = clip::Checked(unchecked);
  // Only the rows inside the clip rectangle are walked: the bar may reach far beyond it.
  const std::int64_t top = std::min(y2, layer.Clip().top);
  // With clip rows 0 to 99, a bar from -50 to 500 is cut to 0 to 99. A bar wholly above or below
  // the rectangle ends with bottom above top, and AddVBar4On then walks no rows.
  const std::int64_t bottom = std::max(std::min(y1, y2), layer.Clip().bottom);
  const std::int64_t left = x;
  // Since the rows are already cut, a tall bar can still take the untested walk; only its four
  // columns can make it cross an edge.
  WalkClipped(layer, left, bottom, left + 3, top,
              [&](const auto& at) { AddVBar4On(at, x, top, bottom, LowByte(amount)); });
}

void ScatterIncSat(const Layer& unchecked, const std::uint16_t* source, std::int32_t offset, std::int32_t count) {
  const Layer layer = clip::Checked(unchecked);
  // Scattered bytes have no common box to test beforehand, so each is tested by itself. All count
  // elements of source are read, even those whose bytes are passed over.
  Scatter(ClippedPixels{layer}, source, offset, count, Adding(1));
}

void ScatterDecSat(const Layer& unchecked, const std::uint16_t* source, std::int32_t offset, std::int32_t count) {
  const Layer layer = clip::Checked(unchecked);
  Scatter(ClippedPixels{layer}, source, offset, count, Subtracting(1));
}

void ScatterAddSat(const Layer& unchecked, const std::uint16_t* source, std::int32_t offset, std::int32_t count,
                   std::int32_t amount) {
  const Layer layer = clip::Checked(unchecked);
  Scatter(ClippedPixels{layer}, source, offset, count, Adding(LowByte(amount)));
}

void ScatterSubSat(const Layer& unchecked, const std::uint16_t* source, std::int32_t offset, std::int32_t count,
                   std::int32_t amount) {
  const Layer layer = clip::Checked(unchecked);
  Scatter(ClippedPixels{layer}, source, offset, count, Subtracting(LowByte(amount)));
}

}  // namespace skelvane
