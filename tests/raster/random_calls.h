// SPDX-License-Identifier: MIT
// Random calls from a fixed seed, shared by the differential and the clipped
// tests: the arguments, the seed a run takes and how a failing call is named.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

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

// The x, y pairs of a path of count points inside a width x height layer:
// mostly single steps in the eight directions or none, now and then a jump.
std::vector<std::int32_t> RandomPath(Random& random, int width, int height, int count);

// The seed of a run: fixed unless SKELVANE_DIFFERENTIAL_SEED names another, to explore further.
std::uint32_t BaseSeed();

// Each routine draws its own sequence from the run's seed, so adding one changes no other.
std::uint32_t SeedFor(const char* name, std::uint32_t base);

// "Name(rows, 1, 2) with table {3, 4}".
std::string Describe(const char* name, const Call& call);
