// SPDX-License-Identifier: MIT
// How the clipped forms of the routines that count bytes from entry 0 (fills,
// remaps, scatters) find their bytes inside the clip rectangle: byte o of the
// block is pixel (o mod width, floor(o / width)), the stride being the width.
// In 64 bits, so that no count or offset can overflow. Not installed.
#pragma once

#include "clip.h"

#include <algorithm>
#include <cstdint>

namespace skelvane::clip {

// Calls treat(first, n) for the runs of the first byteCount bytes of the block
// that lie inside the clip rectangle: one run per row, or a single run when the
// clip rectangle spans whole rows, which follow each other in the block.
template <typename Treat>
void ForEachRunInside(const Layer& layer, std::int64_t byteCount, Treat treat) {
  const LayerArea& clip = layer.Clip();
  if (byteCount < 1 || clip.left > clip.right || clip.bottom > clip.top) return;
  const std::int64_t width = layer.Width();
  const std::int64_t top = std::min<std::int64_t>(clip.top, (byteCount - 1) / width);
  if (clip.left == 0 && clip.right == width - 1) {
    if (top >= clip.bottom)
      treat(&PixelOf(layer, 0, clip.bottom), std::min(byteCount, (top + 1) * width) - clip.bottom * width);
    return;
  }
  for (std::int64_t y = clip.bottom; y <= top; ++y) {
    const std::int64_t right = std::min<std::int64_t>(clip.right, byteCount - 1 - y * width);
    if (right >= clip.left) treat(&PixelOf(layer, clip.left, y), right - clip.left + 1);
  }
}

// Byte o of the block when it is a pixel inside the clip rectangle, else null.
inline std::uint8_t* BlockByteInside(const Layer& layer, std::int64_t o) {
  const LayerArea& clip = layer.Clip();
  const std::int64_t width = layer.Width();
  // Bytes between the first and the last pixel of the clip rectangle lie in its rows.
  if (clip.left > clip.right || o < clip.bottom * width + clip.left || o > clip.top * width + clip.right)
    return nullptr;
  const std::int64_t x = o % width;
  return x >= clip.left && x <= clip.right ? &PixelOf(layer, x, o / width) : nullptr;
}

}  // namespace skelvane::clip
