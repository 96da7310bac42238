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

// ---- Layer-to-layer line copy ------------------------------------------------

// Copies the line (x0, y0)-(x1, y1), both ends included, from source into the
// same pixels of destination (same size): the 2x2 block right of and above every
// point of the walk, or only the point and its right neighbour when the line is
// steep and runs right and down. Equal ends copy nothing. Swapping the ends can
// change the pixels.
void CopyLine(RowTable source, RowTable destination, std::int32_t x0, std::int32_t y0, std::int32_t x1,
              std::int32_t y1);
