// SPDX-License-Identifier: MIT
#include "crop_oracle.h"

#include <algorithm>
#include <cstring>

using skelvane::LayerArea;

TestLayer RandomLayer(int width, int height, std::mt19937& random) { return RandomLayer(width, height, width, random); }

// Four bytes a draw: the fuzzer fills a canvas for every call it checks.
TestLayer RandomLayer(int width, int height, int stride, std::mt19937& random) {
  TestLayer layer(width, height, stride, 0);
  std::uint8_t* const block = layer.rows()[0];
  const std::size_t size = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
  // Runs over the stride, so the bytes between width and stride are random too.
  for (std::size_t i = 0; i < size; i += 4) {
    const std::uint32_t bits = static_cast<std::uint32_t>(random());
    // The last draw is cut to what is left: a block of 10 bytes takes 4, 4 and 2.
    std::memcpy(block + i, &bits, std::min<std::size_t>(4, size - i));
  }
  return layer;
}

PaddedCanvas::PaddedCanvas(const TestLayer& layer, int padX, int padY, std::mt19937& random)
    : canvas_(RandomLayer(layer.width() + 2 * padX, layer.height() + 2 * padY, layer.stride() + 2 * padX, random)) {
  // Copies whole strides, so the bytes past the width come along and land right of the layer's
  // pixels, within the room the widened stride leaves.
  for (int y = 0; y < layer.height(); ++y)
    std::memcpy(&canvas_.rows()[y + padY][padX], layer.rows()[y], static_cast<std::size_t>(layer.stride()));
  // Each entry points padX bytes into its canvas row, so column 0 is the layer's and columns down
  // to -padX stay in the canvas.
  for (int y = 0; y < canvas_.height(); ++y) entries_.push_back(&canvas_.rows()[y][padX]);
  // Taken after the last push_back, since growth could move the entries. Rows -padY to -1 then
  // index real entries below the layer's row 0.
  shifted_ = entries_.data() + padY;
}

std::int64_t PaddedCanvas::bytesFromEntry0() const {
  // With stride 16, 9 rows and pads of 3 and 2, entry 0 lies 2 * 16 + 3 = 35 bytes in, leaving 144
  // - 35 = 109.
  return static_cast<std::int64_t>(canvas_.stride()) * canvas_.height() - (shifted_[0] - canvas_.rows()[0]);
}

testing::AssertionResult MatchesCrop(const TestLayer& after, const TestLayer& before, const PaddedCanvas& canvas,
                                     const LayerArea& clip) {
  return MatchesInsideClip(after, before, clip, [&canvas](int x, int y) { return canvas.at(x, y); });
}

testing::AssertionResult MatchesInsideClip(const TestLayer& after, const TestLayer& before, const LayerArea& clip,
                                           const std::function<int(int x, int y)>& expectedInside) {
  if (!after.guardsIntact()) return testing::AssertionFailure() << "the clipped call wrote outside the layer";
  for (int y = 0; y < after.height(); ++y)
    for (int x = 0; x < after.stride(); ++x) {
      const bool pixel = x < after.width();
      // The edges are inclusive: left 2 and right 4 admit three columns.
      const bool inside = pixel && x >= clip.left && x <= clip.right && y >= clip.bottom && y <= clip.top;
      const int found = after.rows()[y][x];
      // expectedInside is asked only about pixels inside the clip; every other byte must be as it
      // was before.
      const int expected = inside ? expectedInside(x, y) : before.rows()[y][x];
      if (found != expected)
        return testing::AssertionFailure() << (pixel ? "pixel (" : "byte (") << x << ", " << y << ")"
                                           << (pixel ? "" : ", between width and stride,") << ", "
                                           << (inside ? "inside" : "outside") << " the clip rectangle, is " << found
                                           << ", expected " << expected << " (it was "
                                           << int{before.rows()[y][x]} << ")";
    }
  return testing::AssertionSuccess();
}
