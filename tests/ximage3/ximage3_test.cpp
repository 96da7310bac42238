#include "draw_bitmap.h"
#include "ximage3.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct SizeCase {
  int width, height;
  int expectedWidth, expectedHeight;
};

class ResizeBmpTest : public testing::TestWithParam<SizeCase> {};

TEST_P(ResizeBmpTest, RoundsAndBuildsABottomUpRowTable) {
  const SizeCase& c = GetParam();
  TXImage3 image(nullptr);
  image.ResizeBmp(1, c.width, c.height);
  const IndexedBitmap& bitmap = *image.Bitmaps[1];
  ASSERT_EQ(bitmap.Width(), c.expectedWidth);
  ASSERT_EQ(bitmap.Height(), c.expectedHeight);
  const auto& table = image.RowTables[1];
  ASSERT_EQ(table.size(), static_cast<std::size_t>(c.expectedHeight));
  for (int y = 0; y < c.expectedHeight; ++y)
    ASSERT_EQ(table[y], bitmap.Pixels() + static_cast<std::ptrdiff_t>(y) * c.expectedWidth) << "row " << y;
}

INSTANTIATE_TEST_SUITE_P(Sizes, ResizeBmpTest,
                         testing::Values(SizeCase{400, 400, 400, 400}, SizeCase{48, 256, 48, 256},
                                         SizeCase{45, 255, 48, 256}, SizeCase{1, 1, 8, 2}, SizeCase{0, 0, 0, 0}));

TEST(TXImage3, StartsWithThreeEmptyLayersAZeroPaletteBufferAndNoFileName) {
  TXImage3 image(nullptr);
  EXPECT_EQ(image.LayerCount, 3);
  EXPECT_EQ(image.Bitmaps.size(), 3u);
  EXPECT_EQ(image.LogPalettes.size(), 3u);
  EXPECT_EQ(image.RowTables.size(), 3u);
  EXPECT_TRUE(std::all_of(image.PaletteBuffer.begin(), image.PaletteBuffer.end(), [](auto b) { return b == 0; }));
  EXPECT_TRUE(image.PaletteFileName.isEmpty());
  for (const auto& palette : image.LogPalettes) {
    EXPECT_EQ(palette->Version, 0x300);
    EXPECT_EQ(palette->EntryCount, 256);
  }
  for (const auto& bitmap : image.Bitmaps) EXPECT_EQ(bitmap->Width() * bitmap->Height(), 0);
}

TEST(TXImage3, LayerCountZeroHasEmptyArrays) {
  auto image = std::make_unique<TXImage3>(nullptr, 0);
  EXPECT_TRUE(image->Bitmaps.empty());
  EXPECT_TRUE(image->LogPalettes.empty());
  EXPECT_TRUE(image->RowTables.empty());
  image.reset();
}

TEST(TXImage3, SecondResizeReplacesTheRowTable) {
  TXImage3 image(nullptr, 1);
  image.ResizeBmp(0, 400, 400);
  image.ResizeBmp(0, 16, 6);
  ASSERT_EQ(image.RowTables[0].size(), 6u);
  EXPECT_EQ(image.Rows(0)[1] - image.Rows(0)[0], 16);
  EXPECT_EQ(image.Rows(0)[5], image.Bitmaps[0]->Pixels() + 5 * 16);
}

TEST(DrawBitmap, ShowsRowZeroAtTheBottomInThePaletteColours) {
  TXImage3 image(nullptr, 1);
  LogicalPalette& logical = *image.LogPalettes[0];
  logical.Entries[1] = {0x10, 0x20, 0x30, 0};
  logical.Entries[2] = {0xFF, 0x00, 0x80, 0};
  image.Bitmaps[0]->AttachPalette(CreatePalette(logical));
  image.ResizeBmp(0, 8, 4);
  PutPixel(image.Rows(0), 0, 0, 1);  // bottom-left
  PutPixel(image.Rows(0), 7, 3, 2);  // top-right

  QImage canvas(20, 10, QImage::Format_RGB32);
  canvas.fill(0xFF777777);
  DrawBitmap(canvas, 5, 3, *image.Bitmaps[0]);
  EXPECT_EQ(canvas.pixel(5, 6), 0xFF102030u);
  EXPECT_EQ(canvas.pixel(12, 3), 0xFFFF0080u);
  EXPECT_EQ(canvas.pixel(6, 4), 0xFF000000u);   // index 0, black
  EXPECT_EQ(canvas.pixel(4, 3), 0xFF777777u);   // left of the bitmap
  EXPECT_EQ(canvas.pixel(5, 7), 0xFF777777u);   // below it
}

TEST(DrawBitmap, ClipsAtTheCanvasEdges) {
  TXImage3 image(nullptr, 1);
  image.ResizeBmp(0, 8, 4);
  QImage canvas(4, 2, QImage::Format_RGB32);
  canvas.fill(0xFF777777);
  DrawBitmap(canvas, 2, 1, *image.Bitmaps[0]);
  EXPECT_EQ(canvas.pixel(1, 1), 0xFF777777u);
  EXPECT_EQ(canvas.pixel(2, 1), 0xFF000000u);
  EXPECT_EQ(canvas.pixel(3, 1), 0xFF000000u);
  EXPECT_EQ(canvas.pixel(2, 0), 0xFF777777u);
}

}  // namespace
