// The raster library: small routines that draw into 8-bit palette-indexed layers.
//
// Every routine reaches pixels through a RowTable and plain 32-bit integers.
// The routines neither check nor clip: callers keep every touched pixel inside
// the layer and provide room for every table they pass. They own nothing and
// keep no state. Colour arguments are 32-bit integers of which only the low
// 8 bits count.
#pragma once

#include <cassert>
#include <cstdint>

// Contract checks for debug builds; release builds (NDEBUG) compile them away.
#define RASTER_EXPECTS(condition) assert(condition)

// RowTable: one entry per pixel row. Entry y holds the address of the leftmost
// pixel of row y, rows counted from the bottom of the picture as displayed
// (y grows upward). The layer's pixels are one contiguous block starting at
// entry 0, bottom row first; the stride (entry 1 - entry 0) equals the width,
// so pixel (x, y) is entry y + x and the offset of (x, y) in the block is
// entry y - entry 0 + x.
using RowTable = std::uint8_t* const*;

// A point or an offset: x, then y, y upward. Tables of points are plain arrays.
struct Point {
  std::int32_t x;
  std::int32_t y;
};

// ---- Basics ----------------------------------------------------------------

// Sets pixel (x, y) to colour.
void PutPixel(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour);

// Sets the first 4 * ((width * height) / 4) bytes of the block, in 32-bit
// words; a product that is not a multiple of 4 leaves its last bytes alone.
void FillLayer(RowTable rows, std::int32_t width, std::int32_t height, std::int32_t colour);

// As FillLayer with colour 0.
void ClearLayer(RowTable rows, std::int32_t width, std::int32_t height);

// Row y from min(x1, x2) to max(x1, x2), both ends included. Note the order:
// start x, row, end x.
void DrawHLine(RowTable rows, std::int32_t x1, std::int32_t y, std::int32_t x2, std::int32_t colour);

// Column x from min(y1, y2) to max(y1, y2), both ends included.
void DrawVLine(RowTable rows, std::int32_t x, std::int32_t y1, std::int32_t y2, std::int32_t colour);

// ---- Circle path tables ----------------------------------------------------
// The tables hold offsets from the circle's centre, y upward. The octant
// sequence of radius r (midpoint rule, decision value 5 - 4r) fixes their points
// and the pixels of the circles and discs below alike.

// Writes the n points of the quadrant of radius r >= 1, from (r, 0) to (0, r),
// each an 8-neighbour of the next and none twice; stores n in *count.
void BuildCircleQuadrant(std::int32_t r, Point* quadrant, std::int32_t* count);

// Writes the 4n - 3 points of the whole ring, counterclockwise from (r, 0) back
// to a repeat of (r, 0), from a quadrant of n >= 3 points.
void MirrorCircleQuadrant(const Point* quadrant, Point* circle, std::int32_t n);

// Writes the rows r down to -r of the disc, 2r + 1 entries per table: (-w, y) to
// left and (w, y) to right, w the outline's largest x on row y. Left comes first.
void BuildDiscSpanTables(const Point* quadrant, Point* left, Point* right, std::int32_t n, std::int32_t* count);

// ---- Circles and discs -----------------------------------------------------
// The outline O of radius r about (cx, cy) is the ring of MirrorCircleQuadrant
// moved to the centre; the disc D is O and everything inside it, row by row as
// BuildDiscSpanTables gives. r >= 1, and the square from (cx - r, cy - r) to
// (cx + r, cy + r) must lie inside the layer: nothing outside it is touched.

// Sets every pixel of O to colour.
void DrawCircle(RowTable rows, std::int32_t cx, std::int32_t cy, std::int32_t r, std::int32_t colour);

// Exclusive-ors every pixel of O with value exactly once: a second call restores the layer.
void XorCircle(RowTable rows, std::int32_t cx, std::int32_t cy, std::int32_t r, std::int32_t value);

// Sets every pixel of D to colour.
void FillDisc(RowTable rows, std::int32_t cx, std::int32_t cy, std::int32_t r, std::int32_t colour);

// Sets O to border and the rest of D to fill. Note the order: border before fill.
void FillDiscBordered(RowTable rows, std::int32_t cx, std::int32_t cy, std::int32_t r, std::int32_t border,
                      std::int32_t fill);
