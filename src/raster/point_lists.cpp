// SPDX-License-Identifier: MIT
#include "pattern_word.h"
#include "clip.h"
#include "expects.h"
#include <skelvane/raster.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace skelvane {

namespace {

// One half in 0.16 fixed point: PathLength rounds its diagonal surplus.
constexpr std::uint16_t Half0_16 = 0x8000;

// DiagonalStep is sqrt(2) - 1 rounded to the nearest unit: in halves of a unit,
// 65536 sqrt(2) lies within half a unit of 65536 + DiagonalStep.
constexpr std::int64_t RootTwoInHalves = 2 * (65536 + std::int64_t{DiagonalStep});
static_assert((RootTwoInHalves - 1) * (RootTwoInHalves - 1) < (std::int64_t{1} << 35) &&
              (std::int64_t{1} << 35) < (RootTwoInHalves + 1) * (RootTwoInHalves + 1));

bool IsDiagonalStep(const Point& from, const Point& to) { return from.x != to.x && from.y != to.y; }

// Adds modulo 65536 and tells whether the addition carried.
bool AddCarries(std::uint16_t& accumulator, std::uint16_t amount) {
  accumulator = static_cast<std::uint16_t>(accumulator + amount);
  return accumulator < amount;
}

// The two ways a point is stored: at any point of a RowTable, or only inside a
// Layer's clip rectangle, where a point outside is passed over.
auto UnclippedStore(RowTable rows) {
  return [rows](std::int32_t x, std::int32_t y, std::int32_t colour) {
    rows[y][x] = static_cast<std::uint8_t>(colour);
  };
}

auto ClippedStore(const Layer& layer) {
  return [&layer](std::int32_t x, std::int32_t y, std::int32_t colour) {
    if (clip::Inside(layer.Clip(), x, y)) clip::PixelOf(layer, x, y) = static_cast<std::uint8_t>(colour);
  };
}

// Entries first to last of the profile, each in its own column.
template <typename Store>
void PlotColumns(Store store, const std::int32_t* rowNumbers, std::int32_t firstX, std::int32_t first,
                 std::int32_t last, std::int32_t colour) {
  for (std::int32_t i = first; i <= last; ++i) store(firstX + i, rowNumbers[i], colour);
}

// Plots the records last entry first, so that the lowest index wins where points coincide.
template <typename Store, typename Record, typename ColourOf>
void PlotLastFirst(Store store, const Record* const* list, std::int32_t count, ColourOf colourOf) {
  // Counted down in 64 bits: a count below 1 plots nothing, INT32_MIN among them.
  for (std::int64_t i = std::int64_t{count} - 1; i >= 0; --i) {
    const Record& point = *list[i];
    store(point.x, point.y, colourOf(point));
  }
}

// The walk shared by both pattern forms. decideDraw(pattern, accumulator)
// advances the pattern for one point and tells whether the point is drawn.
template <typename Store, typename DecideDraw>
void PlotThroughPattern(Store store, const Point* const* list, std::int32_t count, std::int32_t colour,
                        std::uint16_t* patternWord, std::uint16_t* accumulatorWord, DecideDraw decideDraw) {
  RASTER_EXPECTS(count >= 1);
  std::uint16_t pattern = *patternWord;
  std::uint16_t accumulator = *accumulatorWord;
  // Until a point is drawn, point 0 stands in for the last drawn point.
  Point lastDrawn = *list[0];
  for (std::int32_t i = 0;; ++i) {
    const Point& point = *list[i];
    if (decideDraw(pattern, accumulator)) {
      store(point.x, point.y, colour);
      lastDrawn = point;
    }
    if (i == count - 1) break;
    if (IsDiagonalStep(lastDrawn, *list[i + 1]) && AddCarries(accumulator, DiagonalStep)) AdvancePattern(pattern);
  }
  *patternWord = pattern;
  *accumulatorWord = accumulator;
}

constexpr auto AdvanceDash = [](std::uint16_t& word, std::uint16_t&) { return AdvancePattern(word); };

// A 1-bit is taken at once; a 0-bit waits for the accumulator to carry.
auto AdvanceScaledDash(std::uint16_t step) {
  return [step](std::uint16_t& word, std::uint16_t& fraction) {
    const bool carried = AddCarries(fraction, step);
    return (carried || (word & 1u) != 0) && AdvancePattern(word);
  };
}

constexpr auto ColourOfPoint = [](const ColoredPoint& point) { return point.colour; };

}  // namespace

void PlotProfile(RowTable rows, const std::int32_t* rowNumbers, std::int32_t firstX, std::int32_t count,
                 std::int32_t colour) {
  PlotColumns(UnclippedStore(rows), rowNumbers, firstX, 0, count - 1, colour);
}

void PlotPointList(RowTable rows, const Point* const* list, std::int32_t count, std::int32_t colour) {
  PlotLastFirst(UnclippedStore(rows), list, count, [colour](const Point&) { return colour; });
}

void PlotPointListColored(RowTable rows, const ColoredPoint* const* list, std::int32_t count) {
  PlotLastFirst(UnclippedStore(rows), list, count, ColourOfPoint);
}

void PlotPointListPattern(RowTable rows, const Point* const* list, std::int32_t count, std::int32_t colour,
                          std::uint16_t* pattern, std::uint16_t* accumulator) {
  PlotThroughPattern(UnclippedStore(rows), list, count, colour, pattern, accumulator, AdvanceDash);
}

void PlotPointListPatternScaled(RowTable rows, const Point* const* list, std::int32_t count, std::int32_t colour,
                                std::uint16_t* pattern, std::uint16_t* accumulator, std::uint16_t step) {
  PlotThroughPattern(UnclippedStore(rows), list, count, colour, pattern, accumulator, AdvanceScaledDash(step));
}

void PlotProfile(const Layer& unchecked, const std::int32_t* rowNumbers, std::int32_t firstX, std::int32_t count,
                 std::int32_t colour) {
  const Layer layer = clip::Checked(unchecked);
  // Only the entries whose columns lie inside the clip rectangle are read.
  const std::int64_t first = std::max<std::int64_t>(0, std::int64_t{layer.Clip().left} - firstX);
  const std::int64_t last = std::min<std::int64_t>(count - std::int64_t{1}, std::int64_t{layer.Clip().right} - firstX);
  if (first <= last)
    PlotColumns(ClippedStore(layer), rowNumbers, firstX, static_cast<std::int32_t>(first),
                static_cast<std::int32_t>(last), colour);
}

void PlotPointList(const Layer& unchecked, const Point* const* list, std::int32_t count, std::int32_t colour) {
  const Layer layer = clip::Checked(unchecked);
  PlotLastFirst(ClippedStore(layer), list, count, [colour](const Point&) { return colour; });
}

void PlotPointListColored(const Layer& unchecked, const ColoredPoint* const* list, std::int32_t count) {
  const Layer layer = clip::Checked(unchecked);
  PlotLastFirst(ClippedStore(layer), list, count, ColourOfPoint);
}

void PlotPointListPattern(const Layer& unchecked, const Point* const* list, std::int32_t count, std::int32_t colour,
                          std::uint16_t* pattern, std::uint16_t* accumulator) {
  const Layer layer = clip::Checked(unchecked);
  if (count >= 1) PlotThroughPattern(ClippedStore(layer), list, count, colour, pattern, accumulator, AdvanceDash);
}

void PlotPointListPatternScaled(const Layer& unchecked, const Point* const* list, std::int32_t count, std::int32_t colour,
                                std::uint16_t* pattern, std::uint16_t* accumulator, std::uint16_t step) {
  const Layer layer = clip::Checked(unchecked);
  if (count >= 1)
    PlotThroughPattern(ClippedStore(layer), list, count, colour, pattern, accumulator, AdvanceScaledDash(step));
}

std::int32_t PathLength(std::span<const Point* const> list) {
  if (list.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    throw std::length_error("skelvane: PathLength of more points than a 32-bit count holds");
  return list.size() < 2 ? 0 : PathLength(list.data(), static_cast<std::int32_t>(list.size()));
}

std::int32_t PathLength(const Point* const* list, std::int32_t count) {
  RASTER_EXPECTS(count >= 2);
  std::int32_t length = 0;
  std::uint16_t surplus = Half0_16;
  for (std::int32_t i = count - 2; i >= 0; --i) {
    ++length;
    if (IsDiagonalStep(*list[i], *list[i + 1]) && AddCarries(surplus, DiagonalStep)) ++length;
  }
  return length;
}

}  // namespace skelvane
