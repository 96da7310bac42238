// SPDX-License-Identifier: MIT
// Differential random testing of the raster library: every routine against a
// deliberately plain reference written in the tests from the routine's
// definition, on thousands of random calls inside its contract. Routine and
// reference run on twin layers in guard bytes and must leave the layers, the
// guards and everything they return or write back identical.
#pragma once

#include <gtest/gtest.h>

#include "random_calls.h"
#include "test_layer.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

// What a call yields besides the layer: return values, counts, pattern words,
// accumulators, and written tables entry by entry with the sentinels behind them.
using Outcome = std::vector<std::int64_t>;

// Builds a call that fits a layer of the given size.
using Generate = std::function<Call(Random& random, int width, int height)>;
// Runs a call on `layer`; `source` is a second layer of the same size for the
// routines that read one, and must stay unchanged.
using Apply = std::function<Outcome(TestLayer& layer, const TestLayer& source, const Call& call)>;

struct DifferentialCase {
  const char* name;
  Generate generate;
  Apply routine;
  Apply reference;
  // The smallest layer the calls fit in: smaller layers of the run are skipped.
  int minWidth = 1;
  int minHeight = 1;
  // Whether the calls need a 400 x 400 layer too (long lines, large circles, whole layers).
  bool large = false;
};

void PrintTo(const DifferentialCase& c, std::ostream* os);

class DifferentialTest : public testing::TestWithParam<DifferentialCase> {};


// The low byte of a colour argument, as written.
inline std::uint8_t Low(std::int64_t value) { return static_cast<std::uint8_t>(value & 0xFF); }

// The pixel at offset i of the block, whose rows follow each other without gaps.
inline Pixel PixelAtOffset(const TestLayer& layer, std::int64_t i) {
  return {static_cast<int>(i % layer.width()), static_cast<int>(i / layer.width())};
}

// Rotates a 16-bit pattern word right by one bit: bit 0 leaves and comes back
// as bit 15. True when that bit was 1, which draws the pixel or point.
inline bool RotatePattern(std::int32_t& pattern) {
  const bool bit = (pattern & 1) != 0;
  pattern = (pattern >> 1) | (bit ? 0x8000 : 0);
  return bit;
}
