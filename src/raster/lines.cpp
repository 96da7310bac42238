// SPDX-License-Identifier: MIT
#include "clip.h"
#include "expects.h"
#include "line_clip.h"
#include <skelvane/raster.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace skelvane {

namespace {

// Twice the product of two extents of up to 2^32 - 1 needs more than 64 bits.
__extension__ typedef __int128 Wide;

// The unclipped walk keeps twice each extent in 32 bits.
constexpr std::int64_t LongestLine = std::int64_t{1} << 30;

std::int64_t Extent(std::int64_t a, std::int64_t b) { return a < b ? b - a : a - b; }

// A line in walking order: pixel k (0 to run) lies k steps along the major axis
// from the first end and offset(k) = floor((2k rise + run - bias) / (2 run))
// steps of minorSign along the minor axis: the exact line rounded to the nearest
// pixel. Going down, bias = 1 rounds halves toward the larger minor coordinate.
template <typename Int>
struct Line {
  bool xMajor;
  Int major0;  // the end with the smaller major coordinate
  Int minor0;
  Int run;   // the major extent
  Int rise;  // the minor extent, at most run
  Int minorSign;

  Int Bias() const { return minorSign < 0 ? 1 : 0; }
};

template <typename Int>
Line<Int> LineOf(Int x0, Int y0, Int x1, Int y1) {
  const bool xMajor = Extent(x0, x1) >= Extent(y0, y1);
  if (!xMajor) {
    std::swap(x0, y0);
    std::swap(x1, y1);
  }
  if (x1 < x0) {
    std::swap(x0, x1);
    std::swap(y0, y1);
  }
  return {xMajor, x0, y0, static_cast<Int>(x1 - x0), static_cast<Int>(Extent(y0, y1)), y1 < y0 ? Int{-1} : Int{1}};
}

// Where the walk stands at pixel k: its coordinates and the error term
// 2k rise + run - bias - 2 run (offset(k) + 1), in [-2 run, 0): adding 2 rise
// makes it non-negative exactly when the next pixel takes a minor step.
template <typename Int>
struct LinePixel {
  Int major;
  Int minor;
  Int error;
};

template <typename Int>
LinePixel<Int> FirstPixel(const Line<Int>& line) {
  return {line.major0, line.minor0, static_cast<Int>(-line.run - line.Bias())};
}

// Sets count pixels from `from`: one major step each, and a minor step whenever
// the error term turns non-negative.
template <typename Int>
void WalkLine(RowTable rows, std::ptrdiff_t stride, const Line<Int>& line, const LinePixel<Int>& from, Int count,
              std::int32_t colour) {
  const Int x = line.xMajor ? from.major : from.minor;
  const Int y = line.xMajor ? from.minor : from.major;
  const std::ptrdiff_t majorStep = line.xMajor ? 1 : stride;
  const std::ptrdiff_t minorStep = line.minorSign * (line.xMajor ? stride : 1);
  const Int twiceRise = 2 * line.rise;
  const Int twiceRun = 2 * line.run;
  // Indexed from the first pixel, so no address past the last one is formed.
  std::uint8_t* const first = rows[y] + x;
  std::ptrdiff_t offset = 0;
  Int error = from.error;
  for (; count > 0; --count) {
    first[offset] = static_cast<std::uint8_t>(colour);
    offset += majorStep;
    error += twiceRise;
    if (error >= 0) {
      error -= twiceRun;
      offset += minorStep;
    }
  }
}

// Pixel k of the walk from its closed form; run >= 1.
LinePixel<std::int64_t> PixelAt(const Line<std::int64_t>& line, std::int64_t k) {
  const Wide numerator = Wide{2} * k * line.rise + line.run - line.Bias();
  const Wide twiceRun = Wide{2} * line.run;
  const auto offset = static_cast<std::int64_t>(numerator / twiceRun);
  return {line.major0 + k, line.minor0 + line.minorSign * offset,
          static_cast<std::int64_t>(numerator % twiceRun - twiceRun)};
}

// The first step whose minor offset reaches t, for 0 <= t <= rise:
// the least k with 2k rise + run - bias >= 2 run t.
std::int64_t FirstStepAtOffset(const Line<std::int64_t>& line, std::int64_t t) {
  if (t == 0) return 0;
  const Wide needed = Wide{2} * line.run * t - line.run + line.Bias();
  const Wide twiceRise = Wide{2} * line.rise;
  return static_cast<std::int64_t>((needed + twiceRise - 1) / twiceRise);
}

// The last step whose minor offset is at most t, for 0 <= t <= rise:
// the greatest k with 2k rise + run - bias < 2 run (t + 1).
std::int64_t LastStepAtOffset(const Line<std::int64_t>& line, std::int64_t t) {
  if (t == line.rise) return line.run;
  const Wide below = Wide{2} * line.run * (t + 1) - line.run + line.Bias() - 1;
  return static_cast<std::int64_t>(below / (Wide{2} * line.rise));
}

// The steps whose pixels lie inside the clip rectangle: those whose major
// coordinate does, narrowed to those whose minor offset does.
clip::StepRange VisibleSteps(const Line<std::int64_t>& line, const LayerArea& clip) {
  const bool x = line.xMajor;
  const clip::StepRange along =
      clip::StepsBetween(line.major0, 1, line.run, x ? clip.left : clip.bottom, x ? clip.right : clip.top);
  const clip::StepRange offsets =
      clip::StepsBetween(line.minor0, line.minorSign, line.rise, x ? clip.bottom : clip.left, x ? clip.top : clip.right);
  if (offsets.Empty()) return clip::NoSteps;
  return clip::Common(along, {FirstStepAtOffset(line, offsets.first), LastStepAtOffset(line, offsets.last)});
}

}  // namespace

void DrawLine(RowTable rows, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
              std::int32_t colour) {
  RASTER_EXPECTS(Extent(x0, x1) < LongestLine && Extent(y0, y1) < LongestLine);
  const Line<std::int32_t> line = LineOf(x0, y0, x1, y1);
  WalkLine(rows, rows[1] - rows[0], line, FirstPixel(line), line.run + 1, colour);
}

void DrawLine(const Layer& unchecked, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
              std::int32_t colour) {
  const std::int32_t left = std::min(x0, x1), bottom = std::min(y0, y1), right = std::max(x0, x1),
                     top = std::max(y0, y1);
  if (clip::BoxOutside(unchecked.Clip(), left, bottom, right, top)) return;
  // Wholly inside, the line is the unclipped routine's, walked in its 32 bits.
  if (clip::BoxInside(unchecked.Clip(), left, bottom, right, top) && clip::Usable(unchecked) &&
      Extent(left, right) < LongestLine && Extent(bottom, top) < LongestLine) {
    const Line<std::int32_t> line = LineOf(x0, y0, x1, y1);
    return WalkLine(unchecked.Rows(), unchecked.Stride(), line, FirstPixel(line), line.run + 1, colour);
  }
  const Layer layer = clip::Checked(unchecked);
  const Line<std::int64_t> line = LineOf<std::int64_t>(x0, y0, x1, y1);
  // A single pixel is inside the box or invisible, so a visible step has run >= 1.
  const clip::StepRange visible = VisibleSteps(line, layer.Clip());
  if (!visible.Empty())
    WalkLine(layer.Rows(), layer.Stride(), line, PixelAt(line, visible.first), visible.Count(), colour);
}

}  // namespace skelvane
