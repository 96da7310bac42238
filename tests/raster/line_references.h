// SPDX-License-Identifier: MIT
// Plain references for the lines, written from their definitions in 64-bit
// arithmetic so that they hold for any 32-bit ends: each gives the pixels that
// fall inside a window from (0, 0) to (width - 1, height - 1), visiting only
// the points whose major coordinate lies near it, so that a line 2^32 pixels
// long costs what its part in the window costs.
#pragma once

#include "test_layer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <utility>

// Two ends, widened so that their differences cannot overflow.
struct LineEnds {
  std::int64_t x0, y0, x1, y1;
};

inline std::int64_t Distance(std::int64_t a, std::int64_t b) { return a < b ? b - a : a - b; }

// The first and last k in 0..last at which start + direction * k lies in [low, high].
inline std::pair<std::int64_t, std::int64_t> StepsInto(std::int64_t start, std::int64_t direction,
                                                      std::int64_t last, std::int64_t low, std::int64_t high) {
  const std::int64_t a = (low - start) * direction;
  const std::int64_t b = (high - start) * direction;
  return {std::max<std::int64_t>(std::min(a, b), 0), std::min(std::max(a, b), last)};
}

// ---- DrawLine ----------------------------------------------------------------

// DrawLine's pixel at major coordinate m (x, or y when the line is steeper than
// 45 degrees), m between the ends: the minor coordinate of the exact line there,
// floor(v + 1/2), from the exact quotient and remainder of the rational slope.
inline std::int64_t NearestMinor(const LineEnds& ends, std::int64_t m) {
  const bool steep = Distance(ends.y0, ends.y1) > Distance(ends.x0, ends.x1);
  std::int64_t a0 = steep ? ends.y0 : ends.x0, b0 = steep ? ends.x0 : ends.y0;
  std::int64_t a1 = steep ? ends.y1 : ends.x1, b1 = steep ? ends.x1 : ends.y1;
  if (a1 < a0) std::swap(a0, a1), std::swap(b0, b1);
  const auto run = static_cast<std::uint64_t>(a1 - a0);
  if (run == 0) return b0;
  // Both factors are below 2^32, so the product fits 64 unsigned bits.
  const std::uint64_t product = static_cast<std::uint64_t>(m - a0) * static_cast<std::uint64_t>(Distance(b0, b1));
  const auto quotient = static_cast<std::int64_t>(product / run);
  const std::uint64_t twiceRemainder = 2 * (product % run);
  // Going up, v = b0 + quotient + remainder / run; going down, b0 - quotient - remainder / run.
  if (b1 >= b0) return b0 + quotient + (twiceRemainder >= run ? 1 : 0);
  return b0 - quotient - (twiceRemainder > run ? 1 : 0);
}

// DrawLine's pixels inside the window.
inline PixelSet DrawLinePixels(const LineEnds& ends, int width, int height) {
  const bool steep = Distance(ends.y0, ends.y1) > Distance(ends.x0, ends.x1);
  const std::int64_t majorSize = steep ? height : width;
  const std::int64_t minorSize = steep ? width : height;
  const std::int64_t a0 = steep ? ends.y0 : ends.x0, a1 = steep ? ends.y1 : ends.x1;
  PixelSet pixels;
  for (std::int64_t m = std::max<std::int64_t>(std::min(a0, a1), 0); m <= std::min(std::max(a0, a1), majorSize - 1);
       ++m) {
    const std::int64_t n = NearestMinor(ends, m);
    if (n < 0 || n >= minorSize) continue;
    pixels.insert(steep ? Pixel{static_cast<int>(n), static_cast<int>(m)} : Pixel{static_cast<int>(m), static_cast<int>(n)});
  }
  return pixels;
}

// ---- CopyLine -----------------------------------------------------------------

// CopyLine's pixels inside the window. A line falling to the left on both axes
// is walked from its far end; point k (0 to major) lies k steps along the major
// axis from the start and (32768 + k * slope) / 65536 steps along the minor axis,
// slope = minor * 65536 / major, which keeps axis lines (slope 0) and diagonals
// (slope 65536) straight. Each point copies the 2x2 block right of and above it,
// or only itself and its right neighbour on a steep line running right and down.
inline PixelSet CopyLinePixels(const LineEnds& ends, int width, int height) {
  const std::int64_t dx = ends.x1 - ends.x0, dy = ends.y1 - ends.y0;
  PixelSet copied;
  if (dx == 0 && dy == 0) return copied;
  const bool fromFarEnd = dx < 0 && dy < 0;
  const std::int64_t startX = fromFarEnd ? ends.x1 : ends.x0, startY = fromFarEnd ? ends.y1 : ends.y0;
  const std::int64_t stepX = dx < 0 && !fromFarEnd ? -1 : 1, stepY = dy < 0 && !fromFarEnd ? -1 : 1;
  const bool xMajor = std::abs(dx) >= std::abs(dy);
  const std::int64_t major = std::max(std::abs(dx), std::abs(dy)), minor = std::min(std::abs(dx), std::abs(dy));
  const std::int64_t slope = minor * 65536 / major;
  const bool pairsOnly = !xMajor && dx > 0 && dy < 0;
  // Points whose major coordinate is at most one before the window can reach into it.
  const auto [first, last] = xMajor ? StepsInto(startX, stepX, major, -1, width - 1)
                                    : StepsInto(startY, stepY, major, -1, height - 1);
  for (std::int64_t k = first; k <= last; ++k) {
    const std::int64_t across = (32768 + k * slope) / 65536;
    const std::int64_t x = startX + stepX * (xMajor ? k : across);
    const std::int64_t y = startY + stepY * (xMajor ? across : k);
    for (std::int64_t by = y; by <= y + (pairsOnly ? 0 : 1); ++by)
      for (std::int64_t bx = x; bx <= x + 1; ++bx)
        if (bx >= 0 && bx < width && by >= 0 && by < height) copied.insert({static_cast<int>(bx), static_cast<int>(by)});
  }
  return copied;
}

// ---- DrawGradientHLine ----------------------------------------------------------

// DrawGradientHLine's pixels of row y inside the window, by column: pixel k
// from the end with the smaller colour gets (c0 * 256 + 128 + k * step) / 256,
// step = (c1 - c0) * 256 / n for n = |x1 - x0|. Colours are their low bytes.
inline std::map<int, std::uint8_t> GradientPixels(std::int64_t x0, std::int64_t x1, std::int64_t c0, std::int64_t c1,
                                                  int width) {
  c0 &= 0xFF, c1 &= 0xFF;
  if (c0 > c1) std::swap(x0, x1), std::swap(c0, c1);
  const std::int64_t n = Distance(x0, x1);
  std::map<int, std::uint8_t> levels;
  if (n == 0) return levels;
  const std::int64_t step = (c1 - c0) * 256 / n;
  const std::int64_t direction = x1 > x0 ? 1 : -1;
  const auto [first, last] = StepsInto(x0, direction, n, 0, width - 1);
  for (std::int64_t k = first; k <= last; ++k)
    levels[static_cast<int>(x0 + k * direction)] = static_cast<std::uint8_t>((c0 * 256 + 128 + k * step) / 256);
  return levels;
}
