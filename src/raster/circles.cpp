// SPDX-License-Identifier: MIT
#include "circle_rows.h"
#include "clip.h"
#include "expects.h"
#include <skelvane/raster.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace skelvane {

namespace {

std::uint8_t Low8(std::int32_t colour) { return static_cast<std::uint8_t>(colour); }

auto StoreOf(std::int32_t colour) {
  return [value = Low8(colour)](std::uint8_t& pixel) { pixel = value; };
}

// Calls plot once on each distinct pixel of (cx - x, cy + y), (cx + x, cy + y),
// (cx - x, cy - y), (cx + x, cy - y): at x = 0 or y = 0 two of them coincide.
template <typename Plot>
void PlotMirrors(RowTable rows, std::int32_t cx, std::int32_t cy, std::int32_t x, std::int32_t y, Plot plot) {
  plot(rows[cy + y][cx - x]);
  if (x != 0) plot(rows[cy + y][cx + x]);
  if (y == 0) return;
  plot(rows[cy - y][cx - x]);
  if (x != 0) plot(rows[cy - y][cx + x]);
}

// length pixels of rows cy + y and cy - y, each from cx - x rightward.
void FillRows(RowTable rows, std::int32_t cx, std::int32_t cy, std::int32_t x, std::int32_t y, std::int32_t length,
              std::int32_t colour) {
  std::memset(rows[cy + y] + cx - x, Low8(colour), length);
  std::memset(rows[cy - y] + cx - x, Low8(colour), length);
}

// Rows cy + y and cy - y: fill inside, border at cx - x and cx + x.
void FillBorderedRows(RowTable rows, std::int32_t cx, std::int32_t cy, std::int32_t x, std::int32_t y,
                      std::int32_t border, std::int32_t fill) {
  FillRows(rows, cx, cy, x, y, 2 * x, fill);
  PlotMirrors(rows, cx, cy, x, y, StoreOf(border));
}

// Every pixel of the outline once: each octant point (a, b) and, off the diagonal, its swap (b, a).
template <typename Plot>
void PlotOutline(RowTable rows, std::int32_t cx, std::int32_t cy, std::int32_t r, Plot plot) {
  for (detail::OctantStepper s(r); s.inOctant(); s.step()) {
    PlotMirrors(rows, cx, cy, s.a, s.b, plot);
    if (s.a != s.b) PlotMirrors(rows, cx, cy, s.b, s.a, plot);
  }
}

// ---- The clipped face: the outline's rows in closed form (circle_rows.h) ----

// A steep stretch of outline is a pixel a row: those are stored without a call.
auto StoreRun(std::int32_t colour) {
  return [value = Low8(colour)](std::uint8_t* first, std::int64_t count) {
    if (count == 1)
      *first = value;
    else
      std::memset(first, value, static_cast<std::size_t>(count));
  };
}

auto XorRun(std::int32_t value) {
  return [value = Low8(value)](std::uint8_t* first, std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) first[i] ^= value;
  };
}

// The distances from centre of the positions low to high (low <= high).
circle_rows::Run DistancesOf(std::int64_t centre, std::int64_t low, std::int64_t high) {
  if (high < centre) return {centre - high, centre - low};
  if (low > centre) return {low - centre, high - centre};
  return {0, std::max(centre - low, high - centre)};
}

// Calls visit(from, to) on the parts from low to high of the positions
// centre + run.first .. centre + run.last and their mirror images, each position once.
template <typename Visit>
[[gnu::always_inline]] inline void ForEachMirrored(std::int64_t centre, circle_rows::Run run, std::int64_t low, std::int64_t high, Visit visit) {
  auto part = [&](std::int64_t from, std::int64_t to) {
    from = std::max(from, low);
    to = std::min(to, high);
    if (from <= to) visit(from, to);
  };
  // A side of the centre that lies wholly outside is passed by one test, the same on every row.
  if (centre > low) part(centre - run.last, centre - std::max<std::int64_t>(run.first, 1));
  if (centre <= high) part(centre + run.first, centre + run.last);
}

// Calls span(first pixel, count) on the pixels of row y at the offsets of run
// from column cx and their mirror images, inside the clip rectangle.
template <typename Span>
[[gnu::always_inline]] inline void MirroredRun(const Layer& layer, std::int64_t cx, std::int64_t y, circle_rows::Run run, Span span) {
  ForEachMirrored(cx, run, layer.Clip().left, layer.Clip().right, [&](std::int64_t from, std::int64_t to) {
    span(&clip::PixelOf(layer, static_cast<std::int32_t>(from), static_cast<std::int32_t>(y)), to - from + 1);
  });
}

// Row y of the disc: everything out to the outline.
void DiscRow(const Layer& layer, std::int64_t cx, std::int64_t y, circle_rows::Run outline, std::int32_t colour) {
  MirroredRun(layer, cx, y, {0, outline.last}, StoreRun(colour));
}

enum class Shape { Outline, Disc };

// drawRow(view, y, the outline's run on row y) for the rows y = cy + side * t,
// t from first to last, away from the centre: on the octant's rows each is a
// step of the walk, one pixel and its mirror image. View and outline are this
// loop's own copies: a pixel store could alias the caller's, and the compiler
// would read them again after every store.
template <typename DrawRow>
void DrawRows(const Layer view, circle_rows::Outline outline, std::int64_t cy, std::int64_t side, std::int64_t first,
              std::int64_t last, DrawRow drawRow) {
  std::int64_t t = first, y = cy + side * first;
  if (t <= outline.LastOctantB())
    for (circle_rows::Walk walk = outline.WalkAt(t); t <= last && walk.a > t; ++t, y += side, walk.Step())
      drawRow(view, y, {walk.a, walk.a});
  for (; t <= last; ++t, y += side) drawRow(view, y, outline.Row(t));
}

// A clipped circle or disc of any radius: nothing for a radius below 1 or a
// square outside the clip rectangle, whole(rows) for a square inside it, else
// drawRow(view, y, the outline's run on row y) for each row y inside it on
// which the shape has pixels in the clip rectangle's columns.
template <typename Whole, typename DrawRow>
void ClipCircle(const Layer& unchecked, std::int32_t cx, std::int32_t cy, std::int32_t r, Shape shape, Whole whole,
                DrawRow drawRow) {
  const Layer layer = clip::Checked(unchecked);
  if (r < 1) return;
  const LayerArea& clip = layer.Clip();
  const std::int64_t left = std::int64_t{cx} - r, right = std::int64_t{cx} + r;
  const std::int64_t bottom = std::int64_t{cy} - r, top = std::int64_t{cy} + r;
  if (clip::BoxOutside(clip, left, bottom, right, top)) return;
  if (clip::BoxInside(clip, left, bottom, right, top)) return whole(layer.Rows());
  const circle_rows::Outline outline(r);
  const circle_rows::Run seen = DistancesOf(cx, clip.left, clip.right);
  const circle_rows::Run rows = shape == Shape::Disc ? outline.RowsWithDiscAt(seen) : outline.RowsWithOutlineAt(seen);
  ForEachMirrored(cy, rows, clip.bottom, clip.top, [&](std::int64_t from, std::int64_t to) {
    if (to < cy)
      DrawRows(layer, outline, cy, -1, cy - to, cy - from, drawRow);
    else
      DrawRows(layer, outline, cy, 1, from - cy, to - cy, drawRow);
  });
}

}  // namespace

void DrawCircle(RowTable rows, std::int32_t cx, std::int32_t cy, std::int32_t r, std::int32_t colour) {
  RASTER_EXPECTS(r >= 1);
  PlotOutline(rows, cx, cy, r, StoreOf(colour));
}

void XorCircle(RowTable rows, std::int32_t cx, std::int32_t cy, std::int32_t r, std::int32_t value) {
  RASTER_EXPECTS(r >= 1);
  PlotOutline(rows, cx, cy, r, [value = Low8(value)](std::uint8_t& pixel) { pixel ^= value; });
}

void FillDisc(RowTable rows, std::int32_t cx, std::int32_t cy, std::int32_t r, std::int32_t colour) {
  RASTER_EXPECTS(r >= 1);
  for (detail::OctantStepper s(r); s.inOctant(); s.step()) {
    FillRows(rows, cx, cy, s.a, s.b, 2 * s.a + 1, colour);
    // The rows far from the centre, each once: at the last point before a falls its run is widest.
    if (s.a != s.b && s.fallsNext()) FillRows(rows, cx, cy, s.b, s.a, 2 * s.b + 1, colour);
  }
}

void FillDiscBordered(RowTable rows, std::int32_t cx, std::int32_t cy, std::int32_t r, std::int32_t border,
                      std::int32_t fill) {
  RASTER_EXPECTS(r >= 1);
  // The near rows first: on the diagonal row the far rows' border pixels must land after this fill.
  for (detail::OctantStepper s(r); s.inOctant(); s.step()) FillBorderedRows(rows, cx, cy, s.a, s.b, border, fill);
  // Far rows: the whole outline run is border; when a falls, the new row's inside is
  // filled between its innermost outline pixels, also when that fall leaves the octant.
  for (detail::OctantStepper s(r); s.a > s.b;) {
    PlotMirrors(rows, cx, cy, s.b, s.a, StoreOf(border));
    if (s.step()) FillBorderedRows(rows, cx, cy, s.b, s.a, border, fill);
  }
}

void DrawCircle(const Layer& layer, std::int32_t cx, std::int32_t cy, std::int32_t r, std::int32_t colour) {
  ClipCircle(
      layer, cx, cy, r, Shape::Outline, [&](RowTable rows) { DrawCircle(rows, cx, cy, r, colour); },
      [=](const Layer& view, std::int64_t y, circle_rows::Run row) { MirroredRun(view, cx, y, row, StoreRun(colour)); });
}

void XorCircle(const Layer& layer, std::int32_t cx, std::int32_t cy, std::int32_t r, std::int32_t value) {
  ClipCircle(
      layer, cx, cy, r, Shape::Outline, [&](RowTable rows) { XorCircle(rows, cx, cy, r, value); },
      [=](const Layer& view, std::int64_t y, circle_rows::Run row) { MirroredRun(view, cx, y, row, XorRun(value)); });
}

void FillDisc(const Layer& layer, std::int32_t cx, std::int32_t cy, std::int32_t r, std::int32_t colour) {
  ClipCircle(
      layer, cx, cy, r, Shape::Disc, [&](RowTable rows) { FillDisc(rows, cx, cy, r, colour); },
      [=](const Layer& view, std::int64_t y, circle_rows::Run row) { DiscRow(view, cx, y, row, colour); });
}

// The unclipped routine's overwrites end as the border over the filled disc.
void FillDiscBordered(const Layer& layer, std::int32_t cx, std::int32_t cy, std::int32_t r, std::int32_t border,
                      std::int32_t fill) {
  ClipCircle(
      layer, cx, cy, r, Shape::Disc, [&](RowTable rows) { FillDiscBordered(rows, cx, cy, r, border, fill); },
      [=](const Layer& view, std::int64_t y, circle_rows::Run row) {
        DiscRow(view, cx, y, row, fill);
        MirroredRun(view, cx, y, row, StoreRun(border));
      });
}

}  // namespace skelvane
