// SPDX-License-Identifier: MIT
// Random calls of the clipped routines against the crop oracle, a table of
// cases per theme: each call reaches past the layer's edges, under a clip
// rectangle that covers part of the layer, all of it, none of it or more, and
// must change what the unclipped call changes on the padded canvas, cropped.
// For calls too large to draw unclipped, the layer is checked against the
// routine's definition at each of its pixels instead.
#pragma once

#include "crop_oracle.h"
#include "differential.h"
#include "random_calls.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <type_traits>
#include <vector>

constexpr std::int32_t Min32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max32 = std::numeric_limits<std::int32_t>::max();

struct ClippedCase {
  const char* name;
  // A call on a width x height layer whose pixels lie at most padX columns and
  // padY rows beyond it, where the canvas has room for the unclipped call.
  Generate generate;
  std::function<Outcome(skelvane::RowTable, const Call&)> unclipped;
  std::function<Outcome(const skelvane::Layer&, const Call&)> clipped;
  int padX;  // 0 for the routines that count bytes from entry 0
  int padY;
};

void PrintTo(const ClippedCase& c, std::ostream* os);

class ClippedTest : public testing::TestWithParam<ClippedCase> {};

// The case of a routine from one draw(face, call) that takes either face (a
// RowTable or a skelvane::Layer) and returns an Outcome or nothing.
template <typename Draw>
ClippedCase BothFaces(const char* name, Generate generate, int padX, int padY, Draw draw) {
  auto outcome = [draw](auto face, const Call& call) {
    if constexpr (std::is_void_v<decltype(draw(face, call))>) {
      draw(face, call);
      return Outcome{};
    } else {
      return draw(face, call);
    }
  };
  return {name, std::move(generate),
          [outcome](skelvane::RowTable rows, const Call& call) { return outcome(rows, call); },
          [outcome](const skelvane::Layer& layer, const Call& call) { return outcome(layer, call); }, padX, padY};
}

// A coordinate from `reach` before 0 to `reach` past extent - 1.
std::int32_t Reaching(Random& random, int extent, int reach);

// Clip rectangles for a width x height layer: part of it, the whole of it,
// none of it, and far beyond it on every side.
std::vector<skelvane::LayerArea> TellingClips(int width, int height);

// Layer sizes for the calls too large to draw unclipped; the longest rows
// give runs of bytes that take whole vectors of every width.
struct LayerSize {
  int width;
  int height;
};
inline constexpr LayerSize DefinitionSizes[] = {{16, 6}, {13, 7}, {5, 1}, {131, 5}};

// Whether `after`, the layer after a clipped call (`before` before it), holds
// defined(x, y, old) at each pixel inside `clip`, what the routine gives pixel
// (x, y) of an unbounded layer (old where it does not touch it), and its old
// value elsewhere, with its guards intact.
testing::AssertionResult MatchesDefinition(const TestLayer& after, const TestLayer& before,
                                           const skelvane::LayerArea& clip,
                                           const std::function<int(std::int64_t x, std::int64_t y, int old)>& defined);
