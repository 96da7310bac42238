// SPDX-License-Identifier: MIT
#include "clipped_cases.h"

#include <random>
#include <string>

using namespace skelvane;

namespace {

constexpr int TrialsPerSize = 400;

// The differential tests' sizes; a row and a column of one pixel, for a
// clipped routine reads no entry beyond the layer's rows; and rows long enough
// that a run of bytes cut from one takes whole vectors of every width.
constexpr LayerSize RandomSizes[] = {{8, 2}, {16, 6}, {12, 10}, {13, 7}, {40, 30}, {5, 1}, {1, 4}, {131, 5}};

LayerArea RandomClip(Random& random, int width, int height) {
  const std::int32_t x = random.Below(width), y = random.Below(height);
  switch (random.Below(8)) {
    case 0: return {0, 0, width - 1, height - 1};
    case 1: return {Min32, Min32, Max32, Max32};
    case 2: return random.OneIn(2) ? LayerArea{x, 0, x - 1, height - 1} : LayerArea{0, y, width - 1, y - 1};
    default: {
      const std::int32_t left = random.Between(-2, width - 1), bottom = random.Between(-2, height - 1);
      return {left, bottom, random.Between(left, width + 1), random.Between(bottom, height + 1)};
    }
  }
}

std::string Text(const LayerArea& a) {
  return "{" + std::to_string(a.left) + ", " + std::to_string(a.bottom) + ", " + std::to_string(a.right) + ", " +
         std::to_string(a.top) + "}";
}

template <typename... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <typename... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

void PrintTo(const ClippedCase& c, std::ostream* os) { *os << c.name; }

std::int32_t Reaching(Random& random, int extent, int reach) { return random.Between(-reach, extent - 1 + reach); }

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
      const int expected = inside ? defined(x, y, before.at(x, y)) : before.at(x, y);
      if (after.at(x, y) != expected)
        return testing::AssertionFailure() << "pixel (" << x << ", " << y << "), " << (inside ? "inside" : "outside")
                                           << " the clip rectangle " << Text(clip) << ", is " << int{after.at(x, y)}
                                           << ", expected " << expected << " (it was " << int{before.at(x, y)} << ")";
    }
  return testing::AssertionSuccess();
}

TEST_P(ClippedTest, ChangesWhatTheUnclippedCallChangesInsideTheClipRectangle) {
  const ClippedCase& c = GetParam();
  const std::uint32_t base = BaseSeed();
  Random random(SeedFor(c.name, base));
  std::mt19937 bytes(random.Bits());
  for (const auto& [width, height] : RandomSizes)
    for (int trial = 0; trial < TrialsPerSize; ++trial) {
      const LayerArea clip = RandomClip(random, width, height);
      const Call call = c.generate(random, width, height);
      const Overloaded draw{[&](RowTable rows) { return c.unclipped(rows, call); },
                            [&](const Layer& layer) { return c.clipped(layer, call); }};
      const testing::AssertionResult same = ClippedMatchesUnclipped(width, height, clip, c.padX, c.padY, bytes, draw);
      if (!same) {
        ADD_FAILURE() << "seed " << base << " (SKELVANE_DIFFERENTIAL_SEED replays it), " << width << "x" << height
                      << " layer, clip " << Text(clip) << ", call " << trial << ": " << Describe(c.name, call) << "\n  "
                      << same.message();
        return;
      }
    }
}
