// SPDX-License-Identifier: MIT
// What the clipped routines share: tests of points and boxes against a clip
// rectangle, in 64 bits so that no argument can overflow them. Not installed.
#pragma once

#include <skelvane/raster.h>

#include <cstdint>

namespace skelvane::clip {

inline bool Inside(const LayerArea& clip, std::int64_t x, std::int64_t y) {
  return x >= clip.left && x <= clip.right && y >= clip.bottom && y <= clip.top;
}

// Whether the box from (left, bottom) to (right, top) lies wholly inside: the
// one test that sends a primitive to the unclipped routine.
inline bool BoxInside(const LayerArea& clip, std::int64_t left, std::int64_t bottom, std::int64_t right,
                      std::int64_t top) {
  // Compared, not subtracted: inside, the common case, each compare's branch is
  // predicted and no margin is worked out.
  return left >= clip.left && right <= clip.right && bottom >= clip.bottom && top <= clip.top;
}

// Whether the box from (left, bottom) to (right, top) misses the clip rectangle
// (or the rectangle is empty).
inline bool BoxOutside(const LayerArea& clip, std::int64_t left, std::int64_t bottom, std::int64_t right,
                       std::int64_t top) {
  return right < clip.left || left > clip.right || top < clip.bottom || bottom > clip.top ||
         clip.left > clip.right || clip.bottom > clip.top;
}

// The layer as a clipped routine may use it: the layer itself when its clip
// rectangle lies inside its size and its stride is at least its width, else
// the layer with nothing to clip to. A Layer whose rectangle reaches beyond
// it (one made by an older inline constructor from a hostile size, or from
// bytes copied in) then draws nothing rather than outside its rows.
inline bool Usable(const Layer& layer) {
  const LayerArea& clip = layer.Clip();
  return (clip.left | clip.bottom) >= 0 && clip.right < layer.Width() && clip.top < layer.Height() &&
         layer.Width() <= layer.Stride();
}

inline Layer Checked(const Layer& layer) { return Usable(layer) ? layer : layer.Narrowed({0, 0, -1, -1}); }

// A primitive whose box misses the clip rectangle as given is drawn by no
// Layer, usable or not, and one inside it is drawn whole where the Layer is
// usable: the routines decide on the rectangle as given first, and check it
// after, so that the common cases pay for no copy of the Layer.

// The byte of pixel (x, y), which must be inside the layer.
inline std::uint8_t& PixelOf(const Layer& layer, std::int32_t x, std::int32_t y) { return layer.Rows()[y][x]; }

}  // namespace skelvane::clip
