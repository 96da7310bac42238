// SPDX-License-Identifier: MIT
#include "expects.h"
#include "raster.h"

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

// Both layers addressed by one offset: entry 0 of each plus the offset that
// the source's RowTable gives, rows apart by the source's stride.
struct LayerPair {
  const std::uint8_t* source;
  std::uint8_t* destination;
  std::ptrdiff_t stride;
};

void CopyPair(const LayerPair& layers, std::ptrdiff_t offset) {
  std::memcpy(layers.destination + offset, layers.source + offset, 2);
}

void CopyBlock(const LayerPair& layers, std::ptrdiff_t offset) {
  CopyPair(layers, offset);
  CopyPair(layers, offset + layers.stride);
}

// Axis lines and diagonals: count blocks, each `step` bytes after the one before.
void CopyStraight(const LayerPair& layers, std::ptrdiff_t offset, std::ptrdiff_t step, std::int32_t count) {
  for (; count > 0; --count, offset += step) CopyBlock(layers, offset);
}

// The sloped walk: one major step per point, a minor step whenever the
// fraction carries out of 16 bits.
template <void (*CopyAt)(const LayerPair&, std::ptrdiff_t)>
void CopySloped(const LayerPair& layers, std::ptrdiff_t offset, std::ptrdiff_t majorStep,
                std::ptrdiff_t minorStep, std::int32_t major, std::int32_t minor) {
  const auto slope = static_cast<std::uint16_t>(static_cast<std::uint32_t>(minor) * FractionOne /
                                                static_cast<std::uint32_t>(major));
  std::uint16_t fraction = FractionHalf;
  for (std::int32_t k = 0; k <= major; ++k) {
    CopyAt(layers, offset);
    const auto sum = static_cast<std::uint16_t>(fraction + slope);
    // The carry as a mask on the minor step keeps the offset's chain to one addition per point.
    const std::ptrdiff_t carried = sum < fraction;
    offset += majorStep + (minorStep & -carried);
    fraction = sum;
  }
}

std::int32_t Sign(std::int32_t v) { return v < 0 ? -1 : 1; }

}  // namespace

void CopyLine(RowTable source, RowTable destination, std::int32_t x0, std::int32_t y0, std::int32_t x1,
              std::int32_t y1) {
  const std::int32_t dx = x1 - x0;
  const std::int32_t dy = y1 - y0;
  const std::int32_t width = std::abs(dx);
  const std::int32_t height = std::abs(dy);
  RASTER_EXPECTS(width <= LongestExactWalk && height <= LongestExactWalk);

  const std::ptrdiff_t stride = source[1] - source[0];
  const LayerPair layers{source[0], destination[0], stride};
  auto offsetOf = [&](std::int32_t x, std::int32_t y) { return source[y] - source[0] + x; };

  if (dx == 0 && dy == 0) return;
  if (dx == 0) return CopyStraight(layers, offsetOf(x0, std::min(y0, y1)), stride, height + 1);
  if (dy == 0) return CopyStraight(layers, offsetOf(std::min(x0, x1), y0), 1, width + 1);
  if (width == height) return CopyStraight(layers, offsetOf(x0, y0), Sign(dx) + Sign(dy) * stride, width + 1);

  // A line falling to the left on both axes is walked from its other end, upward and right.
  const bool fromFarEnd = dx < 0 && dy < 0;
  const std::ptrdiff_t offset = fromFarEnd ? offsetOf(x1, y1) : offsetOf(x0, y0);
  const std::ptrdiff_t xStep = fromFarEnd ? 1 : Sign(dx);
  const std::ptrdiff_t yStep = fromFarEnd ? stride : Sign(dy) * stride;

  if (height > width) {
    // Steep lines running right and down take pairs: two pixels on every row.
    if (dx > 0 && dy < 0) return CopySloped<CopyPair>(layers, offset, yStep, xStep, height, width);
    return CopySloped<CopyBlock>(layers, offset, yStep, xStep, height, width);
  }
  CopySloped<CopyBlock>(layers, offset, xStep, yStep, width, height);
}

}  // namespace skelvane
