// SPDX-License-Identifier: MIT
#include <skelvane/canvas.h>
#include "same_image.h"
#include <skelvane/ximage3.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include <initializer_list>

using namespace skelvane;

namespace {

// Every field set, none to the value SetFontAngle writes, so a field it
// wrongly touches or resets shows.
constexpr FontDescription StyledMono{.Height = -20,
                                      .Width = 3,
                                      .Escapement = 120,
                                      .Orientation = 130,
                                      .Weight = 700,
                                      .Italic = 1,
                                      .Underline = 1,
                                      .StrikeOut = 1,
                                      .CharSet = 1,
                                      .OutPrecision = 3,
                                      .ClipPrecision = 2,
                                      .Quality = 5,
                                      .PitchAndFamily = 0x31,
                                      .FaceName = MakeFaceName("DejaVu Sans Mono")};

constexpr auto Text = "Skelvane";

FontDescription Turned(FontDescription font, std::int32_t angle) {
  font.Escapement = angle;
  font.Orientation = angle;
  font.OutPrecision = OutPrecisionTrueTypeOnly;
  return font;
}

QImage WhitePage() {
  QImage page(240, 240, QImage::Format_RGB32);
  page.fill(Qt::white);
  return page;
}

// The bounding box of the dark pixels; empty when there are none.
QRect DarkBox(const QImage& page) {
  QRect box;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      if (qGray(page.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
  return box;
}

// Draws `text` at (x, y) with `font` turned by each angle in turn.
QImage Drawn(const FontDescription& font, std::initializer_list<std::int32_t> angles, int x, int y,
             const QString& text = Text) {
  QImage page = WhitePage();
  Canvas canvas(page);
  canvas.SetFont(font);
  for (std::int32_t angle : angles) TXImage3::SetFontAngle(canvas, angle);
  canvas.TextOut(x, y, text);
  return page;
}

TEST(SetFontAngle, SetsEscapementOrientationAndOutlineOnlyAndKeepsEveryOtherField) {
  for (std::int32_t angle : {0, 450, 900, -900, 2700}) {
    QImage page = WhitePage();
    Canvas canvas(page);
    canvas.SetFont(StyledMono);
    TXImage3::SetFontAngle(canvas, angle);
    EXPECT_EQ(canvas.Font(), Turned(StyledMono, angle)) << "angle " << angle;
  }
}

TEST(SetFontAngle, SecondCallTurnsFromTheFirstFontsOtherFields) {
  QImage page = WhitePage();
  Canvas canvas(page);
  canvas.SetFont(StyledMono);
  TXImage3::SetFontAngle(canvas, 450);
  TXImage3::SetFontAngle(canvas, 900);
  EXPECT_EQ(canvas.Font(), Turned(StyledMono, 900));
  EXPECT_PRED_FORMAT2(SameImage, Drawn(StyledMono, {450, 900}, 100, 200), Drawn(StyledMono, {900}, 100, 200));
}

TEST(SetFontAngle, AngleZeroDrawsTheSameHorizontalTextAsAnUnturnedFont) {
  const FontDescription upright = Turned(StyledMono, 0);
  QImage before = WhitePage();
  Canvas canvas(before);
  canvas.SetFont(upright);
  canvas.TextOut(10, 10, Text);

  const QImage after = Drawn(upright, {0}, 10, 10);
  EXPECT_PRED_FORMAT2(SameImage, after, before);
  const QRect box = DarkBox(after);
  EXPECT_GT(box.width(), 3 * box.height());
}

TEST(SetFontAngle, At900TextRunsUpwardFromItsStartingPoint) {
  constexpr int X = 100, Y = 200;
  const QRect text = DarkBox(Drawn(StyledMono, {900}, X, Y));
  ASSERT_FALSE(text.isEmpty());
  EXPECT_GT(text.height(), 3 * text.width());
  // The cell's top edge now faces left, so the glyphs lie right of x and above y.
  EXPECT_GE(text.left(), X);
  EXPECT_LE(text.bottom(), Y);
  EXPECT_GT(text.bottom(), Y - 5);

  const QRect first = DarkBox(Drawn(StyledMono, {900}, X, Y, "S"));
  EXPECT_TRUE(text.contains(first));
  EXPECT_EQ(first.bottom(), text.bottom());
  EXPECT_GT(first.top(), text.bottom() - text.height() / 4);
}

TEST(SetFontAngle, TurnedTextKeepsTheFontsFaceSizeAndWeight) {
  // The same face, size and weight drawn upward occupies the horizontal
  // text's box turned by a quarter; another font would not fit it.
  for (const FontDescription& font : {StyledMono, DefaultCanvasFont}) {
    const QRect horizontal = DarkBox(Drawn(font, {0}, 10, 10));
    const QRect upward = DarkBox(Drawn(font, {900}, 100, 200));
    EXPECT_NEAR(upward.width(), horizontal.height(), 1) << font.FaceName.data();
    EXPECT_NEAR(upward.height(), horizontal.width(), 1) << font.FaceName.data();
  }
  EXPECT_NE(DarkBox(Drawn(StyledMono, {0}, 10, 10)).size(), DarkBox(Drawn(DefaultCanvasFont, {0}, 10, 10)).size());
}

}  // namespace
