// SPDX-License-Identifier: MIT
#include "clipped_cases.h"

#include <string>

using namespace skelvane;

namespace {

// Supplies the clipped tests with coordinates, clip rectangles and a pixel-by-pixel check of a
// drawn layer against a routine's definition, with failure messages that name the pixel and the
// rectangle.
std::string Text(const LayerArea& a) {
  return "{" + std::to_string(a.left) + ", " + std::to_string(a.bottom) + ", " + std::to_string(a.right) + ", " +
         std::to_string(a.top) + "}";
}

}  // namespace

std::int32_t Reaching(Random& random, int extent, int reach) { return random.Between(-reach, extent - 1 + reach); }

// Bounds are inclusive, in the order left, bottom, right, top. A 13 x 7 layer gives {1, 0, 11, 3}
// as the part, and {3, 0, 2, 6} is empty because left exceeds right.
std::vector<LayerArea> TellingClips(int width, int height) {
  return {{1, 0, width - 2, height / 2},
          {0, 0, width - 1, height - 1},
          {3, 0, 2, height - 1},
          {Min32, Min32, Max32, Max32}};
}

testing::AssertionResult MatchesDefinition(const TestLayer& after, const TestLayer& before, const LayerArea& clip,
                                           const std::function<int(std::int64_t x, std::int64_t y, int old)>& defined) {
  if (!after.guardsIntact()) return testing::AssertionFailure() << "the clipped call wrote outside the layer";
  for (int y = 0; y < after.height(); ++y)
    for (int x = 0; x < after.width(); ++x) {
      const bool inside = x >= clip.left && x <= clip.right && y >= clip.bottom && y <= clip.top;
      // The definition is consulted only inside the rectangle; outside it, the old value must
      // survive.
      const int expected = inside ? defined(x, y, before.at(x, y)) : before.at(x, y);
      if (after.at(x, y) != expected)
        return testing::AssertionFailure() << "pixel (" << x << ", " << y << "), " << (inside ? "inside" : "outside")
                                           << " the clip rectangle " << Text(clip) << ", is " << int{after.at(x, y)}
                                           << ", expected " << expected << " (it was " << int{before.at(x, y)} << ")";
    }
  return testing::AssertionSuccess();
}
