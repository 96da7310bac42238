// SPDX-License-Identifier: MIT
// Where the raster harnesses take their numbers from: one abstract source, so
// that the seeded tests (Random, a replayable mt19937) and the fuzzer (its
// input bytes) make their arguments with the same code.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

class Numbers {
 public:
  virtual ~Numbers() = default;

  // 32 bits of any value.
  virtual std::uint32_t Bits() = 0;
  // lo to hi, both included; lo <= hi, any 32-bit range.
  virtual std::int32_t Between(std::int32_t lo, std::int32_t hi) = 0;

  // 0 to n - 1; n > 0.
  std::int32_t Below(std::int32_t n) { return Between(0, n - 1); }
  bool OneIn(std::int32_t n) { return Below(n) == 0; }
  // Any 32-bit value.
  std::int32_t Any() { return static_cast<std::int32_t>(Bits()); }
  // A pixel value, often one at an edge of some rule (0, 255, a band base...).
  std::uint8_t Byte();
  // A 32-bit colour, value or amount: a Byte() below upper bits that must not count.
  std::int32_t Value();
  // A pattern word, now and then all zeros or all ones.
  std::int32_t Pattern();
};

// Numbers from a fixed seed, so that a failing call can be replayed.
class Random final : public Numbers {
 public:
  explicit Random(std::uint32_t seed) : engine_(seed) {}

  std::uint32_t Bits() override { return engine_(); }
  std::int32_t Between(std::int32_t lo, std::int32_t hi) override {
    const std::uint64_t span = static_cast<std::uint64_t>(std::int64_t{hi} - lo) + 1;
    return static_cast<std::int32_t>(lo + static_cast<std::int64_t>(Bits() % span));
  }

 private:
  std::mt19937 engine_;
};

// The x, y pairs of a path of count points inside a width x height layer:
// mostly single steps in the eight directions or none, now and then a jump.
std::vector<std::int32_t> RandomPath(Numbers& random, int width, int height, int count);
