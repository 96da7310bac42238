// SPDX-License-Identifier: MIT
#include "expects.h"
#include "raster.h"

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

}  // namespace skelvane
