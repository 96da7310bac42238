// SPDX-License-Identifier: MIT
// The clipped lines against their unclipped routines on padded canvases, and,
// where a line is too long to draw whole, against the references at the
// layer's pixels.
#include "crop_oracle.h"
#include "differential.h"
#include "line_references.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>

using namespace skelvane;

namespace {

constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();

struct Size {
  int width;
  int height;
};
constexpr Size Sizes[] = {{8, 2}, {16, 6}, {13, 7}, {40, 30}};
constexpr int CallsPerSize = 600;

int FarReach(const Size& size) { return 2 * std::max(size.width, size.height); }

int Between(std::mt19937& random, int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
bool OneIn(std::mt19937& random, int n) { return Between(random, 1, n) == 1; }

// A coordinate on an axis of `size` pixels, up to `reach` beyond either edge;
// a quarter of them just at an edge.
std::int32_t Coordinate(std::mt19937& random, int size, int reach) {
  if (OneIn(random, 4)) {
    const std::array<int, 4> edges = {-1, 0, size - 1, size};
    return edges[static_cast<std::size_t>(Between(random, 0, 3))];
  }
  return Between(random, -reach, size - 1 + reach);
}

// A colour with random upper bits, which must not count.
std::int32_t Colour(std::mt19937& random) { return static_cast<std::int32_t>(random()); }

std::int32_t PatternWord(std::mt19937& random) {
  if (OneIn(random, 8)) return OneIn(random, 2) ? 0 : 0xFFFF;
  return static_cast<std::int32_t>(random() & 0xFFFF);
}

// Part of the layer, part of it reaching past its edges (possibly empty), the
// whole layer, an empty rectangle, or one larger than the layer.
LayerArea RandomClip(std::mt19937& random, int width, int height) {
  switch (Between(random, 0, 4)) {
    case 0: {
      const int left = Between(random, 0, width - 1), bottom = Between(random, 0, height - 1);
      return {left, bottom, Between(random, left, width - 1), Between(random, bottom, height - 1)};
    }
    case 1:
      return {Between(random, -3, width - 1), Between(random, -3, height - 1), Between(random, 0, width + 2),
              Between(random, 0, height + 2)};
    case 2:
      return {0, 0, width - 1, height - 1};
    case 3:
      return OneIn(random, 2) ? LayerArea{width / 2, 0, width / 2 - 1, height - 1}
                              : LayerArea{0, height / 2, width - 1, height / 2 - 1};
    default:
      return OneIn(random, 2) ? LayerArea{-5, -5, width + 5, height + 5} : LayerArea{Min, Min, Max, Max};
  }
}

std::string Describe(const LayerArea& a) {
  std::ostringstream text;
  text << "{" << a.left << ", " << a.bottom << ", " << a.right << ", " << a.top << "}";
  return text.str();
}

// ---- Against the unclipped routines --------------------------------------------

// A call's arguments after the RowTable or Layer, in the routine's order.
using Args = std::array<std::int32_t, 5>;

std::string Describe(const char* name, const Args& a, std::size_t count) {
  std::ostringstream text;
  text << name << "(layer";
  for (std::size_t i = 0; i < count; ++i) text << ", " << a[i];
  text << ")";
  return text.str();
}

// Ends up to `reach` beyond the layer; a fifth of the lines each horizontal,
// vertical or diagonal. The fifth argument is a colour.
Args LineArgs(std::mt19937& random, int width, int height, int reach) {
  const std::int32_t x0 = Coordinate(random, width, reach), y0 = Coordinate(random, height, reach);
  std::int32_t x1 = Coordinate(random, width, reach), y1 = Coordinate(random, height, reach);
  switch (Between(random, 0, 4)) {
    case 0:
      y1 = y0;
      break;
    case 1:
      x1 = x0;
      break;
    case 2: {
      const std::int32_t y = OneIn(random, 2) ? y0 + (x1 - x0) : y0 - (x1 - x0);
      if (y >= -reach && y < height + reach) y1 = y;
      break;
    }
    default:
      break;
  }
  return {x0, y0, x1, y1, Colour(random)};
}

Args PatternHLineArgs(std::mt19937& random, int width, int height, int reach) {
  return {Coordinate(random, width, reach), Coordinate(random, height, 2), Coordinate(random, width, reach),
          Colour(random), PatternWord(random)};
}

Args PatternVLineArgs(std::mt19937& random, int width, int height, int reach) {
  return {Coordinate(random, width, 2), Coordinate(random, height, reach), Coordinate(random, height, reach),
          Colour(random), PatternWord(random)};
}

Args GradientHLineArgs(std::mt19937& random, int width, int height, int reach) {
  return {Coordinate(random, width, reach), Coordinate(random, height, 2), Coordinate(random, width, reach),
          Colour(random), Colour(random)};
}

// The box of the pixels a call may change, for clip rectangles that hug it.
LayerArea EndsBox(const Args& a) {
  return {std::min(a[0], a[2]), std::min(a[1], a[3]), std::max(a[0], a[2]), std::max(a[1], a[3])};
}
LayerArea HLineBox(const Args& a) { return {std::min(a[0], a[2]), a[1], std::max(a[0], a[2]), a[1]}; }
LayerArea VLineBox(const Args& a) { return {a[0], std::min(a[1], a[2]), a[0], std::max(a[1], a[2])}; }
// CopyLine's blocks reach one pixel right of and above their points.
LayerArea BlocksBox(const Args& a) {
  const LayerArea ends = EndsBox(a);
  return {ends.left, ends.bottom, ends.right + 1, ends.top + 1};
}

// The box itself, or with one side moved in or out by a pixel.
LayerArea Hugging(std::mt19937& random, LayerArea box) {
  const int move = OneIn(random, 2) ? 1 : -1;
  switch (Between(random, 0, 4)) {
    case 0:
      box.left += move;
      break;
    case 1:
      box.bottom += move;
      break;
    case 2:
      box.right += move;
      break;
    case 3:
      box.top += move;
      break;
    default:
      break;
  }
  return box;
}

// Each routine on either face; what it leaves besides pixels (the pattern word) is returned.
template <typename Face>
std::int64_t DrawLineOn(Face face, const Args& a) {
  DrawLine(face, a[0], a[1], a[2], a[3], a[4]);
  return 0;
}

template <typename Face>
std::int64_t DrawPatternHLineOn(Face face, const Args& a) {
  auto word = static_cast<std::uint16_t>(a[4]);
  DrawPatternHLine(face, a[0], a[1], a[2], a[3], &word);
  return word;
}

template <typename Face>
std::int64_t DrawPatternVLineOn(Face face, const Args& a) {
  auto word = static_cast<std::uint16_t>(a[4]);
  DrawPatternVLine(face, a[0], a[1], a[2], a[3], &word);
  return word;
}

template <typename Face>
std::int64_t DrawGradientHLineOn(Face face, const Args& a) {
  DrawGradientHLine(face, a[0], a[1], a[2], a[3], a[4]);
  return 0;
}

struct ClippedLineCase {
  const char* name;
  Args (*generate)(std::mt19937& random, int width, int height, int reach);
  LayerArea (*box)(const Args& a);
  std::int64_t (*onRows)(RowTable rows, const Args& a);
  std::int64_t (*onLayer)(const Layer& layer, const Args& a);
};

void PrintTo(const ClippedLineCase& c, std::ostream* os) { *os << c.name; }

class ClippedLineTest : public testing::TestWithParam<ClippedLineCase> {};

// How far beyond the layer a call's ends reach: twice its larger side, for
// lines that cross it, start or end inside it, run along its edges or miss it;
// or, for a third of the calls, no further than its edges, for lines wholly
// inside the clip rectangle.
int Reach(std::mt19937& random, const Size& size) { return OneIn(random, 3) ? 0 : FarReach(size); }

TEST_P(ClippedLineTest, ChangesWhatTheUnclippedCallChangesInsideTheClipRectangle) {
  const ClippedLineCase& c = GetParam();
  const std::uint32_t base = BaseSeed();
  std::mt19937 random(SeedFor(c.name, base));
  for (const Size& size : Sizes) {
    const int pad = FarReach(size) + 1;
    for (int call = 0; call < CallsPerSize; ++call) {
      const Args args = c.generate(random, size.width, size.height, Reach(random, size));
      const LayerArea clip = OneIn(random, 4) ? Hugging(random, c.box(args)) : RandomClip(random, size.width, size.height);
      auto draw = [&](auto face) {
        if constexpr (std::is_same_v<decltype(face), RowTable>)
          return c.onRows(face, args);
        else
          return c.onLayer(face, args);
      };
      ASSERT_TRUE(ClippedMatchesUnclipped(size.width, size.height, clip, pad, pad, random, draw))
          << "seed " << base << " (SKELVANE_DIFFERENTIAL_SEED replays it), " << size.width << "x" << size.height
          << " layer, call " << call << ": " << Describe(c.name, args, args.size()) << " under clip "
          << Describe(clip);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ClippedLineTest,
    testing::Values(ClippedLineCase{"DrawLine", LineArgs, EndsBox, DrawLineOn<RowTable>, DrawLineOn<const Layer&>},
                    ClippedLineCase{"DrawPatternHLine", PatternHLineArgs, HLineBox, DrawPatternHLineOn<RowTable>,
                                    DrawPatternHLineOn<const Layer&>},
                    ClippedLineCase{"DrawPatternVLine", PatternVLineArgs, VLineBox, DrawPatternVLineOn<RowTable>,
                                    DrawPatternVLineOn<const Layer&>},
                    ClippedLineCase{"DrawGradientHLine", GradientHLineArgs, HLineBox, DrawGradientHLineOn<RowTable>,
                                    DrawGradientHLineOn<const Layer&>}),
    testing::PrintToStringParamName());

// CopyLine reads a second layer: each goes on its own canvas and under its own
// clip rectangle, and only pixels inside both may change.
testing::AssertionResult CopyMatchesUnclipped(int width, int height, const LayerArea& sourceClip,
                                              const LayerArea& destinationClip, int pad, std::mt19937& random,
                                              const Args& a) {
  TestLayer source = RandomLayer(width, height, random);
  const TestLayer sourceBefore(source);
  const TestLayer before = RandomLayer(width, height, random);
  TestLayer destination(before);
  const PaddedCanvas sourceCanvas(source, pad, pad, random);
  PaddedCanvas canvas(before, pad, pad, random);
  CopyLine(sourceCanvas.rows(), canvas.rows(), a[0], a[1], a[2], a[3]);
  const Layer sourceView = Layer(source.rows(), width, height).Narrowed(sourceClip);
  const Layer destinationView = Layer(destination.rows(), width, height).Narrowed(destinationClip);
  CopyLine(sourceView, destinationView, a[0], a[1], a[2], a[3]);
  if (!canvas.guardsIntact()) return testing::AssertionFailure() << "the unclipped call left its canvas";
  if (!(source == sourceBefore) || !source.guardsIntact())
    return testing::AssertionFailure() << "the clipped call changed its source";
  return MatchesCrop(destination, before, canvas, sourceView.Narrowed(destinationView.Clip()).Clip());
}

TEST(ClippedCopyLine, CopiesWhatTheUnclippedCallCopiesInsideBothClipRectangles) {
  const std::uint32_t base = BaseSeed();
  std::mt19937 random(SeedFor("ClippedCopyLine", base));
  for (const Size& size : Sizes) {
    // One more than for the others: each point's block reaches a pixel beyond it.
    const int pad = FarReach(size) + 2;
    for (int call = 0; call < CallsPerSize; ++call) {
      const Args args = LineArgs(random, size.width, size.height, Reach(random, size));
      const LayerArea sourceClip = RandomClip(random, size.width, size.height);
      const LayerArea destinationClip = OneIn(random, 2)   ? LayerArea{Min, Min, Max, Max}
                                        : OneIn(random, 2) ? Hugging(random, BlocksBox(args))
                                                           : RandomClip(random, size.width, size.height);
      ASSERT_TRUE(
          CopyMatchesUnclipped(size.width, size.height, sourceClip, destinationClip, pad, random, args))
          << "seed " << base << " (SKELVANE_DIFFERENTIAL_SEED replays it), " << size.width << "x" << size.height
          << " layers, call " << call << ": " << Describe("CopyLine", args, 4) << " under source clip "
          << Describe(sourceClip) << " and destination clip " << Describe(destinationClip);
    }
  }
}

TEST(ClippedCopyLine, LayersOfDifferentWidthsCopyNothing) {
  std::mt19937 random(3);
  const TestLayer source = RandomLayer(12, 6, random);
  const TestLayer before = RandomLayer(10, 6, random);
  TestLayer destination(before);
  CopyLine(Layer(source.rows(), 12, 6), Layer(destination.rows(), 10, 6), 0, 0, 8, 4);
  EXPECT_TRUE(destination == before);
  EXPECT_TRUE(destination.guardsIntact());
}

// ---- Lines too long to draw whole, against the references -----------------------

constexpr int Width = 40;
constexpr int Height = 30;
constexpr std::uint8_t Background = 0xEE;
constexpr std::uint8_t Ink = 0x42;

// The whole layer and a part of it whose edges cut the lines below.
constexpr LayerArea FarClips[] = {{0, 0, Width - 1, Height - 1}, {3, 2, 30, 21}};

PixelSet InsideClip(const PixelSet& pixels, const LayerArea& clip) {
  PixelSet inside;
  for (const auto& [x, y] : pixels)
    if (x >= clip.left && x <= clip.right && y >= clip.bottom && y <= clip.top) inside.insert({x, y});
  return inside;
}

// Ends near the 32-bit limits whose lines cross the layer, graze it or miss it.
const LineEnds FarEnds[] = {
    {Min, Min, Max, Max},
    {Min, 0, Max, 0},
    {0, Min, 0, Max},
    // The exact line crosses y = 5.5 between x = -1 and x = 0: a half either side of the layer's edge.
    {Min, 5, Max, 6},
    {Max, 6, Min, 5},
    {Min, 6, Max, 5},
    // Ties inside the layer: y = 5.5 at x = 0, x = 5.5 at y = 0; halves round up either way.
    {Min + 1, 6, Max, 5},
    {Min + 1, 5, Max, 6},
    {6, Min + 1, 5, Max},
    {3, Min, 4, Max},
    {Min + 20, Max, Max, Min + 20},
    {Min, Max, Max, Min},
    {20, 15, Max, Min},
    {20, 15, Min, Max},
    {-7, 12, Max, 13},
    {Max, Max, Max - 1, Min},
    {Min, Min + 1, Max, Min},
    // Within the 32-bit arithmetic but beyond CopyLine's contract: minor * 65536 leaves 32 bits.
    {-100000, -70000, 100000, 70000},
    {50, -200000, -90000, 200000},
};

// Lines from a random pixel near the layer to anywhere, or with that pixel
// halfway between ends up to 2^30 away; one end moved by one pixel on an odd
// one of them puts a tie in the middle.
LineEnds RandomFarLine(std::mt19937& random) {
  const std::int64_t px = Between(random, -3, Width + 2), py = Between(random, -3, Height + 2);
  std::uniform_int_distribution<std::int32_t> far(-(1 << 30), 1 << 30);
  std::uniform_int_distribution<std::int32_t> any(Min, Max);
  if (OneIn(random, 3)) return {px, py, any(random), any(random)};
  const std::int64_t fx = px + far(random), fy = py + (OneIn(random, 4) ? Between(random, -3, 3) : far(random));
  const int moved = Between(random, 0, 2);
  return {fx, fy, 2 * px - fx + (moved == 1 ? 1 : 0), 2 * py - fy + (moved == 2 ? 1 : 0)};
}

std::string Describe(const LineEnds& e) {
  std::ostringstream text;
  text << "(" << e.x0 << ", " << e.y0 << ")-(" << e.x1 << ", " << e.y1 << ")";
  return text.str();
}

std::int32_t Narrow(std::int64_t v) { return static_cast<std::int32_t>(v); }

void ExpectLineMatchesReference(const LineEnds& ends) {
  for (const LayerArea& clip : FarClips) {
    TestLayer layer(Width, Height, Background);
    const TestLayer before(layer);
    DrawLine(Layer(layer.rows(), Width, Height).Narrowed(clip), Narrow(ends.x0), Narrow(ends.y0), Narrow(ends.x1),
             Narrow(ends.y1), 0x7700 | Ink);
    const PixelSet expected = InsideClip(DrawLinePixels(ends, Width, Height), clip);
    EXPECT_EQ(layer.changedFrom(before), expected) << Describe(ends) << " under clip " << Describe(clip);
    EXPECT_EQ(layer.pixelsOf(Ink), expected) << Describe(ends);
    EXPECT_TRUE(layer.guardsIntact()) << Describe(ends);
  }
}

void ExpectCopyMatchesReference(const LineEnds& ends) {
  std::mt19937 random(11);
  const TestLayer source = RandomLayer(Width, Height, random);
  for (const LayerArea& clip : FarClips) {
    const TestLayer before = RandomLayer(Width, Height, random);
    TestLayer destination(before);
    CopyLine(Layer(source.rows(), Width, Height), Layer(destination.rows(), Width, Height).Narrowed(clip),
             Narrow(ends.x0), Narrow(ends.y0), Narrow(ends.x1), Narrow(ends.y1));
    TestLayer expected(before);
    for (const auto& [x, y] : InsideClip(CopyLinePixels(ends, Width, Height), clip)) expected.set(x, y, source.at(x, y));
    EXPECT_EQ(destination.changedFrom(expected), PixelSet{}) << Describe(ends) << " under clip " << Describe(clip);
    EXPECT_TRUE(destination.guardsIntact()) << Describe(ends);
  }
}

TEST(ClippedFarLines, DrawLineMatchesTheExactLineAtTheLayersPixels) {
  for (const LineEnds& ends : FarEnds) ExpectLineMatchesReference(ends);
  std::mt19937 random(SeedFor("ClippedFarLines.DrawLine", BaseSeed()));
  for (int trial = 0; trial < 3000; ++trial) ExpectLineMatchesReference(RandomFarLine(random));
}

TEST(ClippedFarLines, CopyLineMatchesItsWalkAtTheLayersPixels) {
  for (const LineEnds& ends : FarEnds) ExpectCopyMatchesReference(ends);
  std::mt19937 random(SeedFor("ClippedFarLines.CopyLine", BaseSeed()));
  for (int trial = 0; trial < 3000; ++trial) ExpectCopyMatchesReference(RandomFarLine(random));
}

// A pattern run from a to b (either order) across an axis of `size` pixels:
// the positions inside it that pixel k from the low end draws, when bit k mod 16
// of the word is set, and the word it leaves, turned right by the run's length.
struct PatternRun {
  std::set<int> drawn;
  std::uint16_t word;
};

PatternRun PatternRunReference(std::int64_t a, std::int64_t b, std::uint16_t word, int size) {
  const std::int64_t low = std::min(a, b), length = Distance(a, b) + 1;
  // Sixteen turns bring the word back.
  std::int32_t left = word;
  for (std::int64_t k = 0; k < length % 16; ++k) RotatePattern(left);
  PatternRun run{{}, static_cast<std::uint16_t>(left)};
  const auto [first, last] = StepsInto(low, 1, length - 1, 0, size - 1);
  for (std::int64_t k = first; k <= last; ++k)
    if ((word >> (k % 16)) & 1) run.drawn.insert(static_cast<int>(low + k));
  return run;
}

struct FarRun {
  std::int32_t a, b, at;
};

// Runs 2^32 pixels long and shorter, from and to either side, on and off the layer.
constexpr FarRun FarRuns[] = {{Min, Max, 4},      {Max, Min, 0},      {Min + 3, Max - 5, 7}, {Max - 9, Min + 2, 1},
                              {Min, 17, 3},       {25, Max, 6},       {-70001, 11, 5},       {Min, Max, -1},
                              {Min, Max, Max},    {Min, -1, 2},       {Max, 40, 2},          {-1, Min + 1, 0}};
constexpr std::uint16_t Patterns[] = {0x0001, 0x8000, 0x00FF, 0xA5C3, 0xFFFF, 0x0000};

TEST(ClippedFarLines, PatternLinesTurnTheWordForEveryPixel) {
  for (const bool vertical : {false, true})
    for (const FarRun& r : FarRuns)
      for (const std::uint16_t start : Patterns) {
        TestLayer layer(Width, Height, Background);
        const TestLayer before(layer);
        const LayerArea clip = FarClips[1];
        const Layer view = Layer(layer.rows(), Width, Height).Narrowed(clip);
        std::uint16_t word = start;
        if (vertical)
          DrawPatternVLine(view, r.at, r.a, r.b, Ink, &word);
        else
          DrawPatternHLine(view, r.a, r.at, r.b, Ink, &word);
        const PatternRun run = PatternRunReference(r.a, r.b, start, vertical ? Height : Width);
        PixelSet expected;
        for (const int p : run.drawn) expected.insert(vertical ? Pixel{r.at, p} : Pixel{p, r.at});
        const std::string call = std::string(vertical ? "vertical " : "horizontal ") + std::to_string(r.a) + " to " +
                                 std::to_string(r.b) + " at " + std::to_string(r.at) + ", word " +
                                 std::to_string(start);
        EXPECT_EQ(layer.changedFrom(before), InsideClip(expected, clip)) << call;
        EXPECT_EQ(word, run.word) << call;
        EXPECT_TRUE(layer.guardsIntact()) << call;
      }
}

struct FarGradient {
  std::int32_t x0, x1, c0, c1;
};

// Lengths where the step is 0, 1 or more, with the layer at the walk's start,
// its far end or its middle.
constexpr FarGradient FarGradients[] = {{Min, Max, 10, 200},     {Max, Min, 10, 200},     {Min, 5, 0x3FF, 0x100},
                                        {-60000, 39, 0, 255},    {0, 60039, 255, 0},      {-30000, 30000, 7, 250},
                                        {-5000, 100, 300, 40},   {20, -65279, 255, 0},    {Max, -65000, 1, 255},
                                        {-65280, 65280, 0, 255}, {Min, Min + 1, 0, 255},  {Max - 1, Max, 255, 0}};

TEST(ClippedFarLines, GradientLevelsAreThoseOfTheWholeWalk) {
  for (const LayerArea& clip : FarClips)
    for (const FarGradient& g : FarGradients) {
      constexpr int Row = 4;
      TestLayer layer(Width, Height, Background);
      TestLayer expected(layer);
      DrawGradientHLine(Layer(layer.rows(), Width, Height).Narrowed(clip), g.x0, Row, g.x1, g.c0, g.c1);
      for (const auto& [x, level] : GradientPixels(g.x0, g.x1, g.c0, g.c1, Width))
        if (x >= clip.left && x <= clip.right) expected.set(x, Row, level);
      EXPECT_EQ(layer.changedFrom(expected), PixelSet{})
          << g.x0 << " to " << g.x1 << ", colours " << g.c0 << " to " << g.c1 << " under clip " << Describe(clip);
      EXPECT_TRUE(layer.guardsIntact());
    }
}

}  // namespace
