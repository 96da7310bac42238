// SPDX-License-Identifier: MIT
// How the clipped forms of the routines that count bytes from entry 0 (fills,
// remaps, scatters) find their bytes inside the clip rectangle: byte o of the
// block is pixel (o mod stride, floor(o / stride)), and only the first width
// bytes of a row are pixels. In 64 bits, so that no count or offset can
// overflow. Not installed.
#pragma once

#include "clip.h"

#include <algorithm>
#include <cstdint>

namespace skelvane::clip {

// Whether the clip rectangle holds whole rows that follow each other in the
// block without a gap, so that its bytes are one run.
inline bool WholeRows(const Layer& layer) {
  const LayerArea& clip = layer.Clip();
  return clip.left == 0 && clip.right == layer.Width() - 1 && layer.Width() == layer.Stride();
}

// Calls treat(first, n) for the runs of the first byteCount bytes of the block
// that are pixels inside the clip rectangle: one run per row, or a single run
// when the clip rectangle holds whole rows.
template <typename Treat>
void ForEachRunInside(const Layer& layer, std::int64_t byteCount, Treat treat) {
  const LayerArea& clip = layer.Clip();
  if (byteCount < 1 || clip.left > clip.right || clip.bottom > clip.top) return;
  const std::int64_t stride = layer.Stride();
  const std::int64_t top = std::min<std::int64_t>(clip.top, (byteCount - 1) / stride);
  if (WholeRows(layer)) {
    if (top >= clip.bottom)
      treat(&PixelOf(layer, 0, clip.bottom), std::min(byteCount, (top + 1) * stride) - clip.bottom * stride);
    return;
  }
  for (std::int64_t y = clip.bottom; y <= top; ++y) {
    const std::int64_t right = std::min<std::int64_t>(clip.right, byteCount - 1 - y * stride);
    if (right >= clip.left) treat(&PixelOf(layer, clip.left, y), right - clip.left + 1);
  }
}

// Calls treat(first, n) for the runs of pixels inside the clip rectangle: the
// whole-layer routines' bytes.
template <typename Treat>
void ForEachRunOfClip(const Layer& layer, Treat treat) {
  const LayerArea& clip = layer.Clip();
  if (clip.left > clip.right || clip.bottom > clip.top) return;
  ForEachRunInside(layer, (std::int64_t{clip.top} + 1) * layer.Stride(), treat);
}

// Byte o of the block when it is a pixel inside the clip rectangle, else null.
inline std::uint8_t* BlockByteInside(const Layer& layer, std::int64_t o) {
  const LayerArea& clip = layer.Clip();
  const std::int64_t stride = layer.Stride();
  // Bytes between the first and the last pixel of the clip rectangle lie in its rows.
  if (clip.left > clip.right || o < clip.bottom * stride + clip.left || o > clip.top * stride + clip.right)
    return nullptr;
  const std::int64_t x = o % stride;
  return x >= clip.left && x <= clip.right ? &PixelOf(layer, x, o / stride) : nullptr;
}

}  // namespace skelvane::clip
