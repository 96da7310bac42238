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

// ---- Patterned and gradient lines -------------------------------------------
//
// A pattern word is 16 bits in the caller's memory. Each pixel rotates it right
// by one bit and is drawn when the bit leaving bit 0 was 1; the word is left
// where the next line continues, so a dash pattern runs on across lines.

// Row y from min(x1, x2) to max(x1, x2) through the pattern, always applied
// from the left end whatever the order of the ends.
void DrawPatternHLine(RowTable rows, std::int32_t x1, std::int32_t y, std::int32_t x2, std::int32_t colour,
                      std::uint16_t* pattern);

// Column x from min(y1, y2) to max(y1, y2) through the pattern, applied from
// the bottom end.
void DrawPatternVLine(RowTable rows, std::int32_t x, std::int32_t y1, std::int32_t y2, std::int32_t colour,
                      std::uint16_t* pattern);

// Row y from x0 to x1, both ends included, colour running from c0 at x0 to
// about c1 at x1 in 8.8 fixed point: the truncated step may end one or more
// below c1. The walk starts at the smaller colour. x0 = x1 draws nothing.
void DrawGradientHLine(RowTable rows, std::int32_t x0, std::int32_t y, std::int32_t x1, std::int32_t c0,
                       std::int32_t c1);
