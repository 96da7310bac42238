// SPDX-License-Identifier: MIT
// Every routine of the catalogue clipped, on random near calls made from its
// arguments' roles, under random clip rectangles, on layers from 1x1 up,
// some with rows wider than their pixels: each Routine against its unclipped
// face on a padded canvas, cropped; each whole-layer routine against its
// counted form, pixel by pixel. SKELVANE_DIFFERENTIAL_SEED replays a failure.
#include "catalogue.h"
#include "catalogue_oracle.h"
#include "random_calls.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace skelvane;
using roles::Range;
using roles::Reach;
using roles::RoleCall;

namespace {

constexpr int TrialsPerShape = 400;

struct Shape {
  int width;
  int height;
  int stride;
};

// The differential tests' sizes; a row and a column of one pixel, for a
// clipped routine reads no entry beyond the layer's rows; rows long enough
// that a run of bytes cut from one takes whole vectors of every width; and
// layers whose rows are wider than their pixels, as a TXImage3 layer's are.
constexpr Shape Shapes[] = {{8, 2, 8},   {16, 6, 16}, {12, 10, 12}, {13, 7, 13},  {40, 30, 40}, {5, 1, 5},
                            {1, 4, 1},   {131, 5, 131}, {8, 2, 13}, {5, 3, 8}, {1, 4, 3},    {131, 5, 136}};

constexpr std::int32_t Min = INT32_MIN;
constexpr std::int32_t Max = INT32_MAX;

// Part of the layer, all of it, none of it, or beyond it up to the 32-bit limits.
LayerArea RandomClip(Random& random, int width, int height) {
  const std::int32_t x = random.Below(width), y = random.Below(height);
  switch (random.Below(8)) {
    case 0: return {0, 0, width - 1, height - 1};
    case 1: return {Min, Min, Max, Max};
    case 2: return random.OneIn(2) ? LayerArea{x, 0, x - 1, height - 1} : LayerArea{0, y, width - 1, y - 1};
    default: {
      const std::int32_t left = random.Between(-2, width - 1), bottom = random.Between(-2, height - 1);
      return {left, bottom, random.Between(left, width + 1), random.Between(bottom, height + 1)};
    }
  }
}

std::string Text(const Shape& shape, const LayerArea& clip) {
  std::ostringstream text;
  text << shape.width << "x" << shape.height << " layer of stride " << shape.stride << ", clip {" << clip.left << ", "
       << clip.bottom << ", " << clip.right << ", " << clip.top << "}";
  return text.str();
}

// One random trial of an entry on a layer of `shape`: empty when it holds, else what went wrong.
using Trial = std::function<std::string(Random& random, const Shape& shape, std::mt19937& bytes)>;

struct CatalogueCase {
  std::string name;
  Trial trial;
};

void PrintTo(const CatalogueCase& c, std::ostream* os) { *os << c.name; }

template <typename Result, roles::Role... r>
std::string RoutineTrial(const catalogue::Routine<Result, r...>& entry, Random& random, const Shape& shape,
                         std::mt19937& bytes) {
  const Reach reach{shape.width, shape.height, shape.stride};
  const LayerArea clip = RandomClip(random, shape.width, shape.height);
  const LayerArea sourceClip = RandomClip(random, shape.width, shape.height);
  const RoleCall call = roles::MakeCall(entry.Roles, random, reach, Range::Near);
  const roles::CallTables tables(entry.Roles, call, false);
  const TestLayer before = RandomLayer(shape.width, shape.height, shape.stride, bytes);
  const TestLayer sourceBefore = RandomLayer(shape.width, shape.height, shape.stride, bytes);
  TestLayer layer(before), source(sourceBefore);
  const roles::Leftovers left =
      roles::Invoke(entry, layer.layer().Narrowed(clip), source.layer().Narrowed(sourceClip), call, tables);
  const testing::AssertionResult same = roles::MatchesCropOracle(
      entry, call, tables, {before, layer, clip, sourceBefore, source, sourceClip, left}, reach, bytes);
  return same ? "" : Text(shape, clip) + ": " + roles::Describe(entry, call) + "\n  " + same.message();
}

template <roles::Role... r>
std::string LayerRoutineTrial(const catalogue::LayerRoutine<r...>& entry, Random& random, const Shape& shape,
                              std::mt19937& bytes) {
  const LayerArea clip = RandomClip(random, shape.width, shape.height);
  const RoleCall call = roles::MakeCall(entry.Roles, random, {shape.width, shape.height, shape.stride}, Range::Near);
  const roles::CallTables tables(entry.Roles, call, false);
  const TestLayer before = RandomLayer(shape.width, shape.height, shape.stride, bytes);
  TestLayer layer(before);
  roles::Invoke(entry, layer.layer().Narrowed(clip), call, tables);
  const testing::AssertionResult same =
      roles::MatchesCountForm(entry, call, tables, {before, layer, clip, before, before, clip, {}});
  return same ? "" : Text(shape, clip) + ": " + roles::Describe(entry, call) + "\n  " + same.message();
}

template <typename Entries, typename MakeTrial>
std::vector<CatalogueCase> CasesOf(const Entries& entries, MakeTrial makeTrial) {
  std::vector<CatalogueCase> cases;
  catalogue::ForEach(entries, [&](const auto& entry) {
    cases.push_back({std::string(entry.name), [&entry, makeTrial](Random& random, const Shape& shape,
                                                                   std::mt19937& bytes) {
                       return makeTrial(entry, random, shape, bytes);
                     }});
  });
  return cases;
}

class ClippedCatalogueTest : public testing::TestWithParam<CatalogueCase> {};

TEST_P(ClippedCatalogueTest, HoldsOnRandomNearCallsUnderRandomClipRectangles) {
  const CatalogueCase& c = GetParam();
  const std::uint32_t base = BaseSeed();
  Random random(SeedFor(c.name.c_str(), base));
  std::mt19937 bytes(random.Bits());
  for (const Shape& shape : Shapes)
    for (int trial = 0; trial < TrialsPerShape; ++trial) {
      const std::string failure = c.trial(random, shape, bytes);
      if (!failure.empty()) {
        ADD_FAILURE() << "seed " << base << " (SKELVANE_DIFFERENTIAL_SEED replays it), trial " << trial << " on a "
                      << failure;
        return;
      }
    }
}

INSTANTIATE_TEST_SUITE_P(Routines, ClippedCatalogueTest,
                         testing::ValuesIn(CasesOf(catalogue::Routines,
                                                   [](const auto& e, Random& r, const Shape& s, std::mt19937& b) {
                                                     return RoutineTrial(e, r, s, b);
                                                   })),
                         [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(LayerRoutines, ClippedCatalogueTest,
                         testing::ValuesIn(CasesOf(catalogue::LayerRoutines,
                                                   [](const auto& e, Random& r, const Shape& s, std::mt19937& b) {
                                                     return LayerRoutineTrial(e, r, s, b);
                                                   })),
                         [](const auto& info) { return info.param.name; });

}  // namespace
