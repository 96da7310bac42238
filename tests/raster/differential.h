// SPDX-License-Identifier: MIT
// Differential random testing of the raster library: every routine against a
// deliberately plain reference written in the tests from the routine's
// definition, on thousands of random calls inside its contract. Routine and
// reference run on twin layers in guard bytes and must leave the layers, the
// guards and everything they return or write back identical.
#pragma once

#include <gtest/gtest.h>

#include "test_layer.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <random>
#include <vector>

// Fixed unless SKELVANE_DIFFERENTIAL_SEED names another, to explore further.
inline std::uint32_t BaseSeed() {
  const char* chosen = std::getenv("SKELVANE_DIFFERENTIAL_SEED");
  return chosen != nullptr ? static_cast<std::uint32_t>(std::strtoul(chosen, nullptr, 0)) : 20240611u;
}

// Each routine draws its own sequence (FNV-1a of its name), so adding one changes no other.
inline std::uint32_t SeedFor(const char* name, std::uint32_t base) {
  std::uint32_t hash = 2166136261u;
  for (const char* c = name; *c != '\0'; ++c) hash = (hash ^ static_cast<std::uint8_t>(*c)) * 16777619u;
  return hash ^ base;
}

// Random arguments from a fixed seed, so that a failing call can be replayed.
class Random {
 public:
  explicit Random(std::uint32_t seed) : engine_(seed) {}

  std::uint32_t Bits() { return engine_(); }
  // 0 to n - 1; n > 0.
  std::int32_t Below(std::int32_t n) { return static_cast<std::int32_t>(Bits() % static_cast<std::uint32_t>(n)); }
  // lo to hi, both included.
  std::int32_t Between(std::int32_t lo, std::int32_t hi) { return lo + Below(hi - lo + 1); }
  bool OneIn(std::int32_t n) { return Below(n) == 0; }
  // A pixel value, often one at an edge of some rule (0, 255, a band base...).
  std::uint8_t Byte();
  // A 32-bit colour, value or amount: a Byte() below upper bits that must not count.
  std::int32_t Value();
  // A pattern word, now and then all zeros or all ones.
  std::int32_t Pattern();

 private:
  std::mt19937 engine_;
};

// One random call: its arguments after the RowTable, in the routine's order,
// and the numbers of a table it reads (row numbers, point records, a byte map).
struct Call {
  std::vector<std::int32_t> args = {};
  std::vector<std::int32_t> table = {};
};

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
