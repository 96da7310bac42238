// SPDX-License-Identifier: MIT
// DrawBitmap and DrawBitmapChanges on bitmaps and canvases made by hand, of
// any size, format and place: what TXImage3 never gives them.
#include <skelvane/draw_bitmap.h>
#include "same_image.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

using namespace skelvane;

namespace {

constexpr QRgb Marker = 0xFF123456;  // no index's colour: a pixel left as it was shows it

// A bitmap of width x height whose pixel (x, y), rows counted from the bottom,
// holds index(x, y), shown through a palette that gives each index a colour of its own.
template <class Index>
IndexedBitmap MakeBitmap(int width, int height, Index index) {
  IndexedBitmap bitmap;
  bitmap.SetSize(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) bitmap.ScanLine(height - 1 - y)[x] = static_cast<std::uint8_t>(index(x, y));
  LogicalPalette logical;
  for (int i = 0; i < 256; ++i)
    logical.Entries[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                          static_cast<std::uint8_t>(i * 37), 0};
  bitmap.AttachPalette(CreatePalette(logical));
  return bitmap;
}

// What DrawBitmap makes of the whole bitmap.
QImage FullConversion(const IndexedBitmap& bitmap) {
  QImage full(bitmap.Width(), bitmap.Height(), QImage::Format_RGB32);
  DrawBitmap(full, 0, 0, bitmap);
  return full;
}

// The canvas's bytes, to see that a refused call wrote none of them.
std::vector<std::uint8_t> BytesOf(const QImage& canvas) {
  return std::vector<std::uint8_t>(canvas.constBits(), canvas.constBits() + canvas.sizeInBytes());
}

struct CanvasFormat {
  QImage::Format format;
  const char* name;
};

void PrintTo(const CanvasFormat& c, std::ostream* os) { *os << c.name; }

class RefusedCanvasTest : public testing::TestWithParam<CanvasFormat> {};

// Four bytes a pixel would run past the rows of these canvases: both calls refuse
// them before writing anything, naming themselves and the format.
TEST_P(RefusedCanvasTest, DrawBitmapThrowsInvalidArgumentAndWritesNothing) {
  const IndexedBitmap bitmap = MakeBitmap(9, 3, [](int x, int y) { return x + 16 * y; });
  QImage canvas(9, 3, GetParam().format);
  std::memset(canvas.bits(), 0x5A, static_cast<std::size_t>(canvas.sizeInBytes()));
  const std::vector<std::uint8_t> before = BytesOf(canvas);
  const std::string refusal = std::string(" canvas format ") + GetParam().name +
                              " is not Format_RGB32, Format_ARGB32 or Format_ARGB32_Premultiplied";

  try {
    DrawBitmap(canvas, 0, 0, bitmap);
    ADD_FAILURE() << "DrawBitmap threw nothing";
  } catch (const std::invalid_argument& error) {
    EXPECT_EQ(error.what(), "DrawBitmap:" + refusal);
  }
  std::vector<std::uint8_t> shown;
  try {
    DrawBitmapChanges(canvas, bitmap, shown, canvas.rect());
    ADD_FAILURE() << "DrawBitmapChanges threw nothing";
  } catch (const std::invalid_argument& error) {
    EXPECT_EQ(error.what(), "DrawBitmapChanges:" + refusal);
  }
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(BytesOf(canvas), before);
}

INSTANTIATE_TEST_SUITE_P(
    DrawBitmapRefuses, RefusedCanvasTest,
    testing::Values(CanvasFormat{QImage::Format_Indexed8, "Format_Indexed8"},
                    CanvasFormat{QImage::Format_Grayscale8, "Format_Grayscale8"},
                    CanvasFormat{QImage::Format_Mono, "Format_Mono"},
                    CanvasFormat{QImage::Format_RGB16, "Format_RGB16"},
                    CanvasFormat{QImage::Format_RGB888, "Format_RGB888"},
                    CanvasFormat{QImage::Format_RGBA64, "Format_RGBA64"},
                    // 32 bits deep, but not 0xAARRGGBB words: their colours would come out wrong.
                    CanvasFormat{QImage::Format_RGBA8888, "Format_RGBA8888"},
                    CanvasFormat{QImage::Format_A2RGB30_Premultiplied, "Format_A2RGB30_Premultiplied"}),
    testing::PrintToStringParamName());

class AcceptedCanvasTest : public testing::TestWithParam<CanvasFormat> {};

// The bitmap's colours are opaque, so they are the same words in all three formats.
TEST_P(AcceptedCanvasTest, DrawBitmapGivesTheColoursOfFormatRgb32) {
  const IndexedBitmap bitmap = MakeBitmap(9, 3, [](int x, int y) { return x + 16 * y; });
  QImage canvas(9, 3, GetParam().format);
  DrawBitmap(canvas, 0, 0, bitmap);
  EXPECT_PRED_FORMAT2(SameImage, canvas.convertToFormat(QImage::Format_RGB32), FullConversion(bitmap));
  std::vector<std::uint8_t> shown;
  canvas.fill(Marker);
  EXPECT_EQ(DrawBitmapChanges(canvas, bitmap, shown, canvas.rect()), canvas.rect());
  EXPECT_PRED_FORMAT2(SameImage, canvas.convertToFormat(QImage::Format_RGB32), FullConversion(bitmap));
}

INSTANTIATE_TEST_SUITE_P(DrawBitmapAccepts, AcceptedCanvasTest,
                         testing::Values(CanvasFormat{QImage::Format_RGB32, "Format_RGB32"},
                                         CanvasFormat{QImage::Format_ARGB32, "Format_ARGB32"},
                                         CanvasFormat{QImage::Format_ARGB32_Premultiplied,
                                                      "Format_ARGB32_Premultiplied"}),
                         testing::PrintToStringParamName());

// Positions out to the ends of int, each drawing just what lies on the canvas:
// canvas pixel (cx, cy) shows bitmap pixel (cx - x, cy - y), rows from the top.
TEST(DrawBitmap, AnyPositionDrawsJustWhatLiesOnTheCanvas) {
  constexpr int Least = std::numeric_limits<int>::min(), Most = std::numeric_limits<int>::max();
  const IndexedBitmap bitmap = MakeBitmap(8, 4, [](int x, int y) { return x + 16 * y + 1; });
  const QImage full = FullConversion(bitmap);
  struct Place {
    int x, y;
  };
  for (const Place place : {Place{Least, 0}, Place{0, Least}, Place{Least, Least}, Place{Most, 0}, Place{0, Most},
                            Place{Most, Most}, Place{Least, Most}, Place{Most, Least}, Place{Least + 1, -2},
                            Place{-8, 0}, Place{0, -4}, Place{6, 0}, Place{0, 3}, Place{-7, -3}, Place{-2, 1}}) {
    SCOPED_TRACE(testing::Message() << "at (" << place.x << ", " << place.y << ")");
    QImage canvas(6, 3, QImage::Format_RGB32);
    canvas.fill(Marker);
    DrawBitmap(canvas, place.x, place.y, bitmap);
    QImage expected(canvas.size(), QImage::Format_RGB32);
    for (int cy = 0; cy < canvas.height(); ++cy)
      for (int cx = 0; cx < canvas.width(); ++cx) {
        const std::int64_t x = std::int64_t{cx} - place.x, y = std::int64_t{cy} - place.y;
        const bool onBitmap = x >= 0 && x < bitmap.Width() && y >= 0 && y < bitmap.Height();
        expected.setPixel(cx, cy, onBitmap ? full.pixel(static_cast<int>(x), static_cast<int>(y)) : Marker);
      }
    EXPECT_PRED_FORMAT2(SameImage, canvas, expected);
  }
}

// A first showing converts every pixel, of a block of any size: the bytes after
// its last whole word of eight too, whatever index they hold (0 included, which
// a record of nothing shown holds before it is written).
TEST(DrawBitmapChanges, AFirstShowingConvertsEveryPixelOfABlockOfAnySize) {
  struct Size {
    int width, height;
  };
  for (const Size size : {Size{1, 1}, Size{7, 1}, Size{5, 3}, Size{9, 1}, Size{13, 5}, Size{3, 67}})
    for (const int pattern : {0, 255, -1}) {
      SCOPED_TRACE(testing::Message() << size.width << "x" << size.height << ", pattern " << pattern);
      const IndexedBitmap bitmap =
          MakeBitmap(size.width, size.height, [pattern](int x, int y) { return pattern >= 0 ? pattern : 7 * x + y; });
      QImage canvas(size.width, size.height, QImage::Format_RGB32);
      canvas.fill(Marker);
      std::vector<std::uint8_t> shown;
      EXPECT_EQ(DrawBitmapChanges(canvas, bitmap, shown, canvas.rect()), canvas.rect());
      EXPECT_PRED_FORMAT2(SameImage, canvas, FullConversion(bitmap));
      EXPECT_TRUE(std::equal(shown.begin(), shown.end(), bitmap.Pixels()));
    }
}

// Streaming stores need a block that starts on a cache line; rows a multiple of
// 64 bytes apart are not enough. A change large enough to be streamed, to a
// canvas whose bits() start 16 bytes into a line, is written with ordinary stores.
TEST(DrawBitmapChanges, ALargeChangeToACanvasOffTheCacheLinesIsShownExactly) {
  constexpr int Width = 1024, Height = 2048;  // 8 MiB of picture, rows of 4096 bytes
  const IndexedBitmap bitmap = MakeBitmap(Width, Height, [](int x, int y) { return x * 7 + y * 3; });
  std::vector<std::uint8_t> block(std::size_t{Width} * Height * 4 + 128);
  const auto address = reinterpret_cast<std::uintptr_t>(block.data());
  uchar* const bits = block.data() + (64 - address % 64) + 16;
  QImage canvas(bits, Width, Height, Width * 4, QImage::Format_RGB32);
  ASSERT_EQ(reinterpret_cast<std::uintptr_t>(canvas.bits()) % 64, 16u);
  ASSERT_EQ(canvas.bytesPerLine() % 64, 0);
  std::vector<std::uint8_t> shown;
  EXPECT_EQ(DrawBitmapChanges(canvas, bitmap, shown, canvas.rect()), canvas.rect());
  EXPECT_PRED_FORMAT2(SameImage, canvas, FullConversion(bitmap));
}

// A null canvas has no pixels and no format: there is nothing to draw, and nothing to refuse.
TEST(DrawBitmap, DrawsNothingOnANullCanvas) {
  const IndexedBitmap bitmap = MakeBitmap(8, 2, [](int x, int) { return x; });
  QImage canvas;
  DrawBitmap(canvas, 0, 0, bitmap);
  std::vector<std::uint8_t> shown;
  EXPECT_TRUE(DrawBitmapChanges(canvas, bitmap, shown, QRect(0, 0, 8, 2)).isEmpty());
  EXPECT_TRUE(canvas.isNull());
}

}  // namespace
