// SPDX-License-Identifier: MIT
#include "crop_oracle.h"

using skelvane::LayerArea;

TestLayer RandomLayer(int width, int height, std::mt19937& random) {
  TestLayer layer(width, height);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) layer.set(x, y, static_cast<std::uint8_t>(byte(random)));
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
