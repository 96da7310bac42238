// SPDX-License-Identifier: MIT
// Pixel arithmetic, glow marks and scatter operations against plain
// references: true sums and differences clamped to 0..255.
#include "differential.h"
#include "references.h"

#include <algorithm>
#include <vector>

using namespace skelvane;

namespace {

// Callers compute in int, so the true result exists before it is limited: 200 + 100 is 300 and
// becomes 255, and 5 - 9 is -4 and becomes 0. Byte arithmetic would have wrapped first.
int Clamped(int v) { return std::clamp(v, 0, 255); }

// ---- Single pixels -------------------------------------------------------------------

using PixelOperation = void (*)(RowTable, std::int32_t x, std::int32_t y, std::int32_t value);
// The new value of a pixel from its old value v and the low byte a of the value argument.
using PixelRule = int (*)(int v, int a);

Call PixelCall(Random& random, int width, int height) { return {{random.Below(width), random.Below(height)}}; }

// Whether an operation takes a value or amount after its other arguments.
enum class Amount { Taken, None };

// The value argument, for the operations that take one after their other arguments; 0 for the others.
std::int32_t ValueAfter(const Call& call, std::size_t others) {
  // `others` is both the number of preceding arguments and the index of the value. A call with
  // just x and y therefore gives 0 for others = 2 instead of reading past the end.
  return call.args.size() > others ? call.args[others] : 0;
}

// An operation on pixel (x, y) with or without a value argument.
DifferentialCase PixelCase(const char* name, PixelOperation operation, PixelRule rule, Amount amount = Amount::Taken) {
  // Operation and rule are plain function pointers, copied into the lambdas, so a lambda passed
  // here must not capture anything. The same `amount` decides whether the generator appends a
  // third argument, which ValueAfter then finds or replaces by 0.
  return {name,
          [amount](Random& r, int w, int h) {
            Call call = PixelCall(r, w, h);
            if (amount == Amount::Taken) call.args.push_back(r.Value());
            return call;
          },
          [operation](TestLayer& l, const TestLayer&, const Call& c) {
            operation(l.rows(), c.args[0], c.args[1], ValueAfter(c, 2));
            return Outcome{};
          },
          [rule](TestLayer& l, const TestLayer&, const Call& c) {
            // The old pixel is read before set is called. A rule must return a value from 0 to
            // 255, or the cast would silently wrap the expected result.
            l.set(c.args[0], c.args[1],
                  static_cast<std::uint8_t>(rule(l.at(c.args[0], c.args[1]), Low(ValueAfter(c, 2)))));
            return Outcome{};
          }};
}

// ---- Marks ---------------------------------------------------------------------------

// One pixel of a mark: its offset from the anchor and what it receives.
struct MarkPixel {
  // dy grows with the row number, and either offset may be negative.
  int dx, dy;
  int (*rule)(int v, int c);
};

int Add(int v, int c) { return Clamped(v + c); }
// The share is cut to a whole number before it is added: a c of 255 adds 127 here and 63 in
// AddQuarter.
int AddHalf(int v, int c) { return Clamped(v + c / 2); }
int AddQuarter(int v, int c) { return Clamped(v + c / 4); }
int Set(int, int c) { return c; }
// The arm level is c - 18 wrapped to a byte, and a brighter pixel keeps its value. A c of 100
// gives 82, while a c of 10 gives 248. Without the + 256 the remainder would be negative for c
// below 18.
int RaiseToArm(int v, int c) { return std::max(v, (c - 18 + 256) % 256); }

// The pixel list alone defines the expected result and also the room the mark needs, so CaseOf
// requires no separate size.
struct Mark {
  const char* name;
  PixelOperation operation;
  std::vector<MarkPixel> pixels;
};

DifferentialCase CaseOf(const Mark& m) {
  // Starting from 0 keeps the anchor itself inside the box, even for a mark that does not touch
  // it. AddGlow3 gives left 0, right 2, bottom -1 and top 1, which makes a 3 by 3 box.
  int left = 0, right = 0, bottom = 0, top = 0;
  for (const MarkPixel& p : m.pixels) {
    left = std::min(left, p.dx), right = std::max(right, p.dx);
    bottom = std::min(bottom, p.dy), top = std::max(top, p.dy);
  }
  return {m.name,
          [=](Random& r, int w, int h) {
            // The negated lower bounds and reduced upper bounds keep the box on the layer:
            // AddGlow3 may have x from 0 to w - 3 and y from 1 to h - 2.
            return Call{{r.Between(-left, w - 1 - right), r.Between(-bottom, h - 1 - top), r.Value()}};
          },
          [m](TestLayer& l, const TestLayer&, const Call& c) {
            m.operation(l.rows(), c.args[0], c.args[1], c.args[2]);
            return Outcome{};
          },
          [m](TestLayer& l, const TestLayer&, const Call& c) {
            // Each offset is listed once per mark, so a rule sees the pixel as it was before the
            // mark. A repeated offset would apply its rule to an already changed value.
            for (const MarkPixel& p : m.pixels) {
              const int x = c.args[0] + p.dx, y = c.args[1] + p.dy;
              l.set(x, y, static_cast<std::uint8_t>(p.rule(l.at(x, y), Low(c.args[2]))));
            }
            return Outcome{};
          },
          right - left + 1,
          top - bottom + 1};
}

// AddGlow3 and DrawGlowPlus are centred one pixel right of their anchor.
const Mark Marks[] = {
    {"AddBlock2Sat", AddBlock2Sat, {{0, 0, Add}, {1, 0, Add}, {0, 1, Add}, {1, 1, Add}}},
    {"AddPlusSat", AddPlusSat, {{0, 0, Add}, {-1, 0, Add}, {1, 0, Add}, {0, -1, Add}, {0, 1, Add}}},
    {"AddGlow3",
     AddGlow3,
     {{1, 0, Add},
      {0, 0, AddHalf},
      {2, 0, AddHalf},
      {1, -1, AddHalf},
      {1, 1, AddHalf},
      {0, -1, AddQuarter},
      {2, -1, AddQuarter},
      {0, 1, AddQuarter},
      {2, 1, AddQuarter}}},
    {"DrawGlowPlus",
     DrawGlowPlus,
     {{1, 0, Set}, {0, 0, RaiseToArm}, {2, 0, RaiseToArm}, {1, -1, RaiseToArm}, {1, 1, RaiseToArm}}},
};

// ---- Scatter -------------------------------------------------------------------------

// count elements from offset whose values keep offset + i + source[i] inside the
// block; many elements select the same byte.
Call ScatterCall(Random& random, int width, int height) {
  const int block = width * height;
  // A small block limits the count, so the offset range below is never negative; the block needs
  // at least one byte.
  const std::int32_t count = random.Between(1, std::min(block, 48));
  const std::int32_t offset = random.Between(0, block - count);
  Call call{{offset, count}};
  // The upper limit shrinks by one per element to make up for the i in the address. With a block
  // of 100, offset 60 and count 10, the last element may be at most 30, which reaches byte 60 + 9
  // + 30 = 99. The 65535 is the largest value a 16-bit source element can hold, and one element in
  // four is forced to 0.
  for (int i = 0; i < count; ++i)
    call.table.push_back(random.OneIn(4) ? 0 : random.Between(0, std::min(65535, block - 1 - offset - i)));
  return call;
}

using ScatterOperation = void (*)(RowTable, const std::uint16_t*, std::int32_t offset, std::int32_t count,
                                  std::int32_t amount);

// Elements from the last to the first, each on the byte offset + i + source[i]
// of the block.
DifferentialCase ScatterCase(const char* name, ScatterOperation operation, PixelRule rule,
                             Amount amount = Amount::Taken) {
  // Built like PixelCase, but the two leading arguments are offset and count, and the source
  // elements travel in the call's table.
  return {name,
          [amount](Random& r, int w, int h) {
            Call call = ScatterCall(r, w, h);
            if (amount == Amount::Taken) call.args.push_back(r.Value());
            return call;
          },
          [operation](TestLayer& l, const TestLayer&, const Call& c) {
            // The routine reads 16-bit elements, so the table is narrowed into a local vector that
            // lasts through the call; ScatterCall's limit means nothing is lost.
            const std::vector<std::uint16_t> source(c.table.begin(), c.table.end());
            operation(l.rows(), source.data(), c.args[0], c.args[1], ValueAfter(c, 2));
            return Outcome{};
          },
          [rule](TestLayer& l, const TestLayer&, const Call& c) {
            // This is the number itself, not the Amount parameter of the enclosing function.
            const int amount = Low(ValueAfter(c, 2));
            // The area's corners are inclusive, hence the - 1. The inner lambda binds the amount,
            // which leaves a rule of the old value alone.
            ScatterReference(l, c.args[0], c.args[1], c.table, LayerArea{0, 0, l.width() - 1, l.height() - 1},
                             [rule, amount](int v) { return rule(v, amount); });
            return Outcome{};
          }};
}

// Operations without a value are wrapped in lambdas that drop it, to fit the common signature.
// Some rules have edges worth knowing: negating 0 gives 0 and negating 1 gives 255; a floor can
// raise a pixel, as 10 with floor 200 becomes 200; a ceiling can lower one, as 200 with ceiling 50
// becomes 50.
std::vector<DifferentialCase> PixelArithmeticCases() {
  std::vector<DifferentialCase> cases = {
      {"GetPixel", PixelCall,
       [](TestLayer& l, const TestLayer&, const Call& c) { return Outcome{GetPixel(l.rows(), c.args[0], c.args[1])}; },
       [](TestLayer& l, const TestLayer&, const Call& c) { return Outcome{l.at(c.args[0], c.args[1])}; }},
      PixelCase(
          "IncPixelSat", [](RowTable rows, std::int32_t x, std::int32_t y, std::int32_t) { IncPixelSat(rows, x, y); },
          [](int v, int) { return Clamped(v + 1); }, Amount::None),
      PixelCase(
          "DecPixelSat", [](RowTable rows, std::int32_t x, std::int32_t y, std::int32_t) { DecPixelSat(rows, x, y); },
          [](int v, int) { return Clamped(v - 1); }, Amount::None),
      PixelCase("AddPixelSat", AddPixelSat, [](int v, int a) { return Clamped(v + a); }),
      PixelCase("SubPixelSat", SubPixelSat, [](int v, int a) { return Clamped(v - a); }),
      PixelCase("XorPixel", XorPixel, [](int v, int a) { return v ^ a; }),
      PixelCase(
          "NegatePixel", [](RowTable rows, std::int32_t x, std::int32_t y, std::int32_t) { NegatePixel(rows, x, y); },
          [](int v, int) { return (256 - v) % 256; }, Amount::None),
      PixelCase("HalvePixelFloor", HalvePixelFloor, [](int v, int floor) { return std::max(v / 2, floor); }),
      PixelCase("DoublePixelCeil", DoublePixelCeil, [](int v, int ceiling) { return std::min(2 * v, ceiling); }),
      {"MapPixel",
       [](Random& r, int w, int h) {
         Call call{{r.Below(w), r.Below(h)}};
         // A full 256 entries, so whatever value the pixel holds has an entry to map to.
         for (int i = 0; i < 256; ++i) call.table.push_back(r.Byte());
         return call;
       },
       [](TestLayer& l, const TestLayer&, const Call& c) {
         const std::vector<std::uint8_t> table(c.table.begin(), c.table.end());
         MapPixel(l.rows(), c.args[0], c.args[1], table.data());
         return Outcome{};
       },
       [](TestLayer& l, const TestLayer&, const Call& c) {
         // The old pixel is the index into the table and is read before it is overwritten.
         l.set(c.args[0], c.args[1], static_cast<std::uint8_t>(c.table[l.at(c.args[0], c.args[1])]));
         return Outcome{};
       }},
      {"AddVBar4Sat",
       [](Random& r, int w, int h) {
         // The bar covers columns x to x + 3, so x stops at w - 4 and the layer must be at least 4
         // wide. The two rows are drawn independently, so y2 often lies below y1.
         return Call{{r.Between(0, w - 4), r.Below(h), r.Below(h), r.Value()}};
       },
       [](TestLayer& l, const TestLayer&, const Call& c) {
         AddVBar4Sat(l.rows(), c.args[0], c.args[1], c.args[2], c.args[3]);
         return Outcome{};
       },
       // Rows y1 to y2, or row y2 alone when y2 lies below y1.
       [](TestLayer& l, const TestLayer&, const Call& c) {
         // Starting at the smaller row while ending at y2 covers both cases: rows 3 and 7 give 3
         // to 7, and rows 7 and 3 give row 3 alone.
         for (int y = std::min(c.args[1], c.args[2]); y <= c.args[2]; ++y)
           for (int x = c.args[0]; x < c.args[0] + 4; ++x)
             l.set(x, y, static_cast<std::uint8_t>(Add(l.at(x, y), Low(c.args[3]))));
         return Outcome{};
       },
       4, 1},
      ScatterCase(
          "ScatterIncSat",
          [](RowTable rows, const std::uint16_t* source, std::int32_t offset, std::int32_t count, std::int32_t) {
            ScatterIncSat(rows, source, offset, count);
          },
          [](int v, int) { return Clamped(v + 1); }, Amount::None),
      ScatterCase(
          "ScatterDecSat",
          [](RowTable rows, const std::uint16_t* source, std::int32_t offset, std::int32_t count, std::int32_t) {
            ScatterDecSat(rows, source, offset, count);
          },
          [](int v, int) { return Clamped(v - 1); }, Amount::None),
      ScatterCase("ScatterAddSat", ScatterAddSat, [](int v, int a) { return Clamped(v + a); }),
      ScatterCase("ScatterSubSat", ScatterSubSat, [](int v, int a) { return Clamped(v - a); }),
  };
  // The marks are appended from their own table, so a new entry in Marks needs no change here.
  for (const Mark& m : Marks) cases.push_back(CaseOf(m));
  return cases;
}

// Each case is named by printing it, so names must be unique across the single pixels, the scatter
// operations and the marks taken together.
INSTANTIATE_TEST_SUITE_P(PixelArithmetic, DifferentialTest, testing::ValuesIn(PixelArithmeticCases()), testing::PrintToStringParamName());

}  // namespace
