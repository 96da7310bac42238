// SPDX-License-Identifier: MIT
#include "rdunit3.h"
#include <skelvane/draw_bitmap.h>
#include "same_image.h"
#include "temp_dir.h"
#include "test_layer.h"

#include <QApplication>
#include <QBackingStore>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

using namespace skelvane;

namespace {

// The state after FormCreate, with layers of our own: a terrain in which every
// pixel differs from its neighbours, and a display of one fading colour.
class SweepTest : public testing::Test {
 protected:
  static constexpr std::uint8_t Display = 0x55;

  SweepTest() : terrain(400, 400), display(400, 400, Display) {
    ResetSweep();
    SweepTicks = 0;
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 400; ++x) terrain.set(x, y, static_cast<std::uint8_t>(32 + (x * 7 + y * 13) % 224));
  }

  void Tick() { AdvanceSweep(terrain.rows(), display.rows()); }

  TestLayer terrain;
  TestLayer display;
};

struct TickCase {
  bool fades;
  std::vector<Point> lineEnds;
  std::int32_t budget, index;
};

TEST_F(SweepTest, FirstFourTicksDrawTheirLinesAndFadeOnTheFourth) {
  const TickCase ticks[] = {
      {false, {{350, 201}, {350, 202}, {350, 203}, {350, 204}, {350, 205}}, -8, 5},
      {false, {{350, 206}, {350, 207}, {350, 208}, {350, 209}}, -6, 9},
      {false, {{350, 210}, {350, 211}, {350, 212}, {349, 213}}, -8, 13},
      {true, {{349, 214}, {349, 215}, {349, 216}, {349, 217}}, -6, 17},
  };
  TestLayer expected(display);
  for (std::size_t t = 0; t < std::size(ticks); ++t) {
    SCOPED_TRACE(testing::Message() << "tick " << t + 1);
    if (ticks[t].fades) RemapLayer(expected.rows(), 400, 1);
    for (const Point& end : ticks[t].lineEnds) CopyLine(terrain.rows(), expected.rows(), 200, 200, end.x, end.y);
    Tick();
    EXPECT_EQ(SweepTicks, static_cast<std::int32_t>(t + 1));
    EXPECT_EQ(SweepBudget, ticks[t].budget);
    EXPECT_EQ(SweepIndex, ticks[t].index);
    ASSERT_TRUE(display == expected);
  }
  EXPECT_EQ(display.at(0, 0), Display - 1);  // outside the circle only the fade reaches
}

TEST_F(SweepTest, WrapsFromTheLastPointToTheFirst) {
  SweepIndex = 847;
  SweepBudget = -32;  // leaves 10: exactly the straight step to point 0
  TestLayer expected(display);
  CopyLine(terrain.rows(), expected.rows(), 200, 200, 350, 200);
  Tick();
  EXPECT_EQ(SweepIndex, 0);
  EXPECT_EQ(SweepBudget, 0);
  EXPECT_TRUE(display == expected);
}

TEST_F(SweepTest, AfterglowFadesToTheBandBasesAndSparesTheOverlays) {
  const std::uint8_t start[] = {255, 63, 31, 2, 3};
  for (int i = 0; i < 5; ++i) display.set(5 + i, 5, start[i]);  // far outside the sweep's reach
  for (int fades = 1; fades <= 40; ++fades) {
    for (int t = 0; t < 4; ++t) Tick();
    SCOPED_TRACE(testing::Message() << fades << " fades");
    EXPECT_EQ(display.at(5, 5), std::max(255 - fades, 224));
    EXPECT_EQ(display.at(6, 5), fades < 32 ? 63 - fades : 0);
    EXPECT_EQ(display.at(7, 5), 0);
    EXPECT_EQ(display.at(8, 5), 2);
    EXPECT_EQ(display.at(9, 5), 3);
  }
}

TEST_F(SweepTest, StateStaysInBoundsOverManyTurns) {
  std::int32_t wraps = 0;
  for (int t = 0; t < 50000; ++t) {
    const std::int32_t before = SweepIndex;
    Tick();
    ASSERT_GE(SweepBudget, -13);
    ASSERT_LE(SweepBudget, 0);
    ASSERT_GE(SweepIndex, 0);
    ASSERT_LT(SweepIndex, 848);
    if (SweepIndex < before) ++wraps;
  }
  // A turn costs 9888, so 50000 ticks of 42 make 212 whole turns.
  EXPECT_EQ(wraps, 212);
  EXPECT_TRUE(display.guardsIntact());
  EXPECT_TRUE(terrain.guardsIntact());
}

TEST(Sweep, StoppingAndStartingKeepsTheState) {
  TForm1 form;
  SweepTicks = 0;
  for (int t = 0; t < 3; ++t) form.Timer1Timer();
  form.Button2Click();
  form.Button2Click();
  ASSERT_FALSE(form.Timer1->isActive());
  EXPECT_EQ(SweepIndex, 13);
  EXPECT_EQ(SweepBudget, -8);

  // A terrain pixel the first lines revealed: the fourth tick fades it.
  const std::uint8_t revealed = form.xmg->Rows(DisplayLayer)[202][275];
  ASSERT_EQ(revealed, form.xmg->Rows(TerrainLayer)[202][275]);
  form.Timer1Timer();
  EXPECT_EQ(SweepTicks, 4);
  EXPECT_EQ(SweepIndex, 17);
  EXPECT_EQ(SweepBudget, -6);
  EXPECT_EQ(form.xmg->Rows(DisplayLayer)[202][275], DecayToBaseTable[revealed]);
  EXPECT_NE(DecayToBaseTable[revealed], revealed);
}

}  // namespace

namespace {

// The area a tick reports holds every pixel it changed: the lines' extent, or
// the whole layer when it faded.
TEST_F(SweepTest, ReportsAnAreaHoldingEveryChangedPixel) {
  for (int t = 1; t <= 300; ++t) {
    const TestLayer before(display);
    const LayerArea area = AdvanceSweep(terrain.rows(), display.rows());
    SCOPED_TRACE(testing::Message() << "tick " << t);
    if (SweepTicks % 4 == 0) {
      ASSERT_EQ(area.left, 0);
      ASSERT_EQ(area.bottom, 0);
      ASSERT_EQ(area.right, 399);
      ASSERT_EQ(area.top, 399);
      continue;
    }
    for (int y = 0; y < 400; ++y) {
      for (int x = 0; x < 400; ++x) {
        const bool inside = x >= area.left && x <= area.right && y >= area.bottom && y <= area.top;
        if (!inside) {
          ASSERT_EQ(display.at(x, y), before.at(x, y)) << x << ", " << y;
        }
      }
    }
  }
}

// Each tick converts only what changed inside the area it reports, so an area
// or a row flip that misses a pixel shows in the picture at once, not only
// after a later fade has converted it after all.
TEST(Sweep, ThePictureEqualsTheDisplayAfterEveryTickOfAWholeTurn) {
  WorkingDirectory dir;
  dir.write("geo4.pal", DistinctPalette());
  TForm1 form;
  SweepTicks = 0;
  QImage full(400, 400, QImage::Format_RGB32);
  // A turn of the sweep costs 9888, so 236 ticks of 42 make one.
  for (int t = 1; t <= 236; ++t) {
    form.Timer1Timer();
    DrawBitmap(full, 0, 0, *form.xmg->Bitmaps[DisplayLayer]);
    ASSERT_PRED_FORMAT2(SameImage, form.xmg->Picture(), full) << "tick " << t;
  }
}

// Only what a tick changed is converted and repainted, yet what the window
// shows is always the whole DisplayLayer in its palette's colours: checked tick
// by tick, in the window's backing store, once the afterglow has built up.
TEST(Sweep, ShownDisplayFollowsTheLayerThroughPartialRepaints) {
  WorkingDirectory dir;
  dir.write("geo4.pal", DistinctPalette());
  TForm1 form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const auto* window = dynamic_cast<const QImage*>(form.backingStore()->paintDevice());
  ASSERT_NE(window, nullptr);
  const QRect onWindow(form.xmg->mapTo(&form, QPoint(0, 0)), QSize(400, 400));
  QImage full(400, 400, QImage::Format_RGB32);
  for (int t = 1; t <= 320; ++t) {
    form.Timer1Timer();
    QApplication::processEvents();
    if (t < 300) continue;
    SCOPED_TRACE(testing::Message() << "tick " << t);
    DrawBitmap(full, 0, 0, *form.xmg->Bitmaps[DisplayLayer]);
    ASSERT_PRED_FORMAT2(SameImage, form.xmg->Picture(), full);
    ASSERT_PRED_FORMAT2(SameImage, window->copy(onWindow).convertToFormat(QImage::Format_RGB32), full);
  }
}

}  // namespace
