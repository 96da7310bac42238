// SPDX-License-Identifier: MIT
#include "rdunit3.h"
#include "same_image.h"
#include "temp_dir.h"
#include "test_layer.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace skelvane;

namespace {

TEST(Legend, BandsFillRows31To254BetweenTheEdgeColumns) {
  // No band colour equals 0x77, since their low five bits are all set, so an untouched pixel
  // cannot pass for a drawn one.
  TestLayer legend(48, 256, 0x77);
  DrawLegendBands(legend.rows());
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 48; ++x) {
      const bool drawn = y >= 31 && y <= 254 && x >= 1 && x <= 46;
      // Row 31 gives 31, rows 32 to 63 give 63, and rows 224 to 254 give 255.
      ASSERT_EQ(legend.at(x, y), drawn ? ((y & 0xE0) | 0x1F) : 0x77) << "(" << x << ", " << y << ")";
    }
  }
  EXPECT_TRUE(legend.guardsIntact());
}

// The colour of index j in DistinctPalette().
QRgb ColourOf(int j) { return qRgb(j, 255 - j, j ^ 0x5A); }

// The red part of ColourOf is the index itself, so a matching pixel identifies the index drawn.
TEST(Legend, EveryPaintShowsTheScaleBesideTheDisplay) {
  WorkingDirectory dir;
  dir.write("geo4.pal", DistinctPalette());
  TForm1 form;
  const QImage client = form.centralWidget()->grab().toImage();

  struct ClientPixel {
    int x, y, colour;
  };
  // The layer's top-left is at (420, 50), so client row y is layer row 305 - y: 274 is row 31
  // (colour 31), 273 is row 32 (colour 63). The pairs straddle band borders.
  for (const ClientPixel& p : {ClientPixel{421, 274, 31}, ClientPixel{421, 273, 63}, ClientPixel{421, 242, 63},
                               ClientPixel{421, 241, 95}, ClientPixel{421, 82, 223}, ClientPixel{421, 81, 255},
                               ClientPixel{466, 51, 255}})
    EXPECT_EQ(client.pixel(p.x, p.y), ColourOf(p.colour)) << "(" << p.x << ", " << p.y << ")";

  // The edge columns, the top row and the rows below band 0 keep the layer's
  // content from its sizing: colour 0.
  for (int y = 50; y <= 305; ++y) {
    EXPECT_EQ(client.pixel(420, y), ColourOf(0)) << y;
    EXPECT_EQ(client.pixel(467, y), ColourOf(0)) << y;
  }
  // Client row 50 is layer row 255, just above the last band, and 275 to 305 are layer rows 30
  // down to 0.
  for (int x = 420; x <= 467; ++x) {
    EXPECT_EQ(client.pixel(x, 50), ColourOf(0)) << x;
    for (int y = 275; y <= 305; ++y) ASSERT_EQ(client.pixel(x, y), ColourOf(0)) << x << ", " << y;
  }

  EXPECT_PRED_FORMAT2(SameImage, form.centralWidget()->grab().toImage(), client);  // painted again, the same pixels
}

}  // namespace
