// SPDX-License-Identifier: MIT
#include <skelvane/draw_bitmap.h>
#include "allocation_limit.h"
#include "expected_path.h"
#include "fenced.h"
#include "same_image.h"
#include <skelvane/ximage3.h>

#include <QCoreApplication>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

using namespace skelvane;

namespace {

struct SizeCase {
  int width, height;
  int expectedWidth, expectedHeight;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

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
                                         SizeCase{45, 255, 48, 256}, SizeCase{1, 1, 8, 2}, SizeCase{0, 0, 0, 0}),
                         testing::PrintToStringParamName());

constexpr std::int32_t Largest = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Smallest = std::numeric_limits<std::int32_t>::min();

// Runs `call` and returns what() of the exception of type E it throws; fails when it throws none.
template <class E, class Call>
std::string ErrorOf(Call call) {
  try {
    call();
  } catch (const E& error) {
    return error.what();
  }
  ADD_FAILURE() << "nothing thrown";
  return {};
}

// Each public method that takes a layer index.
struct LayerMethod {
  const char* name;
  void (*call)(TXImage3& image, std::int32_t layer);
};

void PrintTo(const LayerMethod& m, std::ostream* os) { *os << m.name; }

class LayerIndexTest : public testing::TestWithParam<LayerMethod> {};

TEST_P(LayerIndexTest, OutsideTheLayersThrowsOutOfRangeNamingMethodAndLayer) {
  TXImage3 image(nullptr, 2);
  image.resize(20, 10);
  image.ResizeBmp(1, 16, 6);
  const std::uint8_t* const pixels = image.Bitmaps[1]->Pixels();
  for (const std::int32_t layer : {-1, 2, Smallest, Largest}) {
    EXPECT_EQ(ErrorOf<std::out_of_range>([&] { GetParam().call(image, layer); }),
              std::string("TXImage3::") + GetParam().name + ": layer " + std::to_string(layer) +
                  " is out of range for 2 layers");
  }
  EXPECT_EQ(image.Bitmaps[1]->Pixels(), pixels);
  EXPECT_EQ(image.Bitmaps[1]->Width(), 16);
}

INSTANTIATE_TEST_SUITE_P(
    Methods, LayerIndexTest,
    testing::Values(LayerMethod{"Rows", [](TXImage3& image, std::int32_t layer) { image.Rows(layer); }},
                    LayerMethod{"View", [](TXImage3& image, std::int32_t layer) { image.View(layer); }},
                    LayerMethod{"ResizeBmp", [](TXImage3& image, std::int32_t layer) { image.ResizeBmp(layer, 8, 2); }},
                    LayerMethod{"AssignPalette", [](TXImage3& image, std::int32_t layer) { image.AssignPalette(layer); }},
                    LayerMethod{"ShowLayer",
                                [](TXImage3& image, std::int32_t layer) { image.ShowLayer(layer, {0, 0, 7, 1}); }},
                    LayerMethod{"InvalidateLayer",
                                [](TXImage3& image, std::int32_t layer) { image.InvalidateLayer(layer); }}),
    testing::PrintToStringParamName());

struct BadSize {
  const char* name;
  std::int32_t width, height;
  std::string error;
};

void PrintTo(const BadSize& c, std::ostream* os) { *os << c.name; }

class BadSizeTest : public testing::TestWithParam<BadSize> {};

// Negative sizes, and sizes whose rounding up would overflow, leave the layer as it was.
TEST_P(BadSizeTest, ThrowsInvalidArgumentNamingTheSizeAndKeepsTheLayer) {
  TXImage3 image(nullptr, 1);
  image.ResizeBmp(0, 16, 6);
  const RowTable rows = image.Rows(0);
  EXPECT_EQ(ErrorOf<std::invalid_argument>([&] { image.ResizeBmp(0, GetParam().width, GetParam().height); }),
            "TXImage3::ResizeBmp: " + GetParam().error);
  EXPECT_EQ(image.Rows(0), rows);
  EXPECT_EQ(image.Bitmaps[0]->Width(), 16);
  EXPECT_EQ(image.Bitmaps[0]->Height(), 6);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, BadSizeTest,
    testing::Values(BadSize{"NegativeWidth", -8, 10, "width -8 is negative"},
                    BadSize{"NegativeHeight", 0, -8, "height -8 is negative"},
                    BadSize{"WidthPastTheLargestMultipleOf8", Largest - 6, 2, "width 2147483641 is too large to round up"},
                    BadSize{"LargestWidth", Largest, 2, "width 2147483647 is too large to round up"},
                    BadSize{"LargestHeight", 8, Largest, "height 2147483647 is too large to round up"}),
    testing::PrintToStringParamName());

// The largest width that rounds up within int32: with no rows it needs no memory.
TEST(ResizeBmp, TakesTheLargestRoundableWidth) {
  TXImage3 image(nullptr, 1);
  image.ResizeBmp(0, Largest - 7, 0);
  EXPECT_EQ(image.Bitmaps[0]->Width(), Largest - 7);
}

// The most the process has held in memory so far, in KiB.
long PeakResidentKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Pixels that cannot be had fail before the new RowTable is written: a table
// of 2^28 rows (2 GiB) could be had, but is never touched, and the layer, its
// RowTable and its pixels stay as they were.
TEST(ResizeBmp, PixelsThatCannotBeHadThrowBadAllocBeforeTheRowTableIsWritten) {
  TXImage3 image(nullptr, 1);
  image.ResizeBmp(0, 16, 6);
  PutPixel(image.Rows(0), 3, 4, 9);
  const RowTable rows = image.Rows(0);
  const std::vector<std::uint8_t*> table = image.RowTables[0];
  const std::uint8_t* const pixels = image.Bitmaps[0]->Pixels();
  const long peak = PeakResidentKiB();
  {
    const AllocationLimit limit(std::size_t{1} << 36);  // 64 GiB: more than the machine has
    EXPECT_THROW(image.ResizeBmp(0, Largest - 7, 1 << 28), std::bad_alloc);
  }
  EXPECT_LT(PeakResidentKiB() - peak, 1 << 20) << "KiB touched on the way";
  EXPECT_EQ(image.Rows(0), rows);
  EXPECT_EQ(image.RowTables[0], table);
  EXPECT_EQ(image.Bitmaps[0]->Width(), 16);
  EXPECT_EQ(image.Bitmaps[0]->Height(), 6);
  EXPECT_EQ(image.Bitmaps[0]->Pixels(), pixels);
  EXPECT_EQ(GetPixel(rows, 3, 4), 9);
}

TEST(TXImage3, ANegativeLayerCountThrowsInvalidArgument) {
  EXPECT_EQ(ErrorOf<std::invalid_argument>([] { TXImage3 image(nullptr, -1); }),
            "TXImage3::TXImage3: layerCount -1 is negative");
}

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

TEST(View, IsTheSizeAskedForAtTheRoundedStride) {
  TXImage3 image(nullptr, 1);
  image.ResizeBmp(0, 21, 9);
  const Layer view = image.View(0);
  EXPECT_EQ(view.Rows(), image.Rows(0));
  EXPECT_EQ(view.Width(), 21);
  EXPECT_EQ(view.Height(), 9);
  EXPECT_EQ(view.Stride(), 24);
  EXPECT_EQ(view.Clip().left, 0);
  EXPECT_EQ(view.Clip().bottom, 0);
  EXPECT_EQ(view.Clip().right, 20);
  EXPECT_EQ(view.Clip().top, 8);
}

class ViewSizeTest : public testing::TestWithParam<SizeCase> {};

// The whole-layer forms fill exactly the pixels asked for: none of those that
// rounding added, to the right of each row and above the top one.
TEST_P(ViewSizeTest, AWholeLayerFillChangesExactlyThePixelsAskedFor) {
  const SizeCase& c = GetParam();
  TXImage3 image(nullptr, 1);
  image.ResizeBmp(0, c.width, c.height);
  FillLayer(image.View(0), 9);
  const RowTable rows = image.Rows(0);
  for (int y = 0; y < c.expectedHeight; ++y)
    for (int x = 0; x < c.expectedWidth; ++x)
      ASSERT_EQ(rows[y][x], x < c.width && y < c.height ? 9 : 0) << "(" << x << ", " << y << ")";
}

INSTANTIATE_TEST_SUITE_P(Sizes, ViewSizeTest,
                         testing::Values(SizeCase{45, 40, 48, 40}, SizeCase{45, 39, 48, 40}, SizeCase{48, 39, 48, 40},
                                         SizeCase{1, 1, 8, 2}, SizeCase{16, 6, 16, 6}),
                         testing::PrintToStringParamName());

// Lines across both side edges and a marker across the top-right corner set
// the layer's pixels they cross and nothing in the other layers; a layer not
// sized yet takes nothing.
TEST(View, ClippedPrimitivesAcrossTheEdgesChangeOnlyTheLayer) {
  TXImage3 image(nullptr, 3);
  image.ResizeBmp(0, 16, 4);
  image.ResizeBmp(1, 21, 9);
  const std::vector<std::uint8_t> otherBefore(image.Bitmaps[0]->Pixels(), image.Bitmaps[0]->Pixels() + 16 * 4);
  for (const std::int32_t layer : {1, 2}) {
    const Layer view = image.View(layer);
    DrawHLine(view, Smallest, 3, Largest, 7);
    DrawVLine(view, 2, -40, Largest, 8);
    DrawBlock6(view, 20, 7, 9);
  }
  const RowTable rows = image.Rows(1);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 24; ++x) {  // columns 21 to 23 and row 9 come from rounding: none is drawn
      const int expected = x >= 21 || y >= 9 ? 0 : x == 20 && y >= 7 ? 9 : x == 2 ? 8 : y == 3 ? 7 : 0;
      ASSERT_EQ(rows[y][x], expected) << "(" << x << ", " << y << ")";
    }
  EXPECT_TRUE(std::equal(otherBefore.begin(), otherBefore.end(), image.Bitmaps[0]->Pixels()));
  EXPECT_EQ(image.Bitmaps[2]->Width() * image.Bitmaps[2]->Height(), 0);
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

TEST(DrawBitmap, ClipsLeftOfAndAboveTheCanvas) {
  TXImage3 image(nullptr, 1);
  LogicalPalette& logical = *image.LogPalettes[0];
  for (int i = 0; i < 256; ++i) logical.Entries[i] = {static_cast<std::uint8_t>(i), 0, 0, 0};
  image.Bitmaps[0]->AttachPalette(CreatePalette(logical));
  image.ResizeBmp(0, 8, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) PutPixel(image.Rows(0), x, y, 16 * y + x + 1);

  QImage canvas(6, 4, QImage::Format_RGB32);
  canvas.fill(0xFF777777);
  DrawBitmap(canvas, -3, -1, *image.Bitmaps[0]);
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 6; ++column) {
      // Canvas (column, row) is bitmap column column + 3, row row + 1 from the top.
      const int x = column + 3, y = 4 - 1 - (row + 1);
      const QRgb expected = x < 8 && y >= 0 ? qRgb(16 * y + x + 1, 0, 0) : 0xFF777777;
      EXPECT_EQ(canvas.pixel(column, row), expected) << column << ", " << row;
    }
  }
}

}  // namespace

namespace {

// A layer whose palette gives every index a colour of its own in each channel.
class DrawBitmapChangesTest : public testing::Test {
 protected:
  static constexpr int Width = 400, Height = 6;
  static constexpr QRgb Marker = 0xFF123456;

  DrawBitmapChangesTest() : image(nullptr, 1), canvas(Width, Height, QImage::Format_RGB32) {
    LogicalPalette& logical = *image.LogPalettes[0];
    for (int i = 0; i < 256; ++i)
      logical.Entries[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                            static_cast<std::uint8_t>(i * 37), 0};
    image.Bitmaps[0]->AttachPalette(CreatePalette(logical));
    image.ResizeBmp(0, Width, Height);
  }

  // What DrawBitmap makes of the whole layer.
  QImage FullConversion() const {
    QImage full(Width, Height, QImage::Format_RGB32);
    DrawBitmap(full, 0, 0, *image.Bitmaps[0]);
    return full;
  }

  RowTable rows() const { return image.Rows(0); }

  TXImage3 image;
  QImage canvas;
  std::vector<std::uint8_t> shown;
};

// A run on a processor model without VBMI, or with it turned off, must not
// take the permute path unnoticed; every other path takes the generic runs.
TEST(DrawBitmapChangesPath, IsThePermutesWhereTheProcessorHasThemAndTheyAreOn) {
  const std::string detected = DetectedPath() == "avx512vbmi" ? "avx512vbmi" : "generic";
  EXPECT_EQ(DrawBitmapChangesPath(), ExpectedPath("SKELVANE_EXPECT_DRAW_PATH", detected));
}

TEST_F(DrawBitmapChangesTest, DrawsEverythingWhenNothingIsShownYet) {
  PutPixel(rows(), 399, 5, 7);
  canvas.fill(Marker);
  EXPECT_EQ(DrawBitmapChanges(canvas, *image.Bitmaps[0], shown, QRect(0, 0, 1, 1)), canvas.rect());
  EXPECT_PRED_FORMAT2(SameImage, canvas, FullConversion());
  EXPECT_EQ(shown.size(), static_cast<std::size_t>(Width * Height));
}

// The first showing goes through the runs too: one cut by the canvas's edge
// (100 is no multiple of 8 or 64) draws no pixel past it.
TEST_F(DrawBitmapChangesTest, DrawsAsMuchAsACanvasSmallerThanTheLayerHolds) {
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) PutPixel(rows(), x, y, x + y);
  QImage small(100, 4, QImage::Format_RGB32);
  small.fill(Marker);
  EXPECT_EQ(DrawBitmapChanges(small, *image.Bitmaps[0], shown, small.rect()), small.rect());
  EXPECT_PRED_FORMAT2(SameImage, small, FullConversion().copy(small.rect()));
}

// The runs cut by the canvas's right edge, on a canvas between inaccessible
// pages (its last pixel ends at one, or its first starts at one), for every
// width up to two runs of 64 and more: the first showing, then a change at
// the edge.
TEST_F(DrawBitmapChangesTest, TouchesNoPictureByteOutsideAFencedCanvas) {
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) PutPixel(rows(), x, y, 7 * x + y);
  for (int width = 1; width <= 136; ++width)
    for (const FencedBlock::Touching edge : {FencedBlock::Touching::End, FencedBlock::Touching::Start}) {
      FencedBlock bytes(static_cast<std::size_t>(width) * Height * 4, edge);
      QImage fenced(bytes.data(), width, Height, qsizetype{width} * 4, QImage::Format_RGB32);
      fenced.fill(Marker);
      std::vector<std::uint8_t> shownHere;
      DrawBitmapChanges(fenced, *image.Bitmaps[0], shownHere, fenced.rect());
      for (int y = 0; y < Height; ++y) PutPixel(rows(), width - 1, y, GetPixel(rows(), width - 1, y) + 1);
      DrawBitmapChanges(fenced, *image.Bitmaps[0], shownHere, fenced.rect());
      ASSERT_PRED_FORMAT2(SameImage, fenced, FullConversion().copy(fenced.rect())) << "width " << width;
    }
}

// Every index at every position of a run, in the vector form where there is one.
TEST_F(DrawBitmapChangesTest, ConvertsEveryIndexAtEveryPositionLikeDrawBitmap) {
  DrawBitmapChanges(canvas, *image.Bitmaps[0], shown, canvas.rect());
  for (int start = 0; start < 256; start += Height) {
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < Width; ++x) PutPixel(rows(), x, y, start + y + x);
    SCOPED_TRACE(start);
    EXPECT_EQ(DrawBitmapChanges(canvas, *image.Bitmaps[0], shown, canvas.rect()), canvas.rect());
    ASSERT_PRED_FORMAT2(SameImage, canvas, FullConversion());
  }
}

TEST_F(DrawBitmapChangesTest, RedrawsOnlyChangesInsideTheAreaAndReportsTheirBounds) {
  DrawBitmapChanges(canvas, *image.Bitmaps[0], shown, canvas.rect());
  canvas.fill(Marker);  // what the call draws shows through the marker
  PutPixel(rows(), 70, 4, 9);   // canvas (70, 1)
  PutPixel(rows(), 200, 0, 9);  // canvas (200, 5)
  PutPixel(rows(), 390, 2, 9);  // canvas (390, 3): outside the area
  const QRect drawn = DrawBitmapChanges(canvas, *image.Bitmaps[0], shown, QRect(0, 0, 300, Height));

  ASSERT_FALSE(drawn.isEmpty());
  EXPECT_TRUE(drawn.contains(70, 1) && drawn.contains(200, 5));
  EXPECT_EQ(canvas.pixel(70, 1), FullConversion().pixel(70, 1));
  EXPECT_EQ(canvas.pixel(200, 5), FullConversion().pixel(200, 5));
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) {
      if (!drawn.contains(x, y)) {
        ASSERT_EQ(canvas.pixel(x, y), Marker) << x << ", " << y;
      }
    }
  }
  EXPECT_EQ(canvas.pixel(0, 3), Marker);  // no run there changed
  EXPECT_EQ(canvas.pixel(390, 3), Marker);

  // The change outside the area waits for a call that covers it; nothing else is left.
  EXPECT_TRUE(DrawBitmapChanges(canvas, *image.Bitmaps[0], shown, canvas.rect()).contains(390, 3));
  EXPECT_TRUE(DrawBitmapChanges(canvas, *image.Bitmaps[0], shown, canvas.rect()).isEmpty());
}

TEST_F(DrawBitmapChangesTest, AnInvertedAreaDrawsNothing) {
  DrawBitmapChanges(canvas, *image.Bitmaps[0], shown, canvas.rect());
  canvas.fill(Marker);
  FillLayer(rows(), Width, Height, 9);
  EXPECT_TRUE(DrawBitmapChanges(canvas, *image.Bitmaps[0], shown, QRect(QPoint(300, 5), QPoint(0, 0))).isEmpty());
  QImage untouched(Width, Height, QImage::Format_RGB32);
  untouched.fill(Marker);
  EXPECT_PRED_FORMAT2(SameImage, canvas, untouched);
}

}  // namespace

namespace {

// A control of two layers, 16 x 6 and 8 x 4, each index a colour of its own.
class ShowLayerTest : public testing::Test {
 protected:
  ShowLayerTest() : image(nullptr, 2) {
    for (int j = 0; j < 256; ++j) image.PaletteBuffer[4 * j] = static_cast<std::uint8_t>(j);
    image.resize(20, 10);
    for (int layer = 0; layer < 2; ++layer) image.AssignPalette(layer);
    image.ResizeBmp(0, 16, 6);
    image.ResizeBmp(1, 8, 4);
  }

  // White, with the layer at the top-left corner, bottom row at the bottom.
  QImage Showing(int layer) const {
    QImage expected(image.size(), QImage::Format_RGB32);
    expected.fill(Qt::white);
    DrawBitmap(expected, 0, 0, *image.Bitmaps[layer]);
    return expected;
  }

  TXImage3 image;
};

TEST_F(ShowLayerTest, ConvertsTheAreaGivenInLayerCoordinates) {
  image.ShowLayer(0, {0, 0, 15, 5});
  ASSERT_PRED_FORMAT2(SameImage, image.Picture(), Showing(0));
  struct Change {
    int x, y;
  };
  // The corners: a flip off by one row or column misses one of them.
  for (const Change c : {Change{0, 0}, Change{15, 0}, Change{0, 5}, Change{15, 5}, Change{7, 2}}) {
    SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
    PutPixel(image.Rows(0), c.x, c.y, 200 + c.x + c.y);
    image.ShowLayer(0, {c.x, c.y, c.x, c.y});
    EXPECT_PRED_FORMAT2(SameImage, image.Picture(), Showing(0));
  }
}

TEST_F(ShowLayerTest, LeavesChangesOutsideTheAreaForLater) {
  image.resize(130, 10);
  image.ResizeBmp(0, 128, 6);
  image.ShowLayer(0, {0, 0, 127, 5});
  const QImage before = image.Picture();
  PutPixel(image.Rows(0), 3, 1, 9);
  image.ShowLayer(0, {64, 0, 127, 5});  // runs of 8 or 64 pixels: none reaches back to x = 3
  EXPECT_PRED_FORMAT2(SameImage, image.Picture(), before);
  image.ShowLayer(0, {3, 1, 3, 1});
  EXPECT_PRED_FORMAT2(SameImage, image.Picture(), Showing(0));
}

TEST_F(ShowLayerTest, AnAreaReachingFarPastTheLayerConvertsAllOfIt) {
  image.ShowLayer(0, {0, 0, 15, 5});
  PutPixel(image.Rows(0), 15, 0, 9);
  PutPixel(image.Rows(0), 0, 5, 9);
  image.ShowLayer(0, {Largest, Largest, Smallest, Smallest});  // inverted: nothing, and no overflow on the way
  image.ShowLayer(0, {Smallest, Smallest, Largest, Largest});
  EXPECT_PRED_FORMAT2(SameImage, image.Picture(), Showing(0));
}

// A change of more picture bytes than the caches hold is written past them, in
// whole lines: runs cut by the area at both ends, runs that did not change and
// the columns the area leaves out must come out as for any other change.
TEST_F(ShowLayerTest, AChangeLargerThanTheCachesIsShownExactly) {
  constexpr int Width = 2048, Height = 1536;  // a picture of 12 MiB
  image.resize(Width, Height);
  image.ResizeBmp(0, Width, Height);
  image.ShowLayer(0, {0, 0, Width - 1, Height - 1});
  ASSERT_EQ(reinterpret_cast<std::uintptr_t>(image.Picture().constBits()) % 64, 0u) << "rows start on cache lines";
  const QImage before = image.Picture().copy();  // not shared: showing would copy the picture, off the lines
  const RowTable rows = image.Rows(0);
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x)
      if (y >= 64 || x < 64 || x >= 128) rows[y][x] = static_cast<std::uint8_t>(x * 7 + y * 3 + 1);

  const int left = 3, right = Width - 9;
  image.ShowLayer(0, {left, 0, right, Height - 1});
  QImage expected = Showing(0);
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x)
      if (x < left || x > right) expected.setPixel(x, y, before.pixel(x, y));
  EXPECT_PRED_FORMAT2(SameImage, image.Picture(), expected);

  image.ShowLayer(0, {0, 0, Width - 1, Height - 1});
  EXPECT_PRED_FORMAT2(SameImage, image.Picture(), Showing(0));
}

// Each of these invalidates what the picture shows of layer 0, whose pixel
// (10, 4) holds 77; `apply` returns the layer to show next.
struct Invalidation {
  const char* name;
  std::int32_t (*apply)(TXImage3& image);
};

void PrintTo(const Invalidation& c, std::ostream* os) { *os << c.name; }

class InvalidationTest : public ShowLayerTest, public testing::WithParamInterface<Invalidation> {};

// The next showing, even of one pixel, converts the whole layer.
TEST_P(InvalidationTest, TheNextShowingOfOnePixelShowsTheWholeLayer) {
  PutPixel(image.Rows(0), 10, 4, 77);
  image.ShowLayer(0, {0, 0, 15, 5});
  const std::int32_t layer = GetParam().apply(image);
  image.ShowLayer(layer, {0, 0, 0, 0});
  EXPECT_PRED_FORMAT2(SameImage, image.Picture(), Showing(layer));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, InvalidationTest,
    testing::Values(Invalidation{"AssignPalette",
                                 [](TXImage3& image) {
                                   image.PaletteBuffer[4 * 77 + 1] = 0x40;
                                   image.AssignPalette(0);
                                   return 0;
                                 }},
                    Invalidation{"ResizeBmp",
                                 [](TXImage3& image) {
                                   image.ResizeBmp(0, 8, 2);
                                   return 0;
                                 }},
                    // A palette object attached behind the control's back, which it is told of.
                    Invalidation{"InvalidateLayer",
                                 [](TXImage3& image) {
                                   LogicalPalette& logical = *image.LogPalettes[0];
                                   logical.Entries[77] = {0x12, 0x34, 0x56, 0};
                                   image.Bitmaps[0]->AttachPalette(CreatePalette(logical));
                                   image.InvalidateLayer(0);
                                   return 0;
                                 }},
                    // Of the same size, so a record of layer 0's pixels kept by mistake would be read.
                    Invalidation{"AnotherLayer",
                                 [](TXImage3& image) {
                                   image.ResizeBmp(1, 16, 6);
                                   PutPixel(image.Rows(1), 7, 3, 5);
                                   return 1;
                                 }}),
    testing::PrintToStringParamName());

// What the screen shows: the window's backing store once the repaints asked
// for are done, not a fresh paint of the whole control as grab() makes.
QImage OnScreen(const QWidget& widget) {
  QCoreApplication::processEvents();
  return widget.screen()->grabWindow(widget.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// The regions a shown control repaints while a recorder lives.
class RepaintRecorder : public QObject {
 public:
  explicit RepaintRecorder(QWidget& widget) : widget_(widget) {
    QCoreApplication::processEvents();  // what was asked for before is not recorded
    widget_.installEventFilter(this);
  }
  ~RepaintRecorder() override { widget_.removeEventFilter(this); }

  // All that has been repainted once the repaints asked for are done.
  QRegion Repainted() {
    QCoreApplication::processEvents();
    return repainted_;
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) repainted_ += static_cast<QPaintEvent*>(event)->region();
    return false;
  }

 private:
  QWidget& widget_;
  QRegion repainted_;
};

// Qt reads an inverted rectangle as the one between its corners; an empty
// area converts and repaints nothing all the same.
TEST_F(ShowLayerTest, AnEmptyAreaConvertsAndRepaintsNothing) {
  image.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&image));
  image.ShowLayer(0, {0, 0, 15, 5});
  const QImage before = image.Picture().copy();
  FillLayer(image.Rows(0), 16, 6, 9);
  for (const LayerArea& area : {LayerArea{9, 1, 6, 4}, LayerArea{6, 4, 9, 1}, LayerArea{15, 5, 0, 0},
                                LayerArea{Largest, 0, Smallest, 5}}) {
    SCOPED_TRACE(testing::Message() << area.left << ", " << area.bottom << ", " << area.right << ", " << area.top);
    RepaintRecorder recorder(image);
    image.ShowLayer(0, area);
    EXPECT_TRUE(recorder.Repainted().isEmpty());
    EXPECT_PRED_FORMAT2(SameImage, image.Picture(), before);
  }
  RepaintRecorder recorder(image);
  image.ShowLayer(0, {6, 1, 9, 4});  // layer rows 1 to 4 are picture rows 4 to 1
  EXPECT_EQ(recorder.Repainted(), QRegion(6, 1, 4, 4));
}

// An area wholly beyond one edge of the layer is held one pixel outside it,
// never on its edge: it converts and repaints nothing, though every pixel changed.
TEST_F(ShowLayerTest, AnAreaBeyondAnEdgeConvertsAndRepaintsNothing) {
  image.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&image));
  image.ShowLayer(0, {0, 0, 15, 5});
  const QImage before = image.Picture().copy();
  FillLayer(image.Rows(0), 16, 6, 9);
  struct Beyond {
    const char* edge;
    LayerArea area;
  };
  for (const Beyond beyond : {Beyond{"left", {-9, 0, -1, 5}}, Beyond{"right", {16, 0, 40, 5}},
                              Beyond{"bottom", {0, Smallest, 15, -1}}, Beyond{"top", {0, 6, 15, Largest}}}) {
    SCOPED_TRACE(beyond.edge);
    RepaintRecorder recorder(image);
    image.ShowLayer(0, beyond.area);
    EXPECT_TRUE(recorder.Repainted().isEmpty());
    EXPECT_PRED_FORMAT2(SameImage, image.Picture(), before);
  }
}

// A fresh picture is white beyond the layer: that part must be repainted too.
TEST_F(ShowLayerTest, AFreshPictureRepaintsAllOfTheControl) {
  image.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&image));
  PutPixel(image.Rows(0), 10, 4, 77);
  image.ShowLayer(0, {0, 0, 15, 5});
  ASSERT_PRED_FORMAT2(SameImage, OnScreen(image), Showing(0));
  image.ResizeBmp(0, 8, 2);
  image.ShowLayer(0, {0, 0, 7, 1});
  EXPECT_PRED_FORMAT2(SameImage, OnScreen(image), Showing(0));
}

TEST_F(ShowLayerTest, ThePictureFollowsTheControlsSize) {
  image.ShowLayer(0, {0, 0, 15, 5});
  image.resize(105, 105);
  image.ShowLayer(0, {0, 0, 0, 0});
  EXPECT_PRED_FORMAT2(SameImage, image.Picture(), Showing(0));

  image.resize(12, 3);  // smaller than the layer: clipped
  PutPixel(image.Rows(0), 1, 5, 1);
  EXPECT_PRED_FORMAT2(SameImage, image.grab().toImage().convertToFormat(QImage::Format_RGB32), Showing(0))
      << "a paint catches up";
}

TEST(ShowLayer, AControlThatShowsNothingYetPaintsWhite) {
  TXImage3 image(nullptr);
  image.resize(30, 20);
  QImage white(30, 20, QImage::Format_RGB32);
  white.fill(Qt::white);
  EXPECT_PRED_FORMAT2(SameImage, image.grab().toImage().convertToFormat(QImage::Format_RGB32), white);
}

}  // namespace
