// SPDX-License-Identifier: MIT
// The clipped circles and discs: the closed form of the outline's rows against
// the octant walk; each routine against its unclipped self through the crop
// oracle; and radii too large to draw unclipped against the outline's
// definition, pixel by pixel in the window.
#include "circle_rows.h"
#include "crop_oracle.h"
#include "differential.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace skelvane;

namespace {

constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();

std::int64_t Between(std::mt19937& random, std::int64_t lo, std::int64_t hi) {
  return std::uniform_int_distribution<std::int64_t>(lo, hi)(random);
}

bool OneIn(std::mt19937& random, int n) { return Between(random, 1, n) == 1; }

// ---- The outline's rows in closed form, against the walk ---------------------

using Offsets = std::vector<std::int64_t>;

Offsets Expanded(circle_rows::Run run) {
  Offsets offsets;
  for (std::int64_t x = run.first; x <= run.last; ++x) offsets.push_back(x);
  return offsets;
}

// The outline's offsets x >= 0 on each row t = 0..r as the unclipped routines'
// walk visits them: each point (a, b) on row b, its mirror image (b, a) on row a.
std::vector<Offsets> WalkedRows(std::int32_t r) {
  std::vector<Offsets> rows(static_cast<std::size_t>(r) + 1);
  for (detail::OctantStepper s(r); s.inOctant(); s.step()) {
    rows[s.b].push_back(s.a);
    rows[s.a].push_back(s.b);
  }
  for (Offsets& row : rows) {
    std::sort(row.begin(), row.end());
    row.erase(std::unique(row.begin(), row.end()), row.end());
  }
  return rows;
}

TEST(CircleRows, EveryRowOfEveryRadiusUpTo4000IsTheWalks) {
  for (std::int32_t r = 1; r <= 4000; ++r) {
    const std::vector<Offsets> walked = WalkedRows(r);
    const circle_rows::Outline outline(r);
    ASSERT_EQ(outline.LastOctantB(), detail::LastOctantPoint(r).b) << "r = " << r;
    for (std::int32_t t = 0; t <= r; ++t)
      ASSERT_EQ(Expanded(outline.Row(t)), walked[t]) << "r = " << r << ", row " << t;
  }
}

// The rows found from the offsets a clip rectangle's columns lie at are those
// whose outline or disc holds one of those offsets: no more, no fewer.
TEST(CircleRows, RowsWithPixelsAtSomeOffsetsAreFoundAtOnce) {
  for (std::int32_t r = 1; r <= 40; ++r) {
    const circle_rows::Outline outline(r);
    for (std::int64_t first = 0; first <= r; ++first)
      for (std::int64_t last = first; last <= r + 2; ++last) {
        Offsets outlineRows, discRows;
        for (std::int64_t t = 0; t <= r; ++t) {
          const circle_rows::Run row = outline.Row(t);
          if (row.first <= last && row.last >= first) outlineRows.push_back(t);
          if (row.last >= first) discRows.push_back(t);
        }
        const circle_rows::Run seen{first, last};
        const std::string where = "r = " + std::to_string(r) + ", offsets " + std::to_string(first) + ".." +
                                  std::to_string(last);
        ASSERT_EQ(Expanded(outline.RowsWithOutlineAt(seen)), outlineRows) << where;
        ASSERT_EQ(Expanded(outline.RowsWithDiscAt(seen)), discRows) << where;
      }
  }
}

// The walk in 64 bits, from any of its points: its decision value there is
// (2a - 1)^2 + 4 (b + 1)^2 - 4 r^2, four times the circle's equation at the
// midpoint (a - 1/2, b + 1). Small, though its terms reach 2^64: unsigned
// arithmetic wraps back to it.
struct WideWalk {
  std::int64_t a;
  std::int64_t b;
  std::int64_t d;

  WideWalk(std::int64_t r, std::int64_t a0, std::int64_t b0) : a(a0), b(b0) {
    const auto odd = static_cast<std::uint64_t>(2 * a - 1), next = static_cast<std::uint64_t>(b + 1);
    const auto ur = static_cast<std::uint64_t>(r);
    d = static_cast<std::int64_t>(odd * odd + 4 * next * next - 4 * ur * ur);
  }
  bool inOctant() const { return a >= b; }
  void step() {
    if (d >= 0) {
      d += 8 * (b - a) + 20;
      --a;
    } else {
      d += 8 * b + 12;
    }
    ++b;
  }
};

// Whether (a, b), b <= a <= r, has a the integer nearest to sqrt(r^2 - b^2):
// (2a - 1)^2 < 4 (r^2 - b^2) < (2a + 1)^2, every term below 2^64.
bool IsNearest(std::uint64_t r, std::uint64_t a, std::uint64_t b) {
  if (a == 0) return false;
  const std::uint64_t room = 4 * (r * r - b * b);
  return (2 * a - 1) * (2 * a - 1) < room && room < (2 * a + 1) * (2 * a + 1);
}

// Walks up to `steps` points from row b0 in 64 bits and checks the closed form
// on them: the octant's a and row b of each, the whole run of each row a whose
// first and last points the segment holds, and the octant's last point.
void ExpectSegmentIsTheWalks(std::int32_t r, std::int64_t b0, std::int64_t steps) {
  const circle_rows::Outline outline(r);
  const std::int64_t a0 = outline.OctantA(b0);
  ASSERT_TRUE(IsNearest(r, a0, b0)) << "r = " << r << ": (" << a0 << ", " << b0 << ") is not on the walk";
  WideWalk walk(r, a0, b0);
  std::int64_t runStart = b0 == 0 ? 0 : -1;  // the first row b of the current a, -1 before the segment
  for (std::int64_t i = 0; i < steps && walk.inOctant(); ++i) {
    const std::int64_t a = walk.a, b = walk.b;
    ASSERT_EQ(outline.OctantA(b), a) << "r = " << r << ", row " << b;
    if (a > b) {
      ASSERT_EQ(Expanded(outline.Row(b)), Offsets{a}) << "r = " << r << ", row " << b;
    }
    walk.step();
    if (walk.a == a && walk.inOctant()) continue;
    if (runStart >= 0) {
      const circle_rows::Run row = outline.Row(a);
      ASSERT_EQ(row.first, runStart) << "r = " << r << ", row " << a;
      ASSERT_EQ(row.last, b) << "r = " << r << ", row " << a;
    }
    runStart = walk.b;
  }
  if (!walk.inOctant()) {
    ASSERT_EQ(outline.LastOctantB(), walk.b - 1) << "r = " << r;
  }
}

TEST(CircleRows, LargeRadiiFollowTheWalkIn64Bits) {
  // Whole octants, from (r, 0) to the diagonal.
  for (const std::int32_t r : {65537, 1000003, 2097152, 4194301}) ExpectSegmentIsTheWalks(r, 0, Max);
  // Segments of the largest radii: the long runs near the top, the diagonal, and rows between.
  std::mt19937 random(BaseSeed());
  std::vector<std::int32_t> radii{Max, Max - 1, 1 << 30, (1 << 30) + 1, (1 << 30) - 1, 3 << 29, 46341, 3037000};
  for (int i = 0; i < 16; ++i) radii.push_back(static_cast<std::int32_t>(Between(random, 1 << 16, Max)));
  constexpr std::int64_t Steps = 200000;
  for (const std::int32_t r : radii) {
    SCOPED_TRACE("seed " + std::to_string(BaseSeed()) + " (SKELVANE_DIFFERENTIAL_SEED replays it)");
    const std::int64_t last = circle_rows::Outline(r).LastOctantB();
    ExpectSegmentIsTheWalks(r, 0, Steps);
    ExpectSegmentIsTheWalks(r, std::max<std::int64_t>(0, last - Steps / 2), Steps);
    ExpectSegmentIsTheWalks(r, Between(random, 0, last), Steps);
  }
}

// ---- The routines, clipped ------------------------------------------------------

struct CircleArgs {
  std::int32_t cx;
  std::int32_t cy;
  std::int32_t r;
  std::int32_t colour;
  std::int32_t fill;  // FillDiscBordered's inside
};

void PrintTo(const CircleArgs& c, std::ostream* os) {
  *os << "(" << c.cx << ", " << c.cy << ", " << c.r << ", " << c.colour << ", " << c.fill << ")";
}

template <typename Face>
void Circle(Face face, const CircleArgs& c) {
  DrawCircle(face, c.cx, c.cy, c.r, c.colour);
}
template <typename Face>
void Xor(Face face, const CircleArgs& c) {
  XorCircle(face, c.cx, c.cy, c.r, c.colour);
}
template <typename Face>
void Disc(Face face, const CircleArgs& c) {
  FillDisc(face, c.cx, c.cy, c.r, c.colour);
}
template <typename Face>
void Bordered(Face face, const CircleArgs& c) {
  FillDiscBordered(face, c.cx, c.cy, c.r, c.colour, c.fill);
}

std::uint8_t Low(std::int32_t value) { return static_cast<std::uint8_t>(value); }

// What a pixel becomes, from whether it lies in the outline O and in the disc D, and its old value.
using PixelRule = std::uint8_t (*)(bool inOutline, bool inDisc, std::uint8_t old, const CircleArgs& c);

struct CircleRoutine {
  const char* name;
  void (*unclipped)(RowTable, const CircleArgs&);
  void (*clipped)(const Layer&, const CircleArgs&);
  PixelRule rule;
};

void PrintTo(const CircleRoutine& routine, std::ostream* os) { *os << routine.name; }

const CircleRoutine Routines[] = {
    {"DrawCircle", Circle<RowTable>, Circle<const Layer&>,
     [](bool inOutline, bool, std::uint8_t old, const CircleArgs& c) { return inOutline ? Low(c.colour) : old; }},
    {"XorCircle", Xor<RowTable>, Xor<const Layer&>,
     [](bool inOutline, bool, std::uint8_t old, const CircleArgs& c) {
       return inOutline ? static_cast<std::uint8_t>(old ^ Low(c.colour)) : old;
     }},
    {"FillDisc", Disc<RowTable>, Disc<const Layer&>,
     [](bool, bool inDisc, std::uint8_t old, const CircleArgs& c) { return inDisc ? Low(c.colour) : old; }},
    {"FillDiscBordered", Bordered<RowTable>, Bordered<const Layer&>,
     [](bool inOutline, bool inDisc, std::uint8_t old, const CircleArgs& c) {
       return inOutline ? Low(c.colour) : inDisc ? Low(c.fill) : old;
     }},
};

void Draw(const CircleRoutine& routine, RowTable rows, const CircleArgs& c) { routine.unclipped(rows, c); }
void Draw(const CircleRoutine& routine, const Layer& layer, const CircleArgs& c) { routine.clipped(layer, c); }

struct Size {
  int width;
  int height;
};
constexpr Size SmallSizes[] = {{8, 2}, {16, 6}, {12, 10}, {13, 7}, {40, 30}};

// A clip rectangle of the given kind: part of the layer (down to one pixel), the
// whole layer, empty, or reaching beyond the layer, up to the 32-bit limits.
LayerArea RandomClip(std::mt19937& random, const Size& size, int kind) {
  const int w = size.width, h = size.height;
  switch (kind % 4) {
    case 0: {
      const auto left = static_cast<std::int32_t>(Between(random, 0, w - 1));
      const auto bottom = static_cast<std::int32_t>(Between(random, 0, h - 1));
      return {left, bottom, static_cast<std::int32_t>(Between(random, left, w - 1)),
              static_cast<std::int32_t>(Between(random, bottom, h - 1))};
    }
    case 1:
      return {0, 0, w - 1, h - 1};
    case 2: {
      const auto x = static_cast<std::int32_t>(Between(random, 0, w - 1));
      return OneIn(random, 2) ? LayerArea{x, 0, x - 1, h - 1} : LayerArea{0, h, w - 1, h - 1};
    }
    default:
      if (OneIn(random, 4)) return {Min, Min, Max, Max};
      return {static_cast<std::int32_t>(-Between(random, 1, 50)), static_cast<std::int32_t>(-Between(random, 1, 50)),
              static_cast<std::int32_t>(w + Between(random, 0, 50)),
              static_cast<std::int32_t>(h + Between(random, 0, 50))};
  }
}

std::int32_t RandomColour(std::mt19937& random) {
  return static_cast<std::int32_t>(Between(random, Min, Max));
}

// A centre coordinate that puts the square of radius r against the edge low or
// high of the clip rectangle, one pixel inside, on it or one pixel beyond.
std::int32_t Snug(std::mt19937& random, std::int32_t low, std::int32_t high, std::int32_t r) {
  return static_cast<std::int32_t>((OneIn(random, 2) ? low + r : high - r) + Between(random, -1, 1));
}

// A circle small enough to draw unclipped, about a centre up to its radius and
// three more pixels beyond each edge of the layer; now and then one whose
// square just fits the clip rectangle, or just fails to.
CircleArgs SmallCall(std::mt19937& random, const Size& size, const LayerArea& clip) {
  const std::int32_t colour = RandomColour(random), fill = OneIn(random, 8) ? 0 : RandomColour(random);
  const LayerArea visible = Layer(nullptr, size.width, size.height).Narrowed(clip).Clip();
  const std::int32_t room = std::min(visible.right - visible.left, visible.top - visible.bottom) / 2;
  if (room >= 1 && OneIn(random, 4)) {
    const auto r = static_cast<std::int32_t>(Between(random, 1, room));
    return {Snug(random, visible.left, visible.right, r), Snug(random, visible.bottom, visible.top, r), r, colour,
            fill};
  }
  const auto r = static_cast<std::int32_t>(OneIn(random, 2) ? Between(random, 1, 6) : Between(random, 1, 40));
  return {static_cast<std::int32_t>(Between(random, -r - 3, size.width + r + 2)),
          static_cast<std::int32_t>(Between(random, -r - 3, size.height + r + 2)), r, colour, fill};
}

std::string ClipText(const LayerArea& a) {
  std::ostringstream text;
  text << "{" << a.left << ", " << a.bottom << ", " << a.right << ", " << a.top << "}";
  return text.str();
}

std::string Described(const char* name, const Size& size, const LayerArea& clip, int call, const CircleArgs& c) {
  std::ostringstream text;
  text << "seed " << BaseSeed() << " (SKELVANE_DIFFERENTIAL_SEED replays it), " << size.width << "x" << size.height
       << " layer, clip " << ClipText(clip) << ", call " << call << ": " << name << testing::PrintToString(c);
  return text.str();
}

class ClippedCircleTest : public testing::TestWithParam<CircleRoutine> {};

TEST_P(ClippedCircleTest, MatchesTheUnclippedRoutineCroppedOnRandomCalls) {
  const CircleRoutine& routine = GetParam();
  std::mt19937 random(BaseSeed());
  for (const Size& size : SmallSizes)
    for (int call = 0; call < 600; ++call) {
      const LayerArea clip = RandomClip(random, size, call);
      const CircleArgs c = SmallCall(random, size, clip);
      const int pad = 2 * c.r + 3;
      ASSERT_TRUE(ClippedMatchesUnclipped(size.width, size.height, clip, pad, pad, random,
                                          [&](auto face) { Draw(routine, face, c); }))
          << Described(routine.name, size, clip, call, c);
    }
}

// Medium radii, row by row on a band of nine rows as wide as the circle: its
// top and bottom runs, the rows about the diagonal where the unclipped
// routines overwrite pixels in their own order, and the centre's rows.
TEST_P(ClippedCircleTest, MatchesTheUnclippedRoutineOnEveryRowOfMediumRadii) {
  const CircleRoutine& routine = GetParam();
  std::mt19937 random(BaseSeed());
  for (const std::int32_t r : {41, 64, 99, 150, 256, 333, 707, 1000}) {
    const std::int32_t diagonal = detail::LastOctantPoint(r).b;
    const Size band{2 * r + 1, 9};
    for (const std::int32_t cy : {4 - r, 4 + r, 4 - diagonal, 4 + diagonal, 4}) {
      const CircleArgs c{r, cy, r, RandomColour(random), RandomColour(random)};
      const LayerArea whole{0, 0, band.width - 1, band.height - 1};
      ASSERT_TRUE(ClippedMatchesUnclipped(band.width, band.height, whole, 0, 2 * r + 9, random,
                                          [&](auto face) { Draw(routine, face, c); }))
          << Described(routine.name, band, whole, 0, c);
    }
  }
}

TEST_P(ClippedCircleTest, RadiusBelowOneDrawsNothing) {
  const CircleRoutine& routine = GetParam();
  std::mt19937 random(BaseSeed());
  for (const std::int32_t r : {0, -1, -5, Min})
    for (const auto& [cx, cy] : {Pixel{3, 2}, Pixel{0, 0}, Pixel{Min, Max}, Pixel{Max, Min}}) {
      const TestLayer before = RandomLayer(8, 5, random);
      TestLayer layer(before);
      Draw(routine, Layer(layer.rows(), 8, 5), {cx, cy, r, 0x5A, 0xA5});
      ASSERT_TRUE(layer == before) << routine.name << "(" << cx << ", " << cy << ", " << r << ") drew";
    }
}

// ---- Radii too large to draw unclipped ------------------------------------------

// Whether (a, b), both >= 0, is a point of the octant walk of radius r: b <= a,
// a the integer nearest to sqrt(r^2 - b^2).
bool IsOctantPoint(std::uint64_t r, std::uint64_t a, std::uint64_t b) { return b <= a && a <= r && IsNearest(r, a, b); }

// (2k - 1)^2 for k >= 0, which is 1 at k = 0.
std::uint64_t OddSquare(std::uint64_t k) { return k == 0 ? 1 : (2 * k - 1) * (2 * k - 1); }

// Whether the pixel u, v >= 0 from the centre lies in the outline: it or its
// mirror image across the diagonal is an octant point.
bool InOutline(std::uint64_t r, std::uint64_t u, std::uint64_t v) {
  return IsOctantPoint(r, u, v) || IsOctantPoint(r, v, u);
}

// Whether the pixel u, v >= 0 from the centre lies in the disc: no further out
// than the outline's outermost pixel on its row. On the octant's rows that is
// its a, the nearest integer to sqrt(r^2 - v^2), so u <= a; on the others it is
// the last b whose a reaches v, so the a of row u reaches v.
bool InDisc(std::uint64_t r, std::uint64_t u, std::uint64_t v) {
  if (u > r || v > r) return false;
  const bool octantRow = OddSquare(v) < 4 * (r * r - v * v);
  return octantRow ? OddSquare(u) < 4 * (r * r - v * v) : OddSquare(v) < 4 * (r * r - u * u);
}

// 2^30, the largest radius, a random large one, now and then a small one.
std::int64_t LargeRadius(std::mt19937& random) {
  switch (Between(random, 0, 4)) {
    case 0:
      return 1 << 30;
    case 1:
      return Max;
    case 2:
      return Between(random, 1, 100);
    default:
      return Between(random, 1 << 16, Max);
  }
}

// A row offset from the centre, 0..r: near the top, where rows hold long runs;
// near the diagonal; anywhere; or the centre's row.
std::int64_t RowOffset(std::mt19937& random, std::int64_t r) {
  switch (Between(random, 0, 3)) {
    case 0:
      return r - Between(random, 0, std::min<std::int64_t>(r, 4 * std::llround(std::sqrt(r))));
    case 1:
      return std::clamp<std::int64_t>(std::llround(r / std::sqrt(2.0)) + Between(random, -40, 40), 0, r);
    case 2:
      return Between(random, 0, r);
    default:
      return 0;
  }
}

// A radius up to the 32-bit limit about a centre that puts the circle's pixel
// at some row offset (about) at a random pixel of the layer, or now and then
// the centre itself, so that the disc covers everything.
CircleArgs LargeCall(std::mt19937& random, const Size& size) {
  for (;;) {
    const std::int64_t r = LargeRadius(random), v = RowOffset(random, r);
    const auto u = static_cast<std::int64_t>(std::llround(std::sqrt(static_cast<long double>(r * r - v * v))));
    const bool centreInside = OneIn(random, 6);
    const std::int64_t x = Between(random, 0, size.width - 1), y = Between(random, 0, size.height - 1);
    const std::int64_t cx = centreInside ? x : x + (OneIn(random, 2) ? u : -u);
    const std::int64_t cy = centreInside ? y : y + (OneIn(random, 2) ? v : -v);
    if (cx >= Min && cx <= Max && cy >= Min && cy <= Max)
      return {static_cast<std::int32_t>(cx), static_cast<std::int32_t>(cy), static_cast<std::int32_t>(r),
              RandomColour(random), RandomColour(random)};
  }
}

// The first pixel where `after` differs from what the routine's rule makes of `before` inside the clip rectangle.
testing::AssertionResult FollowsTheDefinition(const CircleRoutine& routine, const TestLayer& after,
                                              const TestLayer& before, const LayerArea& clip, const CircleArgs& c) {
  if (!after.guardsIntact()) return testing::AssertionFailure() << "the clipped call wrote outside the layer";
  const auto r = static_cast<std::uint64_t>(c.r);
  for (int y = 0; y < after.height(); ++y)
    for (int x = 0; x < after.width(); ++x) {
      const auto u = static_cast<std::uint64_t>(std::abs(std::int64_t{x} - c.cx));
      const auto v = static_cast<std::uint64_t>(std::abs(std::int64_t{y} - c.cy));
      const bool inside = x >= clip.left && x <= clip.right && y >= clip.bottom && y <= clip.top;
      const int expected = inside ? routine.rule(InOutline(r, u, v), InDisc(r, u, v), before.at(x, y), c)
                                  : before.at(x, y);
      if (after.at(x, y) != expected)
        return testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << int{after.at(x, y)}
                                           << ", expected " << expected << " (it was " << int{before.at(x, y)} << ")";
    }
  return testing::AssertionSuccess();
}

TEST_P(ClippedCircleTest, LargeRadiiFollowTheirDefinitionInTheWindow) {
  const CircleRoutine& routine = GetParam();
  std::mt19937 random(BaseSeed());
  std::vector<Size> sizes(std::begin(SmallSizes), std::end(SmallSizes));
  sizes.push_back({400, 400});
  for (const Size& size : sizes)
    for (int call = 0; call < (size.width == 400 ? 20 : 400); ++call) {
      const LayerArea clip = RandomClip(random, size, call);
      const CircleArgs c = LargeCall(random, size);
      const TestLayer before = RandomLayer(size.width, size.height, random);
      TestLayer layer(before);
      Draw(routine, Layer(layer.rows(), size.width, size.height).Narrowed(clip), c);
      ASSERT_TRUE(FollowsTheDefinition(routine, layer, before, clip, c))
          << Described(routine.name, size, clip, call, c);
    }
}

INSTANTIATE_TEST_SUITE_P(Circles, ClippedCircleTest, testing::ValuesIn(Routines), testing::PrintToStringParamName());

}  // namespace
