// SPDX-License-Identifier: MIT
#include <skelvane/indexed_bitmap.h>
#include "allocation_limit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <vector>

using namespace skelvane;

namespace {

struct Resize {
  const char* name;
  void (*call)(IndexedBitmap& bitmap, std::int32_t size);
};

void PrintTo(const Resize& r, std::ostream* os) { *os << r.name; }

class ResizeWithoutMemoryTest : public testing::TestWithParam<Resize> {};

// A size whose block cannot be had throws std::bad_alloc and leaves the bitmap
// as it was: its size still that of its block, which DrawBitmap and the
// RowTables built on it read.
TEST_P(ResizeWithoutMemoryTest, ThrowsBadAllocAndLeavesTheBitmapAsItWas) {
  IndexedBitmap bitmap;
  bitmap.SetSize(16, 6);
  std::uint8_t* const block = bitmap.ScanLine(5);  // the bottom row comes first
  for (int i = 0; i < 16 * 6; ++i) block[i] = static_cast<std::uint8_t>(i + 1);
  const std::vector<std::uint8_t> before(block, block + 16 * 6);
  {
    const AllocationLimit limit(1 << 20);
    EXPECT_THROW(GetParam().call(bitmap, 1 << 20), std::bad_alloc);  // a block of 6 MiB or more
  }
  EXPECT_EQ(bitmap.Width(), 16);
  EXPECT_EQ(bitmap.Height(), 6);
  ASSERT_EQ(bitmap.Pixels(), block);
  EXPECT_EQ(std::vector<std::uint8_t>(block, block + 16 * 6), before);
}

INSTANTIATE_TEST_SUITE_P(
    IndexedBitmap, ResizeWithoutMemoryTest,
    testing::Values(Resize{"SetWidth", [](IndexedBitmap& bitmap, std::int32_t size) { bitmap.SetWidth(size); }},
                    Resize{"SetHeight", [](IndexedBitmap& bitmap, std::int32_t size) { bitmap.SetHeight(size); }},
                    Resize{"SetSize", [](IndexedBitmap& bitmap, std::int32_t size) { bitmap.SetSize(size, size); }}),
    testing::PrintToStringParamName());

}  // namespace
