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

// ---- Pixel arithmetic -------------------------------------------------------
//
// Each routine reads pixels and writes back a value computed from them. Values
// and amounts are their low 8 bits, unsigned; Sat routines stop at 0 and 255
// instead of wrapping.

// Pixel (x, y) as 0..255.
std::int32_t GetPixel(RowTable rows, std::int32_t x, std::int32_t y);

// Pixel (x, y) plus 1, saturating.
void IncPixelSat(RowTable rows, std::int32_t x, std::int32_t y);

// Pixel (x, y) minus 1, saturating.
void DecPixelSat(RowTable rows, std::int32_t x, std::int32_t y);

// Pixel (x, y) plus value, saturating.
void AddPixelSat(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t value);

// Pixel (x, y) minus value, saturating.
void SubPixelSat(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t value);

// Pixel (x, y) exclusive-or value.
void XorPixel(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t value);

// Pixel (x, y) becomes (256 - v) mod 256: 0 and 128 stay.
void NegatePixel(RowTable rows, std::int32_t x, std::int32_t y);

// Pixel (x, y) becomes table[v]; the table holds 256 entries.
void MapPixel(RowTable rows, std::int32_t x, std::int32_t y, const std::uint8_t* table);

// Pixel (x, y) becomes the larger of v / 2 and floor.
void HalvePixelFloor(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t floor);

// Pixel (x, y) becomes the smaller of 2 * v and ceiling.
void DoublePixelCeil(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t ceiling);

// The 2 by 2 block whose lower-left pixel is (x, y): each plus amount, saturating.
void AddBlock2Sat(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t amount);

// (x, y) and its four direct neighbours: each plus amount, saturating.
void AddPlusSat(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t amount);

// The 3 by 3 square centred one pixel RIGHT of (x, y): centre plus amount, its
// direct neighbours plus amount / 2, its corners plus amount / 4, saturating.
void AddGlow3(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t amount);

// The plus centred one pixel RIGHT of (x, y): centre set to colour; each arm set
// to (colour - 18) mod 256 where that is not below its old value. A colour below
// 18 wraps to a bright arm.
void DrawGlowPlus(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour);

// Pixels x .. x + 3 of each row from y2 down to y1, each plus amount,
// saturating. Row y2 is always changed: y2 < y1 changes that row only.
void AddVBar4Sat(RowTable rows, std::int32_t x, std::int32_t y1, std::int32_t y2, std::int32_t amount);

// Scatter operations. Element i of source (count elements, handled from the
// last to the first) selects the byte at offset + i + source[i] of the pixel
// block, counted from entry 0: a source of zeros walks count bytes from offset,
// and source[i] = k * width lifts element i by k rows. Elements that select the
// same byte each apply their operation to it.

// Each selected byte plus 1, saturating.
void ScatterIncSat(RowTable rows, const std::uint16_t* source, std::int32_t offset, std::int32_t count);

// Each selected byte minus 1, saturating.
void ScatterDecSat(RowTable rows, const std::uint16_t* source, std::int32_t offset, std::int32_t count);

// Each selected byte plus amount, saturating.
void ScatterAddSat(RowTable rows, const std::uint16_t* source, std::int32_t offset, std::int32_t count,
                   std::int32_t amount);

// Each selected byte minus amount, saturating.
void ScatterSubSat(RowTable rows, const std::uint16_t* source, std::int32_t offset, std::int32_t count,
                   std::int32_t amount);

// ---- Point lists and dash patterns ------------------------------------------
//
// A point list is an array of pointers to point records, entry i pointing to
// point i; the count comes separately. Points are not checked: all lie inside
// the layer.

// A point with its own colour, of which the low 8 bits are written.
struct ColoredPoint {
  std::int32_t x;
  std::int32_t y;
  std::int32_t colour;
};

// sqrt(2) - 1 in units of 1/65536: the extra length of a diagonal step.
constexpr std::uint16_t DiagonalStep = 0x6A0A;

// Pixel (firstX + i, rowNumbers[i]) for i from 0 to count - 1: one per column.
void PlotProfile(RowTable rows, const std::int32_t* rowNumbers, std::int32_t firstX, std::int32_t count,
                 std::int32_t colour);

// Every point of the list, plotted from the last entry to the first.
void PlotPointList(RowTable rows, const Point* const* list, std::int32_t count, std::int32_t colour);

// Every point in its own colour, last entry first: where points coincide the
// lowest index wins.
void PlotPointListColored(RowTable rows, const ColoredPoint* const* list, std::int32_t count);

// Dashed point lists. Each point rotates the caller's pattern word right and is
// drawn when the bit leaving bit 0 was 1. Each step to a point that differs in
// both x and y from the last DRAWN point adds DiagonalStep to the caller's
// accumulator, and a carry passes one more pattern bit undrawn, so dashes keep
// their length along diagonals. Until a point has been drawn in the call, point
// 0 counts as the last drawn one. The step into the first point of a call is
// never charged: a path split at a diagonal step loses that step's fraction.
// Both words are read once and written back once; count is at least 1.
void PlotPointListPattern(RowTable rows, const Point* const* list, std::int32_t count, std::int32_t colour,
                          std::uint16_t* pattern, std::uint16_t* accumulator);

// As PlotPointListPattern, but each point first adds step to the accumulator:
// a 1-bit draws the point at once, a 0-bit holds until the accumulator carries,
// which stretches the gaps by about 65536 / step and leaves the dots single.
void PlotPointListPatternScaled(RowTable rows, const Point* const* list, std::int32_t count, std::int32_t colour,
                                std::uint16_t* pattern, std::uint16_t* accumulator, std::uint16_t step);

// Count - 1 plus floor((32768 + DiagonalStep * d) / 65536) for d diagonal steps:
// the path length with each diagonal counted as about sqrt(2). Count is at
// least 2 and the records lie one after another.
std::int32_t PathLength(const Point* const* list, std::int32_t count);
