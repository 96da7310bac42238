// SPDX-License-Identifier: MIT
// Whole-layer remaps and fades against their byte rules, and the decay tables
// entry by entry against the same rules.
#include "differential.h"
#include "references.h"

using namespace skelvane;

namespace {

// Applies a rule to the first `bytes` bytes of the block.
template <typename Rule>
void ApplyToBytes(TestLayer& layer, std::int64_t bytes, Rule rule) {
  for (std::int64_t i = 0; i < bytes; ++i) {
    // The rule is applied to a run of bytes, not to a rectangle, so the offset is turned into a
    // pixel anew for each byte and the run may end in mid-row.
    const auto [x, y] = PixelAtOffset(layer, i);
    // Rewriting in place is sound because the rule sees only this byte's old value; the cast keeps
    // the low eight bits of its result.
    layer.set(x, y, static_cast<std::uint8_t>(rule(layer.at(x, y))));
  }
}

// The row-count forms: whole 32-bit words of stride x rows bytes, the stride being the width here.
template <typename Rule>
Outcome ApplyToRows(TestLayer& layer, std::int32_t rowCount, Rule rule) {
  // Dividing and multiplying by 4 rounds down to whole words: width 7 and 3 rows make 21 bytes, of
  // which 20 are changed and the last must stay.
  ApplyToBytes(layer, std::int64_t{layer.width()} * rowCount / 4 * 4, rule);
  return {};
}

// A width and height whose product, at least 1, fits the block: whole rows and ragged ends alike.
Call ByteCountCall(Random& random, int width, int height) {
  if (random.OneIn(4)) return {{width, height}};
  // The width may exceed the layer's, since only the product is bounded: on a 10x6 layer, 25
  // leaves a height of at most 60 / 25 = 2, so 50 bytes.
  const std::int32_t w = random.Between(1, width * height);
  return {{w, random.Between(1, width * height / w)}};
}

Call RowCountCall(Random& random, int, int height) { return {{random.Between(1, height)}}; }

// In each entry the first function draws the arguments, the second calls the routine and the third
// applies the rule, so all three must agree on the order of args.
const DifferentialCase RemapCases[] = {
    {"RemapLayer",
     [](Random& r, int w, int h) {
       Call call = RowCountCall(r, w, h);
       // Zero is given its own branch because 32 random bits would hardly ever produce it.
       call.args.push_back(r.OneIn(2) ? 0 : static_cast<std::int32_t>(r.Bits()));
       return call;
     },
     [](TestLayer& l, const TestLayer&, const Call& c) {
       RemapLayer(l.rows(), c.args[0], c.args[1]);
       return Outcome{};
     },
     [](TestLayer& l, const TestLayer&, const Call& c) {
       // Any nonzero second argument selects DecayToBase, not just 1.
       return c.args[1] == 0 ? ApplyToRows(l, c.args[0], DecayToBlack) : ApplyToRows(l, c.args[0], DecayToBase);
     },
     1, 1, true},
    {"RemapLayer16", RowCountCall,
     [](TestLayer& l, const TestLayer&, const Call& c) {
       RemapLayer16(l.rows(), c.args[0]);
       return Outcome{};
     },
     [](TestLayer& l, const TestLayer&, const Call& c) { return ApplyToRows(l, c.args[0], DecayToBlack16); }, 1, 1,
     true},
    {"FadeLayerKeepBase", RowCountCall,
     [](TestLayer& l, const TestLayer&, const Call& c) {
       FadeLayerKeepBase(l.rows(), c.args[0]);
       return Outcome{};
     },
     [](TestLayer& l, const TestLayer&, const Call& c) { return ApplyToRows(l, c.args[0], FadeKeepingBase); }, 1, 1,
     true},
    {"FadeLayer32", ByteCountCall,
     [](TestLayer& l, const TestLayer&, const Call& c) {
       FadeLayer32(l.rows(), c.args[0], c.args[1]);
       return Outcome{};
     },
     [](TestLayer& l, const TestLayer&, const Call& c) {
       ApplyToBytes(l, std::int64_t{c.args[0]} * c.args[1], Fade32);
       return Outcome{};
     },
     1, 1, true},
    {"FadeLayer64", ByteCountCall,
     [](TestLayer& l, const TestLayer&, const Call& c) {
       FadeLayer64(l.rows(), c.args[0], c.args[1]);
       return Outcome{};
     },
     [](TestLayer& l, const TestLayer&, const Call& c) {
       ApplyToBytes(l, std::int64_t{c.args[0]} * c.args[1], Fade64);
       return Outcome{};
     },
     1, 1, true},
    {"SubtractLayerSat",
     [](Random& r, int w, int h) {
       Call call = ByteCountCall(r, w, h);
       call.args.push_back(r.Value());
       return call;
     },
     [](TestLayer& l, const TestLayer&, const Call& c) {
       SubtractLayerSat(l.rows(), c.args[0], c.args[1], c.args[2]);
       return Outcome{};
     },
     [](TestLayer& l, const TestLayer&, const Call& c) {
       const int a = Low(c.args[2]);
       // The comparison makes the result stop at 0: with a = 5, 9 becomes 4 and 3 becomes 0, where
       // a bare 3 - 5 would be stored as 254.
       ApplyToBytes(l, std::int64_t{c.args[0]} * c.args[1], [a](int v) { return v >= a ? v - a : 0; });
       return Outcome{};
     },
     1, 1, true},
};

INSTANTIATE_TEST_SUITE_P(Remap, DifferentialTest, testing::ValuesIn(RemapCases), testing::PrintToStringParamName());

TEST(DecayTables, FollowTheirRulesEntryByEntry) {
  // An int counter can reach 256 and end the loop, which a byte could not.
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(DecayToBlackTable[i], DecayToBlack(i)) << "DecayToBlackTable[" << i << "]";
    EXPECT_EQ(DecayToBaseTable[i], DecayToBase(i)) << "DecayToBaseTable[" << i << "]";
    EXPECT_EQ(DecayToBlack16Table[i], DecayToBlack16(i)) << "DecayToBlack16Table[" << i << "]";
  }
}

}  // namespace
