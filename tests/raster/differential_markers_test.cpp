// SPDX-License-Identifier: MIT
// The point markers against their pictures: X takes the colour, o the inside
// colour, and a dot stays as it was.
#include "differential.h"

#include <string>
#include <vector>

using namespace skelvane;

namespace {

using DrawMarker = void (*)(RowTable, std::int32_t x, std::int32_t y, std::int32_t colour);
using DrawFilledMarker = void (*)(RowTable, std::int32_t x, std::int32_t y, std::int32_t colour, std::int32_t inside);

// A marker sets exactly one of the two function pointers and leaves the other null; CaseOf picks
// the call by testing `filled` alone.
struct Marker {
  const char* name;
  DrawMarker draw;                   // the one-colour markers
  DrawFilledMarker filled;           // the filled rings
  int left, bottom;                  // the box's lowest dx and dy from the anchor
  std::vector<std::string> picture;  // top line first: the largest dy
};

// The first line stands for all of them, so a picture must have at least one line and all its
// lines must be equally long.
int Width(const Marker& m) { return static_cast<int>(m.picture.front().size()); }
int Height(const Marker& m) { return static_cast<int>(m.picture.size()); }

// The lambdas capture the marker by value, so the case keeps its own copy of the picture and does
// not depend on the argument's lifetime.
DifferentialCase CaseOf(const Marker& m) {
  return {m.name,
          [m](Random& r, int w, int h) {
            // The range keeps the whole box on the layer. DrawRing3 has left = -2 and width 3, so
            // x runs from 2 to w - 1 and the box covers columns x - 2 to x.
            const std::int32_t x = r.Between(-m.left, w - Width(m) - m.left);
            const std::int32_t y = r.Between(-m.bottom, h - Height(m) - m.bottom);
            // The inside colour is forced to 0 in one call out of eight. One-colour markers get
            // this fourth argument as well and ignore it.
            return Call{{x, y, r.Value(), r.OneIn(8) ? 0 : r.Value()}};
          },
          [m](TestLayer& l, const TestLayer&, const Call& c) {
            if (m.filled != nullptr)
              m.filled(l.rows(), c.args[0], c.args[1], c.args[2], c.args[3]);
            else
              m.draw(l.rows(), c.args[0], c.args[1], c.args[2]);
            return Outcome{};
          },
          [m](TestLayer& l, const TestLayer&, const Call& c) {
            for (int line = 0; line < Height(m); ++line)
              for (int column = 0; column < Width(m); ++column) {
                const int x = c.args[0] + m.left + column;
                const int y = c.args[1] + m.bottom + Height(m) - 1 - line;
                const char mark = m.picture[line][column];
                // A dot matches neither test, so the reference leaves that pixel alone and a
                // routine that touches it differs from the picture.
                if (mark == 'X') l.set(x, y, Low(c.args[2]));
                if (mark == 'o') l.set(x, y, Low(c.args[3]));
              }
            return Outcome{};
          },
          Width(m), Height(m)};
}

// The anchor is not always the centre. DrawRing3 and DrawFilledRing3 lie around (-1, -1), while
// DrawPlus, with a box of the same size, is centred on its anchor; the 4-wide rings reach from -1
// to 2, and the blocks grow from their lowest corner. A filled ring has the offsets and outline of
// the plain ring of its size.
const Marker Markers[] = {
    {"DrawRing3", DrawRing3, nullptr, -2, -2,
     {".X.",
      "X.X",
      ".X."}},
    {"DrawRing4", DrawRing4, nullptr, -1, -1,
     {".XX.",
      "X..X",
      "X..X",
      ".XX."}},
    {"DrawRing5", DrawRing5, nullptr, -2, -2,
     {".XXX.",
      "X...X",
      "X...X",
      "X...X",
      ".XXX."}},
    {"DrawRing7", DrawRing7, nullptr, -3, -3,
     {"..XXX..",
      ".X...X.",
      "X.....X",
      "X.....X",
      "X.....X",
      ".X...X.",
      "..XXX.."}},
    {"DrawRing9", DrawRing9, nullptr, -4, -4,
     {"..XXXXX..",
      ".X.....X.",
      "X.......X",
      "X.......X",
      "X.......X",
      "X.......X",
      "X.......X",
      ".X.....X.",
      "..XXXXX.."}},
    {"DrawFilledRing3", nullptr, DrawFilledRing3, -2, -2,
     {".X.",
      "XoX",
      ".X."}},
    {"DrawFilledRing4", nullptr, DrawFilledRing4, -1, -1,
     {".XX.",
      "XooX",
      "XooX",
      ".XX."}},
    {"DrawFilledRing5", nullptr, DrawFilledRing5, -2, -2,
     {".XXX.",
      "XoooX",
      "XoooX",
      "XoooX",
      ".XXX."}},
    {"DrawFilledRing7", nullptr, DrawFilledRing7, -3, -3,
     {"..XXX..",
      ".XoooX.",
      "XoooooX",
      "XoooooX",
      "XoooooX",
      ".XoooX.",
      "..XXX.."}},
    {"DrawPlus", DrawPlus, nullptr, -1, -1,
     {".X.",
      "XXX",
      ".X."}},
    {"DrawDot3", DrawDot3, nullptr, -1, -1,
     {"XXX",
      "XXX",
      "XXX"}},
    {"DrawBlock2", DrawBlock2, nullptr, 0, 0,
     {"XX",
      "XX"}},
    {"DrawBlock4", DrawBlock4, nullptr, 0, 0,
     {"XXXX",
      "XXXX",
      "XXXX",
      "XXXX"}},
    {"DrawRoundBlock4", DrawRoundBlock4, nullptr, 0, 0,
     {".XX.",
      "XXXX",
      "XXXX",
      ".XX."}},
    {"DrawRoundBlock5", DrawRoundBlock5, nullptr, 0, 0,
     {".XXX.",
      "XXXXX",
      "XXXXX",
      "XXXXX",
      ".XXX."}},
    {"DrawBlock6", DrawBlock6, nullptr, 0, 0,
     {"XXXXXX",
      "XXXXXX",
      "XXXXXX",
      "XXXXXX",
      "XXXXXX",
      "XXXXXX"}},
    {"DrawRoundBlock6", DrawRoundBlock6, nullptr, 0, 0,
     {"..XX..",
      ".XXXX.",
      "XXXXXX",
      "XXXXXX",
      ".XXXX.",
      "..XX.."}},
};

// Each table row becomes one case, so a marker added to the table is tested without further
// changes.
std::vector<DifferentialCase> MarkerCases() {
  std::vector<DifferentialCase> cases;
  for (const Marker& m : Markers) cases.push_back(CaseOf(m));
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Markers, DifferentialTest, testing::ValuesIn(MarkerCases()), testing::PrintToStringParamName());

// Entry i holds byte i in each of its eight bytes.
TEST(ReplicatedColorTable, HoldsEachIndexInEveryByte) {
  // Shifting by 8 * byte brings one byte at a time to the bottom, which makes the check
  // independent of the machine's byte order. The last shift is 56, so the entries must be 64 bits
  // wide. Entry 0xAB, for instance, has to be 0xABABABABABABABAB.
  for (int i = 0; i < 256; ++i)
    for (int byte = 0; byte < 8; ++byte)
      ASSERT_EQ((ReplicatedColorTable[i] >> (8 * byte)) & 0xFF, static_cast<std::uint64_t>(i))
          << "entry " << i << ", byte " << byte;
}

}  // namespace
