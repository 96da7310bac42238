// SPDX-License-Identifier: MIT
#include "pattern_word.h"
#include "raster.h"

#include <cstddef>
#include <cstdlib>
#include <utility>

namespace skelvane {

namespace {

// One half in 8.8 fixed point: the gradient's colours are rounded, not truncated.
constexpr std::uint16_t Half8_8 = 0x80;

// Walks count pixels from first, step bytes apart, drawing where the pattern says.
// Each pixel is indexed from first, so no address past the last pixel is formed.
void DrawPatternRun(std::uint8_t* first, std::ptrdiff_t step, std::int32_t count, std::int32_t colour,
                    std::uint16_t* patternWord) {
  std::uint16_t pattern = *patternWord;
  for (std::int32_t k = 0; k < count; ++k)
    if (AdvancePattern(pattern)) first[k * step] = static_cast<std::uint8_t>(colour);
  *patternWord = pattern;
}

}  // namespace

void DrawPatternHLine(RowTable rows, std::int32_t x1, std::int32_t y, std::int32_t x2, std::int32_t colour,
                      std::uint16_t* pattern) {
  if (x2 < x1) std::swap(x1, x2);
  DrawPatternRun(rows[y] + x1, 1, x2 - x1 + 1, colour, pattern);
}

void DrawPatternVLine(RowTable rows, std::int32_t x, std::int32_t y1, std::int32_t y2, std::int32_t colour,
                      std::uint16_t* pattern) {
  if (y2 < y1) std::swap(y1, y2);
  DrawPatternRun(rows[y1] + x, rows[1] - rows[0], y2 - y1 + 1, colour, pattern);
}

void DrawGradientHLine(RowTable rows, std::int32_t x0, std::int32_t y, std::int32_t x1, std::int32_t c0,
                       std::int32_t c1) {
  c0 &= 0xFF;
  c1 &= 0xFF;
  if (c0 > c1) {
    std::swap(x0, x1);
    std::swap(c0, c1);
  }
  const std::int32_t length = std::abs(x1 - x0);
  if (length == 0) return;
  const auto step = static_cast<std::uint16_t>((c1 - c0) * 256 / length);
  auto level = static_cast<std::uint16_t>(c0 * 256 + Half8_8);
  const std::int32_t direction = x1 > x0 ? 1 : -1;
  // Indexed from the row: a leftward walk ending at x = 0 on row 0 must not step before the block.
  std::uint8_t* const row = rows[y];
  for (std::int32_t k = 0; k <= length; ++k) {
    row[x0 + k * direction] = static_cast<std::uint8_t>(level >> 8);
    level = static_cast<std::uint16_t>(level + step);
  }
}

}  // namespace skelvane
