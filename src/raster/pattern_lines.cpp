// SPDX-License-Identifier: MIT
#include "clip.h"
#include "line_clip.h"
#include "pattern_word.h"
#include <skelvane/raster.h>

#include <algorithm>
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

// The visible steps of a pattern run of `length` pixels, the first of them at
// pixelAt(visible.first); the word turns on for the hidden ones all at once.
template <typename PixelAt>
void DrawVisiblePatternSteps(const clip::StepRange& visible, std::int64_t length, PixelAt pixelAt,
                             std::ptrdiff_t step, std::int32_t colour, std::uint16_t* pattern) {
  if (!visible.Empty()) {
    std::uint16_t word = RotatedPattern(*pattern, visible.first);
    DrawPatternRun(pixelAt(visible.first), step, static_cast<std::int32_t>(visible.Count()), colour, &word);
  }
  *pattern = RotatedPattern(*pattern, length);
}

// The steps 0 to last of a run from `start` along one axis that land in
// [low, high] there, none when the run's row or column `at` lies outside [atLow, atHigh].
clip::StepRange RunSteps(std::int64_t start, std::int64_t last, std::int64_t low, std::int64_t high, std::int64_t at,
                         std::int64_t atLow, std::int64_t atHigh) {
  if (at < atLow || at > atHigh) return clip::NoSteps;
  return clip::StepsBetween(start, 1, last, low, high);
}

// The gradient walked from the end with the smaller colour: pixel k (0 to
// length) lies at start + k * direction and takes the high byte of its 8.8
// level, level + k * step kept in 16 bits.
struct Gradient {
  std::int64_t start;
  std::int64_t direction;
  std::int64_t length;
  std::uint16_t level;
  std::uint16_t step;
};

Gradient GradientOf(std::int32_t x0, std::int32_t x1, std::int32_t c0, std::int32_t c1) {
  c0 &= 0xFF;
  c1 &= 0xFF;
  if (c0 > c1) {
    std::swap(x0, x1);
    std::swap(c0, c1);
  }
  const std::int64_t length = std::abs(std::int64_t{x1} - x0);
  return {x0, x1 > x0 ? 1 : -1, length, static_cast<std::uint16_t>(c0 * 256 + Half8_8),
          static_cast<std::uint16_t>(length == 0 ? 0 : (c1 - c0) * 256 / length)};
}

// Sets count pixels of the row from x on, direction apart, from the level on.
// Indexed from the row: a leftward walk ending at x = 0 on row 0 must not step before the block.
void DrawGradientRun(std::uint8_t* row, std::int32_t x, std::int32_t direction, std::uint16_t level,
                     std::uint16_t step, std::int32_t count) {
  for (std::int32_t k = 0; k < count; ++k) {
    row[x + k * direction] = static_cast<std::uint8_t>(level >> 8);
    level = static_cast<std::uint16_t>(level + step);
  }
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
  const Gradient gradient = GradientOf(x0, x1, c0, c1);
  if (gradient.length == 0) return;
  DrawGradientRun(rows[y], static_cast<std::int32_t>(gradient.start), static_cast<std::int32_t>(gradient.direction),
                  gradient.level, gradient.step, static_cast<std::int32_t>(gradient.length + 1));
}

void DrawPatternHLine(const Layer& unchecked, std::int32_t x1, std::int32_t y, std::int32_t x2, std::int32_t colour,
                      std::uint16_t* pattern) {
  const Layer layer = clip::Checked(unchecked);
  if (x2 < x1) std::swap(x1, x2);
  const LayerArea& clip = layer.Clip();
  if (clip::BoxInside(clip, x1, y, x2, y)) return DrawPatternHLine(layer.Rows(), x1, y, x2, colour, pattern);
  const std::int64_t last = std::int64_t{x2} - x1;
  const clip::StepRange visible = RunSteps(x1, last, clip.left, clip.right, y, clip.bottom, clip.top);
  auto pixelAt = [&](std::int64_t k) { return &clip::PixelOf(layer, static_cast<std::int32_t>(x1 + k), y); };
  DrawVisiblePatternSteps(visible, last + 1, pixelAt, 1, colour, pattern);
}

void DrawPatternVLine(const Layer& unchecked, std::int32_t x, std::int32_t y1, std::int32_t y2, std::int32_t colour,
                      std::uint16_t* pattern) {
  const Layer layer = clip::Checked(unchecked);
  if (y2 < y1) std::swap(y1, y2);
  const LayerArea& clip = layer.Clip();
  // The routine's run, stepping by the stride: the clipped face never reads entry 1.
  if (clip::BoxInside(clip, x, y1, x, y2))
    return DrawPatternRun(&clip::PixelOf(layer, x, y1), layer.Stride(), y2 - y1 + 1, colour, pattern);
  const std::int64_t last = std::int64_t{y2} - y1;
  const clip::StepRange visible = RunSteps(y1, last, clip.bottom, clip.top, x, clip.left, clip.right);
  auto pixelAt = [&](std::int64_t k) { return &clip::PixelOf(layer, x, static_cast<std::int32_t>(y1 + k)); };
  DrawVisiblePatternSteps(visible, last + 1, pixelAt, layer.Stride(), colour, pattern);
}

void DrawGradientHLine(const Layer& unchecked, std::int32_t x0, std::int32_t y, std::int32_t x1, std::int32_t c0,
                       std::int32_t c1) {
  const Layer layer = clip::Checked(unchecked);
  const LayerArea& clip = layer.Clip();
  if (clip::BoxInside(clip, std::min(x0, x1), y, std::max(x0, x1), y))
    return DrawGradientHLine(layer.Rows(), x0, y, x1, c0, c1);
  const Gradient gradient = GradientOf(x0, x1, c0, c1);
  if (gradient.length == 0 || y < clip.bottom || y > clip.top) return;
  const clip::StepRange visible =
      clip::StepsBetween(gradient.start, gradient.direction, gradient.length, clip.left, clip.right);
  if (visible.Empty()) return;
  // The 16-bit level after k steps, in closed form.
  const auto level = static_cast<std::uint16_t>(gradient.level + visible.first * gradient.step);
  DrawGradientRun(layer.Rows()[y], static_cast<std::int32_t>(gradient.start + visible.first * gradient.direction),
                  static_cast<std::int32_t>(gradient.direction), level, gradient.step,
                  static_cast<std::int32_t>(visible.Count()));
}

}  // namespace skelvane
