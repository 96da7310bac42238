// SPDX-License-Identifier: MIT
// Basics, plain lines, the layer-to-layer line copy and the patterned and gradient lines
// against plain references.
#include "differential.h"
#include "line_references.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

using namespace skelvane;

namespace {

// A width and height whose product fits the block, zero included: whole rows
// and ragged ends alike.
Call BlockCall(Random& random, int width, int height) {
  // w may exceed the layer's width, because only the product w * h has to stay within the block.
  if (random.OneIn(4)) return {{width, height}};
  const std::int32_t w = random.Between(0, width * height);
  // A zero w is handled apart so that the division never sees it. On a 10 by 6 layer, w = 25
  // limits h to 60 / 25 = 2, so at most 50 of the 60 bytes are covered.
  const std::int32_t h = w == 0 ? random.Between(0, height) : random.Between(0, width * height / w);
  return {{w, h}};
}

// The first 4 * ((w * h) / 4) bytes of the block.
void FillBytes(TestLayer& layer, std::int64_t w, std::int64_t h, std::uint8_t value) {
  // The 64-bit parameters keep the product from overflowing, and the division before the
  // multiplication drops the remainder: 5 by 3 gives 15 / 4 * 4 = 12, so the last three bytes stay
  // untouched.
  for (std::int64_t i = 0; i < w * h / 4 * 4; ++i) {
    const auto [x, y] = PixelAtOffset(layer, i);
    layer.set(x, y, value);
  }
}

// ---- DrawLine and CopyLine --------------------------------------------------------

// End points in columns 0 to maxX and rows 0 to maxY; a fifth of the lines each
// are horizontal, vertical, diagonal or a single point.
Call LineEndsIn(Random& random, int maxX, int maxY) {
  const std::int32_t x0 = random.Between(0, maxX), y0 = random.Between(0, maxY);
  // This second end is drawn before the shape is chosen, and the default case keeps it as it is.
  std::int32_t x1 = random.Between(0, maxX), y1 = random.Between(0, maxY);
  switch (random.Below(5)) {
    case 0:
      y1 = y0;
      break;
    case 1:
      x1 = x0;
      break;
    case 2: {
      const int sx = random.OneIn(2) ? 1 : -1, sy = random.OneIn(2) ? 1 : -1;
      // The smaller distance to the layer's edge in the two chosen directions limits the diagonal.
      // From (7, 1) going right and up with maxX = 9 and maxY = 5, room is min(2, 4) = 2, so the
      // line ends at (9, 3) at the furthest. A k of 0 leaves a single point.
      const int room = std::min(sx > 0 ? maxX - x0 : x0, sy > 0 ? maxY - y0 : y0);
      const int k = random.Between(0, room);
      x1 = x0 + sx * k;
      y1 = y0 + sy * k;
      break;
    }
    case 3:
      x1 = x0, y1 = y0;
      break;
    default:
      break;
  }
  return {{x0, y0, x1, y1}};
}

Call DrawLineCall(Random& random, int width, int height) {
  // The helper takes the largest valid column and row, hence the - 1. The colour lands behind the
  // four coordinates, where the reference reads it as a[4].
  Call call = LineEndsIn(random, width - 1, height - 1);
  call.args.push_back(random.Value());
  return call;
}

Outcome DrawLineReference(TestLayer& layer, const TestLayer&, const Call& call) {
  const auto& a = call.args;
  for (const auto& [x, y] : DrawLinePixels({a[0], a[1], a[2], a[3]}, layer.width(), layer.height()))
    layer.set(x, y, Low(a[4]));
  return {};
}

// End points whose walk keeps every block inside the layer.
Call CopyLineCall(Random& random, int width, int height) { return LineEndsIn(random, width - 2, height - 2); }

// Each pixel of the walk's blocks (or pairs) copied from the same place of the source.
Outcome CopyLineReference(TestLayer& layer, const TestLayer& source, const Call& call) {
  const LineEnds ends{call.args[0], call.args[1], call.args[2], call.args[3]};
  // Neighbouring blocks may overlap; a pixel listed twice gets the same source value again, so
  // repeats do no harm.
  for (const auto& [x, y] : CopyLinePixels(ends, layer.width(), layer.height())) layer.set(x, y, source.at(x, y));
  return {};
}

// ---- Patterned and gradient lines ------------------------------------------------

Outcome PatternHLineReference(TestLayer& layer, const TestLayer&, const Call& call) {
  const auto& a = call.args;
  // A working copy, since the call is const; the pattern left after the last column is returned
  // for comparison with the routine's.
  std::int32_t pattern = a[4];
  // Columns run from the smaller to the larger end, both included, so swapped ends do not reverse
  // the pattern: ends 7 and 3 consult it five times, for columns 3 to 7. Skipped pixels consult it
  // too.
  for (int x = std::min(a[0], a[2]); x <= std::max(a[0], a[2]); ++x)
    if (RotatePattern(pattern)) layer.set(x, a[1], Low(a[3]));
  return {pattern};
}

Outcome PatternVLineReference(TestLayer& layer, const TestLayer&, const Call& call) {
  const auto& a = call.args;
  std::int32_t pattern = a[4];
  // Here a[1] and a[2] are the two rows and a[0] is the fixed column; the pattern runs from the
  // lower row number upwards.
  for (int y = std::min(a[1], a[2]); y <= std::max(a[1], a[2]); ++y)
    if (RotatePattern(pattern)) layer.set(a[0], y, Low(a[3]));
  return {pattern};
}

Outcome GradientHLineReference(TestLayer& layer, const TestLayer&, const Call& call) {
  const auto& a = call.args;
  // The two column ends go in unsorted, since each level belongs to its own end; a[1] is the row.
  for (const auto& [x, level] : GradientPixels(a[0], a[2], a[3], a[4], layer.width())) layer.set(x, a[1], level);
  return {};
}

// Each entry holds a name, a generator of arguments, the routine under test and its reference.
// Both functions read the arguments by index, so a change to a generator's order must be made in
// both. CopyLine needs 2 by 2, the smallest layer for which the upper limits width - 2 and height
// - 2 do not go negative.
const DifferentialCase LineCases[] = {
    {"PutPixel",
     [](Random& r, int w, int h) {
       // Braces evaluate their elements from left to right, so the random draws happen in a fixed
       // order; plain function arguments would not guarantee that.
       return Call{{r.Below(w), r.Below(h), r.Value()}};
     },
     [](TestLayer& l, const TestLayer&, const Call& c) {
       PutPixel(l.rows(), c.args[0], c.args[1], c.args[2]);
       return Outcome{};
     },
     [](TestLayer& l, const TestLayer&, const Call& c) {
       // The routine receives the whole 32-bit value but the reference stores its low byte, so
       // higher bits must not affect the pixel: 0x1FF stores 0xFF.
       l.set(c.args[0], c.args[1], Low(c.args[2]));
       return Outcome{};
     }},
    {"FillLayer",
     [](Random& r, int w, int h) {
       Call call = BlockCall(r, w, h);
       call.args.push_back(r.Value());
       return call;
     },
     [](TestLayer& l, const TestLayer&, const Call& c) {
       FillLayer(l.rows(), c.args[0], c.args[1], c.args[2]);
       return Outcome{};
     },
     [](TestLayer& l, const TestLayer&, const Call& c) {
       FillBytes(l, c.args[0], c.args[1], Low(c.args[2]));
       return Outcome{};
     },
     1, 1, true},
    {"ClearLayer", BlockCall,
     [](TestLayer& l, const TestLayer&, const Call& c) {
       ClearLayer(l.rows(), c.args[0], c.args[1]);
       return Outcome{};
     },
     [](TestLayer& l, const TestLayer&, const Call& c) {
       // Clearing is held to the same length as filling, so a remainder of up to three bytes must
       // survive here as well.
       FillBytes(l, c.args[0], c.args[1], 0);
       return Outcome{};
     },
     1, 1, true},
    {"DrawHLine",
     [](Random& r, int w, int h) {
       // The row sits between the two column ends, which are drawn independently and may come in
       // either order or coincide.
       return Call{{r.Below(w), r.Below(h), r.Below(w), r.Value()}};
     },
     [](TestLayer& l, const TestLayer&, const Call& c) {
       DrawHLine(l.rows(), c.args[0], c.args[1], c.args[2], c.args[3]);
       return Outcome{};
     },
     [](TestLayer& l, const TestLayer&, const Call& c) {
       for (int x = std::min(c.args[0], c.args[2]); x <= std::max(c.args[0], c.args[2]); ++x)
         l.set(x, c.args[1], Low(c.args[3]));
       return Outcome{};
     },
     1, 1, true},
    {"DrawVLine",
     [](Random& r, int w, int h) {
       return Call{{r.Below(w), r.Below(h), r.Below(h), r.Value()}};
     },
     [](TestLayer& l, const TestLayer&, const Call& c) {
       DrawVLine(l.rows(), c.args[0], c.args[1], c.args[2], c.args[3]);
       return Outcome{};
     },
     [](TestLayer& l, const TestLayer&, const Call& c) {
       for (int y = std::min(c.args[1], c.args[2]); y <= std::max(c.args[1], c.args[2]); ++y)
         l.set(c.args[0], y, Low(c.args[3]));
       return Outcome{};
     },
     1, 1, true},
    {"DrawLine", DrawLineCall,
     [](TestLayer& l, const TestLayer&, const Call& c) {
       DrawLine(l.rows(), c.args[0], c.args[1], c.args[2], c.args[3], c.args[4]);
       return Outcome{};
     },
     DrawLineReference, 1, 1, true},
    {"CopyLine", CopyLineCall,
     [](TestLayer& l, const TestLayer& source, const Call& c) {
       // The routine takes the source first and the destination second, the reverse of this
       // lambda's parameters.
       CopyLine(source.rows(), l.rows(), c.args[0], c.args[1], c.args[2], c.args[3]);
       return Outcome{};
     },
     CopyLineReference, 2, 2, true},
    {"DrawPatternHLine",
     [](Random& r, int w, int h) {
       return Call{{r.Below(w), r.Below(h), r.Below(w), r.Value(), r.Pattern()}};
     },
     [](TestLayer& l, const TestLayer&, const Call& c) {
       // The routine updates the pattern through a pointer, so it gets a local 16-bit copy, whose
       // final state becomes the outcome.
       auto pattern = static_cast<std::uint16_t>(c.args[4]);
       DrawPatternHLine(l.rows(), c.args[0], c.args[1], c.args[2], c.args[3], &pattern);
       return Outcome{pattern};
     },
     PatternHLineReference, 1, 1, true},
    {"DrawPatternVLine",
     [](Random& r, int w, int h) {
       return Call{{r.Below(w), r.Below(h), r.Below(h), r.Value(), r.Pattern()}};
     },
     [](TestLayer& l, const TestLayer&, const Call& c) {
       auto pattern = static_cast<std::uint16_t>(c.args[4]);
       DrawPatternVLine(l.rows(), c.args[0], c.args[1], c.args[2], c.args[3], &pattern);
       return Outcome{pattern};
     },
     PatternVLineReference, 1, 1, true},
    {"DrawGradientHLine",
     [](Random& r, int w, int h) {
       // Both levels are drawn as bytes, so neither side has to reduce them first.
       return Call{{r.Below(w), r.Below(h), r.Below(w), r.Byte(), r.Byte()}};
     },
     [](TestLayer& l, const TestLayer&, const Call& c) {
       DrawGradientHLine(l.rows(), c.args[0], c.args[1], c.args[2], c.args[3], c.args[4]);
       return Outcome{};
     },
     GradientHLineReference, 1, 1, true},
};

// Test names come from printing each case; GoogleTest requires them to be unique and made of
// letters, digits and underscores. The prefix must also differ from those of the other
// instantiations of DifferentialTest.
INSTANTIATE_TEST_SUITE_P(Lines, DifferentialTest, testing::ValuesIn(LineCases), testing::PrintToStringParamName());

}  // namespace
