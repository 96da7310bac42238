// SPDX-License-Identifier: MIT
#include "crop_oracle.h"

#include <algorithm>
#include <cstring>

using skelvane::LayerArea;

// Four bytes a draw: the fuzzer fills a canvas for every call it checks.
TestLayer RandomLayer(int width, int height, std::mt19937& random) {
  TestLayer layer(width, height);
  std::uint8_t* const block = layer.rows()[0];
  const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  for (std::size_t i = 0; i < size; i += 4) {
    const std::uint32_t bits = static_cast<std::uint32_t>(random());
    std::memcpy(block + i, &bits, std::min<std::size_t>(4, size - i));
  }
  return layer;
}

PaddedCanvas::PaddedCanvas(const TestLayer& layer, int padX, int padY, std::mt19937& random)
    : canvas_(RandomLayer(layer.width() + 2 * padX, layer.height() + 2 * padY, random)) {
  for (int y = 0; y < layer.height(); ++y)
    for (int x = 0; x < layer.width(); ++x) canvas_.set(x + padX, y + padY, layer.at(x, y));
  for (int y = 0; y < canvas_.height(); ++y) entries_.push_back(&canvas_.rows()[y][padX]);
  shifted_ = entries_.data() + padY;
}

testing::AssertionResult MatchesCrop(const TestLayer& after, const TestLayer& before, const PaddedCanvas& canvas,
                                     const LayerArea& clip) {
  if (!after.guardsIntact()) return testing::AssertionFailure() << "the clipped call wrote outside the layer";
  for (int y = 0; y < after.height(); ++y)
    for (int x = 0; x < after.width(); ++x) {
      const bool inside = x >= clip.left && x <= clip.right && y >= clip.bottom && y <= clip.top;
      const int expected = inside ? canvas.at(x, y) : before.at(x, y);
      if (after.at(x, y) != expected)
        return testing::AssertionFailure() << "pixel (" << x << ", " << y << "), " << (inside ? "inside" : "outside")
                                           << " the clip rectangle, is " << int{after.at(x, y)} << ", expected "
                                           << expected << " (it was " << int{before.at(x, y)} << ")";
    }
  return testing::AssertionSuccess();
}
