// SPDX-License-Identifier: MIT
// What the clipped tests of calls too large to draw unclipped share: the
// layer is checked against the routine's definition at each of its pixels, on
// a few sizes and under clip rectangles that cover part of the layer, all of
// it, none of it or more. The random near calls of every routine against the
// crop oracle are clipped_catalogue_test.cpp's.
#pragma once

#include "crop_oracle.h"
#include "differential.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

constexpr std::int32_t Min32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max32 = std::numeric_limits<std::int32_t>::max();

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
