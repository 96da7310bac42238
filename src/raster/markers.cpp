// SPDX-License-Identifier: MIT
#include "raster.h"

#include <cstring>

namespace skelvane {

namespace {

constexpr std::uint64_t OneInEveryByte = 0x0101010101010101u;

constexpr std::array<std::uint64_t, 256> BuildReplicatedColorTable() {
  std::array<std::uint64_t, 256> table{};
  for (std::uint64_t i = 0; i < table.size(); ++i) table[i] = i * OneInEveryByte;
  return table;
}

}  // namespace

constexpr std::array<std::uint64_t, 256> ReplicatedColorTable = BuildReplicatedColorTable();

// Every byte of an entry is its index, so any low part of it is a row word whatever the byte order.
static_assert(ReplicatedColorTable[0xA3] == 0xA3A3A3A3A3A3A3A3u);
// The top entry shows that no byte carries into its neighbour.
static_assert(ReplicatedColorTable[255] == ~std::uint64_t{0});

namespace {

template <typename Word>
void StoreWord(std::uint8_t* p, std::uint64_t colours) {
  const auto word = static_cast<Word>(colours);
  std::memcpy(p, &word, sizeof word);
}

// N pixels from p rightward, widest stores first; unrolled at compile time.
template <int N>
void StoreRun(std::uint8_t* p, std::uint64_t colours) {
  if constexpr (N >= 4) {
    StoreWord<std::uint32_t>(p, colours);
    StoreRun<N - 4>(p + 4, colours);
  } else if constexpr (N >= 2) {
    StoreWord<std::uint16_t>(p, colours);
    StoreRun<N - 2>(p + 2, colours);
  } else if constexpr (N == 1) {
    *p = static_cast<std::uint8_t>(colours);
  }
}

// A marker's bounding box from its lower-left pixel (left, bottom), in one
// colour; dx and dy count from that corner, dy upward.
class Stamp {
 public:
  Stamp(RowTable rows, std::int32_t left, std::int32_t bottom, std::int32_t colour)
      : corner_(rows[bottom] + left),
        stride_(rows[1] - rows[0]),
        colours_(ReplicatedColorTable[static_cast<std::uint8_t>(colour)]) {}

  // N pixels of row dy from column dx rightward.
  template <int N>
  void Run(int dx, int dy) const {
    StoreRun<N>(corner_ + dy * stride_ + dx, colours_);
  }

  // One pixel at column left and one at column right of row dy.
  void Ends(int dy, int left, int right) const {
    Run<1>(left, dy);
    Run<1>(right, dy);
  }

 private:
  std::uint8_t* corner_;
  std::ptrdiff_t stride_;
  std::uint64_t colours_;
};

}  // namespace

void DrawRing3(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour) {
  const Stamp s(rows, x - 2, y - 2, colour);
  s.Run<1>(1, 0);
  s.Ends(1, 0, 2);
  s.Run<1>(1, 2);
}

void DrawRing4(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour) {
  const Stamp s(rows, x - 1, y - 1, colour);
  s.Run<2>(1, 0);
  s.Ends(1, 0, 3);
  s.Ends(2, 0, 3);
  s.Run<2>(1, 3);
}

void DrawRing5(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour) {
  const Stamp s(rows, x - 2, y - 2, colour);
  s.Run<3>(1, 0);
  s.Ends(1, 0, 4);
  s.Ends(2, 0, 4);
  s.Ends(3, 0, 4);
  s.Run<3>(1, 4);
}

void DrawRing7(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour) {
  const Stamp s(rows, x - 3, y - 3, colour);
  s.Run<3>(2, 0);
  s.Ends(1, 1, 5);
  s.Ends(2, 0, 6);
  s.Ends(3, 0, 6);
  s.Ends(4, 0, 6);
  s.Ends(5, 1, 5);
  s.Run<3>(2, 6);
}

void DrawRing9(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour) {
  const Stamp s(rows, x - 4, y - 4, colour);
  s.Run<5>(2, 0);
  s.Ends(1, 1, 7);
  s.Ends(2, 0, 8);
  s.Ends(3, 0, 8);
  s.Ends(4, 0, 8);
  s.Ends(5, 0, 8);
  s.Ends(6, 0, 8);
  s.Ends(7, 1, 7);
  s.Run<5>(2, 8);
}

// Each filled ring is its ring plus the marker whose pixels are exactly its hole.

void DrawFilledRing3(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour, std::int32_t inside) {
  DrawRing3(rows, x, y, colour);
  PutPixel(rows, x - 1, y - 1, inside);
}

void DrawFilledRing4(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour, std::int32_t inside) {
  DrawRing4(rows, x, y, colour);
  DrawBlock2(rows, x, y, inside);
}

void DrawFilledRing5(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour, std::int32_t inside) {
  DrawRing5(rows, x, y, colour);
  DrawDot3(rows, x, y, inside);
}

void DrawFilledRing7(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour, std::int32_t inside) {
  DrawRing7(rows, x, y, colour);
  DrawRoundBlock5(rows, x - 2, y - 2, inside);
}

void DrawPlus(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour) {
  const Stamp s(rows, x - 1, y - 1, colour);
  s.Run<1>(1, 0);
  s.Run<3>(0, 1);
  s.Run<1>(1, 2);
}

void DrawDot3(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour) {
  const Stamp s(rows, x - 1, y - 1, colour);
  s.Run<3>(0, 0);
  s.Run<3>(0, 1);
  s.Run<3>(0, 2);
}

void DrawBlock2(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour) {
  const Stamp s(rows, x, y, colour);
  s.Run<2>(0, 0);
  s.Run<2>(0, 1);
}

void DrawBlock4(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour) {
  const Stamp s(rows, x, y, colour);
  s.Run<4>(0, 0);
  s.Run<4>(0, 1);
  s.Run<4>(0, 2);
  s.Run<4>(0, 3);
}

void DrawRoundBlock4(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour) {
  const Stamp s(rows, x, y, colour);
  s.Run<2>(1, 0);
  s.Run<4>(0, 1);
  s.Run<4>(0, 2);
  s.Run<2>(1, 3);
}

void DrawRoundBlock5(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour) {
  const Stamp s(rows, x, y, colour);
  s.Run<3>(1, 0);
  s.Run<5>(0, 1);
  s.Run<5>(0, 2);
  s.Run<5>(0, 3);
  s.Run<3>(1, 4);
}

void DrawBlock6(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour) {
  const Stamp s(rows, x, y, colour);
  s.Run<6>(0, 0);
  s.Run<6>(0, 1);
  s.Run<6>(0, 2);
  s.Run<6>(0, 3);
  s.Run<6>(0, 4);
  s.Run<6>(0, 5);
}

void DrawRoundBlock6(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour) {
  const Stamp s(rows, x, y, colour);
  s.Run<2>(2, 0);
  s.Run<4>(1, 1);
  s.Run<6>(0, 2);
  s.Run<6>(0, 3);
  s.Run<4>(1, 4);
  s.Run<2>(2, 5);
}

}  // namespace skelvane
