// SPDX-License-Identifier: MIT
#include "differential.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>

using namespace skelvane;

namespace {

constexpr int TrialsPerLayer = 800;
constexpr int TrialsOnLargeLayer = 120;
// Large layers are refilled now and then rather than before every call.
constexpr int LargeRefillEvery = 16;

struct Size {
  int width;
  int height;
};
// 13 x 7 gives an odd stride: a row count whose bytes end inside a 32-bit word,
// which the remaps must leave alone, and rows that start off word boundaries.
constexpr Size SmallSizes[] = {{8, 2}, {16, 6}, {12, 10}, {13, 7}, {40, 30}};
constexpr Size LargeSize{400, 400};

TestLayer RandomLayer(const Size& size, Random& random) {
  TestLayer layer(size.width, size.height);
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x) layer.set(x, y, random.Byte());
  return layer;
}

// Formats returned values for the failure message; an empty outcome, as from a routine that only
// draws, prints as {}.
std::string Describe(const Outcome& outcome) {
  std::ostringstream text;
  text << "{";
  for (std::size_t i = 0; i < outcome.size(); ++i) text << (i == 0 ? "" : ", ") << outcome[i];
  text << "}";
  return text.str();
}

// The first few pixels where the routine and the reference disagree.
std::string Differences(const TestLayer& actual, const TestLayer& expected) {
  std::ostringstream text;
  int shown = 0;
  for (const auto& [x, y] : actual.changedFrom(expected)) {
    // Eight pixels are listed; a ninth only adds the dots, which keeps a wholly wrong 400 x 400
    // layer from flooding the log.
    if (++shown > 8) {
      text << " ...";
      break;
    }
    // Widening to int prints numbers, where an 8-bit value would be streamed as a character.
    text << " (" << x << ", " << y << "): " << int{actual.at(x, y)} << " not " << int{expected.at(x, y)} << ";";
  }
  return text.str();
}

}  // namespace

// GoogleTest calls this to print a parameter, and PrintToStringParamName builds the test's name
// from it. Case names must therefore be unique within a suite and made of letters, digits and
// underscores.
void PrintTo(const DifferentialCase& c, std::ostream* os) { *os << c.name; }


TEST_P(DifferentialTest, MatchesItsPlainReferenceOnRandomCalls) {
  const DifferentialCase& c = GetParam();
  const std::uint32_t base = BaseSeed();
  // The seed depends on the case's name and the base alone, so a case run by itself makes the same
  // calls as in a full run.
  Random random(SeedFor(c.name, base));
  std::vector<Size> sizes;
  for (const Size& size : SmallSizes)
    if (size.width >= c.minWidth && size.height >= c.minHeight) sizes.push_back(size);
  if (c.large) sizes.push_back(LargeSize);
  // Without this, a case whose minimum size excludes every layer would pass without making a call.
  ASSERT_FALSE(sizes.empty()) << "no layer fits " << c.name;

  for (const Size& size : sizes) {
    const bool large = size.width == LargeSize.width && size.height == LargeSize.height;
    const int trials = large ? TrialsOnLargeLayer : TrialsPerLayer;
    // Declared outside the trial loop because the large layers carry over from one call to the
    // next; trial 0 fills them before their first use.
    std::optional<TestLayer> actual, expected, source, sourceBefore;
    for (int trial = 0; trial < trials; ++trial) {
      if (!large || trial % LargeRefillEvery == 0) {
        actual.emplace(RandomLayer(size, random));
        // The twin is a copy, not a second random fill, so both sides start from the same bytes.
        expected.emplace(*actual);
        source.emplace(RandomLayer(size, random));
        sourceBefore.emplace(*source);
      }
      const Call call = c.generate(random, size.width, size.height);
      const Outcome got = c.routine(*actual, *source, call);
      const Outcome want = c.reference(*expected, *source, call);
      // Comparing after every call also keeps the twins equal for the next one, which on the large
      // layer starts from the pixels this one left.
      const bool same = got == want && *actual == *expected && actual->guardsIntact() && *source == *sourceBefore;
      if (!same) {
        ADD_FAILURE() << "seed " << base << " (SKELVANE_DIFFERENTIAL_SEED replays it), " << size.width << "x"
                      << size.height << " layer, call " << trial << ": " << Describe(c.name, call) << "\n  returned "
                      << Describe(got) << ", reference " << Describe(want)
                      << "\n  guards intact: " << actual->guardsIntact()
                      << ", source unchanged: " << (*source == *sourceBefore)
                      << "\n  pixels:" << Differences(*actual, *expected);
        // The first mismatch ends the case: on a layer that is not refilled, later calls would
        // start from differing twins and report the same error again.
        return;
      }
    }
  }
}
