// SPDX-License-Identifier: MIT
// The window on a screen of device pixel ratio 2: every layer pixel must be a
// sharp 2x2 block of its palette colour, never smoothed.
#include "program.h"
#include "qt_test_main.h"
#include "rdunit3.h"
#include "temp_dir.h"

#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

using namespace skelvane;

namespace {

// Every device pixel of a layer shown at `origin` (client coordinates) at ratio 2.
void ExpectSharpBlocks(const QImage& client, QPoint origin, const IndexedBitmap& layer) {
  const int height = layer.Height();
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = layer.Pixels() + static_cast<std::ptrdiff_t>(y) * layer.Width();
    for (int x = 0; x < layer.Width(); ++x) {
      const QRgb colour = layer.Palette().Colors[row[x]];
      const int left = 2 * (origin.x() + x);
      const int top = 2 * (origin.y() + height - 1 - y);
      for (const QPoint d : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
        ASSERT_EQ(client.pixel(left + d.x(), top + d.y()), colour) << "layer pixel (" << x << ", " << y << ")";
    }
  }
}

TEST(HighDensity, DisplayAndLegendAreDrawnPixelExact) {
  WorkingDirectory dir;
  dir.write("geo4.pal", DistinctPalette());
  TForm1 form;
  SweepTicks = 0;
  for (int t = 0; t < 100; ++t) form.Timer1Timer();  // some terrain and afterglow in the display
  form.show();
  const QPixmap grab = form.centralWidget()->grab();
  ASSERT_EQ(grab.devicePixelRatio(), 2.0);
  const QImage client = grab.toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(client.size(), QSize(1050, 898));
  ExpectSharpBlocks(client, {8, 8}, *form.xmg->Bitmaps[DisplayLayer]);
  ExpectSharpBlocks(client, {420, 50}, *form.xmg->Bitmaps[LegendLayer]);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_SCALE_FACTOR", "2", 1);
  return RunTestsIn<TApplication>(argc, argv);
}
