// SPDX-License-Identifier: MIT
#include "clip.h"
#include "expects.h"
#include "line_clip.h"
#include <skelvane/raster.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace skelvane {

namespace {

// The walk's 16-bit fraction: one whole step and the half it starts from, so
// minor-axis steps fall where the exact line is rounded to the nearest pixel.
constexpr std::uint32_t FractionOne = 0x10000;
constexpr std::uint16_t FractionHalf = 0x8000;

// Beyond this major extent the 16-bit fraction no longer ends the walk on the far end.
constexpr std::int32_t LongestExactWalk = 0x8000;

// Both layers addressed by one offset from their first pixels, rows apart by
// one stride.
struct LayerPair {
  const std::uint8_t* source;
  std::uint8_t* destination;
  std::ptrdiff_t stride;
};

void CopyPixel(const LayerPair& layers, std::ptrdiff_t offset) { layers.destination[offset] = layers.source[offset]; }

// A layer may be copied onto itself: the pair then overlaps itself exactly.
void CopyPair(const LayerPair& layers, std::ptrdiff_t offset) {
  std::memmove(layers.destination + offset, layers.source + offset, 2);
}

void CopyBlock(const LayerPair& layers, std::ptrdiff_t offset) {
  CopyPair(layers, offset);
  CopyPair(layers, offset + layers.stride);
}

// Axis lines and diagonals: count blocks, each `step` bytes after the one before.
void CopyStraight(const LayerPair& layers, std::ptrdiff_t offset, std::ptrdiff_t step, std::int32_t count) {
  for (; count > 0; --count, offset += step) CopyBlock(layers, offset);
}

// The sloped walk: count points, one major step each, and a minor step
// whenever the fraction carries out of 16 bits.
template <void (*CopyAt)(const LayerPair&, std::ptrdiff_t)>
void CopySloped(const LayerPair& layers, std::ptrdiff_t offset, std::ptrdiff_t majorStep, std::ptrdiff_t minorStep,
                std::uint16_t fraction, std::uint16_t slope, std::int32_t count) {
  for (; count > 0; --count) {
    CopyAt(layers, offset);
    const auto sum = static_cast<std::uint16_t>(fraction + slope);
    // The carry as a mask on the minor step keeps the offset's chain to one addition per point.
    const std::ptrdiff_t carried = sum < fraction;
    offset += majorStep + (minorStep & -carried);
    fraction = sum;
  }
}

std::int32_t Sign(std::int32_t v) { return v < 0 ? -1 : 1; }

// The routine on layers of one stride, ends inside its contract. The pair is
// taken by value: a local copy cannot alias the pixels, so the walk keeps it in registers.
void CopyLineWithin(const LayerPair layers, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
  const std::int32_t dx = x1 - x0;
  const std::int32_t dy = y1 - y0;
  const std::int32_t width = std::abs(dx);
  const std::int32_t height = std::abs(dy);
  const std::ptrdiff_t stride = layers.stride;
  auto offsetOf = [&](std::int32_t x, std::int32_t y) { return y * stride + x; };

  if (dx == 0 && dy == 0) return;
  if (dx == 0) return CopyStraight(layers, offsetOf(x0, std::min(y0, y1)), stride, height + 1);
  if (dy == 0) return CopyStraight(layers, offsetOf(std::min(x0, x1), y0), 1, width + 1);
  if (width == height) return CopyStraight(layers, offsetOf(x0, y0), Sign(dx) + Sign(dy) * stride, width + 1);

  // A line falling to the left on both axes is walked from its other end, upward and right.
  const bool fromFarEnd = dx < 0 && dy < 0;
  const std::ptrdiff_t offset = fromFarEnd ? offsetOf(x1, y1) : offsetOf(x0, y0);
  const std::ptrdiff_t xStep = fromFarEnd ? 1 : Sign(dx);
  const std::ptrdiff_t yStep = fromFarEnd ? stride : Sign(dy) * stride;
  const bool steep = height > width;
  const std::int32_t major = steep ? height : width;
  const std::int32_t minor = steep ? width : height;
  const auto slope =
      static_cast<std::uint16_t>(static_cast<std::uint32_t>(minor) * FractionOne / static_cast<std::uint32_t>(major));

  if (!steep) return CopySloped<CopyBlock>(layers, offset, xStep, yStep, FractionHalf, slope, major + 1);
  // Steep lines running right and down take pairs: two pixels on every row.
  if (dx > 0 && dy < 0) return CopySloped<CopyPair>(layers, offset, yStep, xStep, FractionHalf, slope, major + 1);
  CopySloped<CopyBlock>(layers, offset, yStep, xStep, FractionHalf, slope, major + 1);
}

// The routine's points in 64 bits, for any ends: point k (0 to major) lies k
// steps along the major axis from the start and Across(k) = (FractionHalf +
// k slope) >> 16 steps along the minor axis, slope = floor(minor * 65536 / major).
// Within the routine's contract these are the points its walk visits, axis
// lines (slope 0) and diagonals (slope 65536) among them.
struct CopyPoints {
  bool xMajor;
  std::int64_t startMajor;
  std::int64_t startMinor;
  std::int64_t majorSign;
  std::int64_t minorSign;
  std::int64_t major;
  std::int64_t slope;
  bool pairs;  // each point copies itself and its right neighbour, not a 2x2 block
};

// Whether a line of these extents copies pairs (steep, running right and
// down) rather than 2x2 blocks.
bool CopiesPairs(std::int64_t dx, std::int64_t dy) { return std::abs(dy) > std::abs(dx) && dx > 0 && dy < 0; }

CopyPoints CopyPointsOf(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
  const std::int64_t dx = std::int64_t{x1} - x0;
  const std::int64_t dy = std::int64_t{y1} - y0;
  const std::int64_t width = std::abs(dx);
  const std::int64_t height = std::abs(dy);
  const bool fromFarEnd = dx < 0 && dy < 0;
  const std::int64_t startX = fromFarEnd ? x1 : x0;
  const std::int64_t startY = fromFarEnd ? y1 : y0;
  const std::int64_t signX = dx < 0 && !fromFarEnd ? -1 : 1;
  const std::int64_t signY = dy < 0 && !fromFarEnd ? -1 : 1;
  const bool xMajor = width >= height;
  const std::int64_t major = std::max(width, height);
  const std::int64_t slope = major == 0 ? 0 : std::min(width, height) * FractionOne / major;
  return {xMajor, xMajor ? startX : startY, xMajor ? startY : startX, xMajor ? signX : signY, xMajor ? signY : signX,
          major, slope, CopiesPairs(dx, dy)};
}

std::int64_t Across(const CopyPoints& points, std::int64_t k) { return (FractionHalf + k * points.slope) >> 16; }

struct Position {
  std::int64_t x;
  std::int64_t y;
};

Position PointAt(const CopyPoints& points, std::int64_t k) {
  const std::int64_t major = points.startMajor + points.majorSign * k;
  const std::int64_t minor = points.startMinor + points.minorSign * Across(points, k);
  return points.xMajor ? Position{major, minor} : Position{minor, major};
}

// The first step whose minor offset reaches n: the least k with
// FractionHalf + k slope >= 65536 n. An offset above 0 means slope > 0.
std::int64_t FirstStepAcross(const CopyPoints& points, std::int64_t n) {
  if (n == 0) return 0;
  return (n * FractionOne - FractionHalf + points.slope - 1) / points.slope;
}

// The last step whose minor offset is at most n >= 0: the greatest k with
// FractionHalf + k slope < 65536 (n + 1).
std::int64_t LastStepAcross(const CopyPoints& points, std::int64_t n) {
  if (points.slope == 0) return points.major;
  return ((n + 1) * FractionOne - FractionHalf - 1) / points.slope;
}

// The steps whose points lie in the box from (left, bottom) to (right, top):
// those whose major coordinate does, narrowed to those whose minor offset does.
clip::StepRange StepsWithPointsIn(const CopyPoints& points, std::int64_t left, std::int64_t bottom,
                                  std::int64_t right, std::int64_t top) {
  const bool x = points.xMajor;
  const clip::StepRange along =
      clip::StepsBetween(points.startMajor, points.majorSign, points.major, x ? left : bottom, x ? right : top);
  const clip::StepRange across = clip::StepsBetween(points.startMinor, points.minorSign, Across(points, points.major),
                                                    x ? bottom : left, x ? top : right);
  if (across.Empty()) return clip::NoSteps;
  return clip::Common(along, {FirstStepAcross(points, across.first), LastStepAcross(points, across.last)});
}

// Copies, with CopyAt at (i, j) from each point, for the points in the box from
// (left, bottom) to (right, top): one walk over the steps that put them there.
template <void (*CopyAt)(const LayerPair&, std::ptrdiff_t)>
void CopyPointsIn(const Layer& source, const Layer& destination, const CopyPoints& points, std::int64_t left,
                  std::int64_t bottom, std::int64_t right, std::int64_t top, std::int32_t i, std::int32_t j) {
  const clip::StepRange steps = StepsWithPointsIn(points, left, bottom, right, top);
  if (steps.Empty()) return;
  const Position first = PointAt(points, steps.first);
  const auto x = static_cast<std::int32_t>(first.x + i);
  const auto y = static_cast<std::int32_t>(first.y + j);
  const std::ptrdiff_t stride = source.Stride();
  const std::ptrdiff_t majorStep = points.majorSign * (points.xMajor ? 1 : stride);
  const std::ptrdiff_t minorStep = points.minorSign * (points.xMajor ? stride : 1);
  // A diagonal's slope of 65536 moves it across on every step; its fraction never carries.
  const std::ptrdiff_t wholeSteps = (points.slope >> 16) * minorStep;
  const LayerPair layers{&clip::PixelOf(source, x, y), &clip::PixelOf(destination, x, y), stride};
  CopySloped<CopyAt>(layers, 0, majorStep + wholeSteps, minorStep,
                     static_cast<std::uint16_t>(FractionHalf + steps.first * points.slope),
                     static_cast<std::uint16_t>(points.slope), static_cast<std::int32_t>(steps.Count()));
}

// Row j of every point's block or pair, inside the clip rectangle (not empty):
// pairs where both pixels are inside, and single pixels where a pair sticks out
// on the left or the right.
void CopyRowInside(const Layer& source, const Layer& destination, const CopyPoints& points, const LayerArea& clip,
                   std::int32_t j) {
  const std::int64_t bottom = std::int64_t{clip.bottom} - j;
  const std::int64_t top = std::int64_t{clip.top} - j;
  const std::int64_t left = clip.left;
  const std::int64_t right = clip.right;
  CopyPointsIn<CopyPair>(source, destination, points, left, bottom, right - 1, top, 0, j);
  CopyPointsIn<CopyPixel>(source, destination, points, left - 1, bottom, left - 1, top, 1, j);
  CopyPointsIn<CopyPixel>(source, destination, points, right, bottom, right, top, 0, j);
}

}  // namespace

void CopyLine(RowTable source, RowTable destination, std::int32_t x0, std::int32_t y0, std::int32_t x1,
              std::int32_t y1) {
  RASTER_EXPECTS(std::abs(x1 - x0) <= LongestExactWalk && std::abs(y1 - y0) <= LongestExactWalk);
  CopyLineWithin({source[0], destination[0], source[1] - source[0]}, x0, y0, x1, y1);
}

void CopyLine(const Layer& source, const Layer& destination, std::int32_t x0, std::int32_t y0, std::int32_t x1,
              std::int32_t y1) {
  // An unusable layer's clip rectangle counts as empty, and so does the common part.
  if (source.Stride() != destination.Stride() || !clip::Usable(source) || !clip::Usable(destination)) return;
  const LayerArea clip = source.Narrowed(destination.Clip()).Clip();
  const std::int64_t dx = std::int64_t{x1} - x0;
  const std::int64_t dy = std::int64_t{y1} - y0;
  if (dx == 0 && dy == 0) return;
  const std::int32_t rowsAbove = CopiesPairs(dx, dy) ? 0 : 1;
  const std::int64_t left = std::min(x0, x1);
  const std::int64_t bottom = std::min(y0, y1);
  const std::int64_t right = std::int64_t{std::max(x0, x1)} + 1;
  const std::int64_t top = std::int64_t{std::max(y0, y1)} + rowsAbove;
  if (clip::BoxOutside(clip, left, bottom, right, top)) return;
  // Decided before the points are worked out: a line wholly inside needs neither
  // their division nor their 64 bits.
  if (std::max(std::abs(dx), std::abs(dy)) <= LongestExactWalk && clip::BoxInside(clip, left, bottom, right, top))
    return CopyLineWithin({source.Rows()[0], destination.Rows()[0], source.Stride()}, x0, y0, x1, y1);
  const CopyPoints points = CopyPointsOf(x0, y0, x1, y1);
  for (std::int32_t j = 0; j <= rowsAbove; ++j) CopyRowInside(source, destination, points, clip, j);
}

}  // namespace skelvane
