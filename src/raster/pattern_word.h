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

}  // namespace skelvane
