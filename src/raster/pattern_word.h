// SPDX-License-Identifier: MIT
// The pattern word shared by the dashed lines and the dashed point lists.
#pragma once

#include <cstdint>

namespace skelvane {

// Rotates the word right by one bit (bit 0 moves to bit 15) and returns the
// bit that left bit 0: whether the pixel or point it belongs to is drawn.
inline bool AdvancePattern(std::uint16_t& pattern) {
  const bool draw = (pattern & 1u) != 0;
  pattern = static_cast<std::uint16_t>((pattern >> 1) | (draw ? 0x8000u : 0u));
  return draw;
}

// The word after n pixels' AdvancePattern: rotated right by n mod 16 bits.
inline std::uint16_t RotatedPattern(std::uint16_t pattern, std::int64_t n) {
  const unsigned word = pattern;
  const unsigned bits = static_cast<unsigned>(n & 15);
  return static_cast<std::uint16_t>((word >> bits) | (word << (16 - bits)));
}

}  // namespace skelvane
