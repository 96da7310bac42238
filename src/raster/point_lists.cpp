// SPDX-License-Identifier: MIT
#include "pattern_word.h"
#include "expects.h"
#include "raster.h"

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

// Plots the records last entry first, so that the lowest index wins where points coincide.
template <typename Record, typename ColourOf>
void PlotLastFirst(RowTable rows, const Record* const* list, std::int32_t count, ColourOf colourOf) {
  for (std::int32_t i = count - 1; i >= 0; --i) {
    const Record& point = *list[i];
    rows[point.y][point.x] = static_cast<std::uint8_t>(colourOf(point));
  }
}

// The walk shared by both pattern forms. decideDraw(pattern, accumulator)
// advances the pattern for one point and tells whether the point is drawn.
template <typename DecideDraw>
void PlotThroughPattern(RowTable rows, const Point* const* list, std::int32_t count, std::int32_t colour,
                        std::uint16_t* patternWord, std::uint16_t* accumulatorWord, DecideDraw decideDraw) {
  RASTER_EXPECTS(count >= 1);
  std::uint16_t pattern = *patternWord;
  std::uint16_t accumulator = *accumulatorWord;
  // Until a point is drawn, point 0 stands in for the last drawn point.
  Point lastDrawn = *list[0];
  for (std::int32_t i = 0;; ++i) {
    const Point& point = *list[i];
    if (decideDraw(pattern, accumulator)) {
      rows[point.y][point.x] = static_cast<std::uint8_t>(colour);
      lastDrawn = point;
    }
    if (i == count - 1) break;
    if (IsDiagonalStep(lastDrawn, *list[i + 1]) && AddCarries(accumulator, DiagonalStep)) AdvancePattern(pattern);
  }
  *patternWord = pattern;
  *accumulatorWord = accumulator;
}

}  // namespace

void PlotProfile(RowTable rows, const std::int32_t* rowNumbers, std::int32_t firstX, std::int32_t count,
                 std::int32_t colour) {
  for (std::int32_t i = 0; i < count; ++i) rows[rowNumbers[i]][firstX + i] = static_cast<std::uint8_t>(colour);
}

void PlotPointList(RowTable rows, const Point* const* list, std::int32_t count, std::int32_t colour) {
  PlotLastFirst(rows, list, count, [colour](const Point&) { return colour; });
}

void PlotPointListColored(RowTable rows, const ColoredPoint* const* list, std::int32_t count) {
  PlotLastFirst(rows, list, count, [](const ColoredPoint& point) { return point.colour; });
}

void PlotPointListPattern(RowTable rows, const Point* const* list, std::int32_t count, std::int32_t colour,
                          std::uint16_t* pattern, std::uint16_t* accumulator) {
  PlotThroughPattern(rows, list, count, colour, pattern, accumulator,
                     [](std::uint16_t& word, std::uint16_t&) { return AdvancePattern(word); });
}

void PlotPointListPatternScaled(RowTable rows, const Point* const* list, std::int32_t count, std::int32_t colour,
                                std::uint16_t* pattern, std::uint16_t* accumulator, std::uint16_t step) {
  // A 1-bit is taken at once; a 0-bit waits for the accumulator to carry.
  PlotThroughPattern(rows, list, count, colour, pattern, accumulator,
                     [step](std::uint16_t& word, std::uint16_t& fraction) {
                       const bool carried = AddCarries(fraction, step);
                       return (carried || (word & 1u) != 0) && AdvancePattern(word);
                     });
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
