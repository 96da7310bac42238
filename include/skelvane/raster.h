// SPDX-License-Identifier: MIT
/// @file
/// The raster library: small routines that draw into 8-bit palette-indexed layers.
///
/// Every routine reaches pixels through a RowTable and plain 32-bit integers.
/// The routines neither check nor clip: callers keep every touched pixel inside
/// the layer and provide room for every table they pass. They own nothing and
/// keep no state. Colour arguments are 32-bit integers of which only the low
/// 8 bits count.
///
/// Having no state, the routines may run on any thread, several at once as long
/// as each works on its own layer.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#pragma GCC visibility push(default)  // the library's interface

/// Skelvane's SDK: the raster routines and the TXImage3 control.
namespace skelvane {

/// One entry per pixel row. Entry y holds the address of the leftmost
/// pixel of row y, rows counted from the bottom of the picture as displayed
/// (y grows upward). The layer's pixels are one contiguous block starting at
/// entry 0, bottom row first; the stride (entry 1 - entry 0) equals the width,
/// so pixel (x, y) is entry y + x and the offset of (x, y) in the block is
/// entry y - entry 0 + x.
///
/// A RowTable has at least two entries, even for a layer of one row: the
/// routines read the stride from entries 0 and 1.
using RowTable = std::uint8_t* const*;

/// A point or an offset: x, then y, y upward. Tables of points are plain arrays.
struct Point {
  std::int32_t x;  ///< The column, counted from the left.
  std::int32_t y;  ///< The row, counted from the bottom.
};

/// A rectangle of layer pixels, y upward as in the RowTable, both corners
/// included; empty when left > right or bottom > top.
struct LayerArea {
  std::int32_t left;    ///< The leftmost column.
  std::int32_t bottom;  ///< The lowest row.
  std::int32_t right;   ///< The rightmost column.
  std::int32_t top;     ///< The highest row.
};

/// A layer as the clipped routines see it: its RowTable, its size, and the
/// clip rectangle, the part of the layer they may change (the whole layer
/// unless narrowed).
///
/// Each routine that reads or writes pixels has a clipped form of the same name
/// and arguments, a Layer in place of the RowTable. It takes any 32-bit
/// arguments: it changes exactly the pixels that the routine would change on a
/// layer without bounds and that lie inside the clip rectangle, to the same
/// values, and no other byte; pattern words, accumulators and results end as
/// the routine's would. Where the routine's arithmetic would leave 32 bits, the
/// clipped form computes its definition exactly. A primitive wholly inside the
/// clip rectangle costs the routine plus one test of its bounding box; one far
/// larger than the layer costs about what its visible part costs.
///
/// The clipped routines read the stride as the width and never entry 1, so a
/// layer of one row needs one entry.
class Layer {
 public:
  /// The layer of width x height pixels whose rows are `rows` (stride = width),
  /// clipped to the whole of it. A width or height below 1 gives an empty clip.
  constexpr Layer(RowTable rows, std::int32_t width, std::int32_t height)
      : rows_(rows), width_(width), height_(height), clip_{0, 0, width - 1, height - 1} {}

  /// This layer with its clip rectangle narrowed to the part that also lies
  /// in `area`: possibly empty, never outside the layer.
  constexpr Layer Narrowed(const LayerArea& area) const {
    Layer narrowed = *this;
    narrowed.clip_ = {area.left > clip_.left ? area.left : clip_.left,
                      area.bottom > clip_.bottom ? area.bottom : clip_.bottom,
                      area.right < clip_.right ? area.right : clip_.right,
                      area.top < clip_.top ? area.top : clip_.top};
    return narrowed;
  }

  /// The layer's RowTable.
  constexpr RowTable Rows() const { return rows_; }
  /// Pixels per row, and the stride.
  constexpr std::int32_t Width() const { return width_; }
  /// The number of rows.
  constexpr std::int32_t Height() const { return height_; }
  /// The clip rectangle: inside the layer, or empty.
  constexpr const LayerArea& Clip() const { return clip_; }

 private:
  RowTable rows_;
  std::int32_t width_;
  std::int32_t height_;
  LayerArea clip_;
};

/// @name Basics
/// @{

/// Sets pixel (x, y) to colour.
void PutPixel(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour);

/// Sets the first 4 * ((width * height) / 4) bytes of the block, in 32-bit
/// words; a product that is not a multiple of 4 leaves its last bytes alone.
///
/// It counts bytes from entry 0, not rows: to fill a whole layer, pass the
/// stride as width. A TXImage3 layer's stride is its width rounded up to a
/// multiple of 8 (TXImage3::ResizeBmp), so the width asked for leaves the
/// top rows partly unfilled.
void FillLayer(RowTable rows, std::int32_t width, std::int32_t height, std::int32_t colour);

/// As FillLayer with colour 0, and with the same count of bytes: pass the stride as width.
void ClearLayer(RowTable rows, std::int32_t width, std::int32_t height);

/// Row y from min(x1, x2) to max(x1, x2), both ends included. Note the order:
/// start x, row, end x.
void DrawHLine(RowTable rows, std::int32_t x1, std::int32_t y, std::int32_t x2, std::int32_t colour);

/// Column x from min(y1, y2) to max(y1, y2), both ends included.
void DrawVLine(RowTable rows, std::int32_t x, std::int32_t y1, std::int32_t y2, std::int32_t colour);

/// The line from (x0, y0) to (x1, y1), both ends included: the classic integer
/// walk, one pixel for each column (each row where the line is steeper than 45
/// degrees) between the ends, at the nearest pixel of the exact line, halves
/// rounded up; so the same pixels whichever end comes first. Each axis's extent
/// is below 2^30: the walk keeps twice it in 32 bits.
void DrawLine(RowTable rows, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
              std::int32_t colour);

/// PutPixel, clipped.
void PutPixel(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour);
/// FillLayer, clipped: of the bytes it counts from entry 0, those in the clip
/// rectangle. A width or height below 1 fills nothing.
void FillLayer(const Layer& layer, std::int32_t width, std::int32_t height, std::int32_t colour);
/// ClearLayer, clipped as FillLayer.
void ClearLayer(const Layer& layer, std::int32_t width, std::int32_t height);
/// DrawHLine, clipped.
void DrawHLine(const Layer& layer, std::int32_t x1, std::int32_t y, std::int32_t x2, std::int32_t colour);
/// DrawVLine, clipped.
void DrawVLine(const Layer& layer, std::int32_t x, std::int32_t y1, std::int32_t y2, std::int32_t colour);
/// DrawLine, clipped.
void DrawLine(const Layer& layer, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
              std::int32_t colour);

/// @}

/// @name Circles and discs
/// The outline O of radius r about (cx, cy) is the ring of MirrorCircleQuadrant
/// moved to the centre; the disc D is O and everything inside it, row by row as
/// BuildDiscSpanTables gives. r >= 1, and the square from (cx - r, cy - r) to
/// (cx + r, cy + r) must lie inside the layer: nothing outside it is touched.
/// @{

/// Sets every pixel of O to colour.
void DrawCircle(RowTable rows, std::int32_t cx, std::int32_t cy, std::int32_t r, std::int32_t colour);

/// Exclusive-ors every pixel of O with value exactly once: a second call restores the layer.
void XorCircle(RowTable rows, std::int32_t cx, std::int32_t cy, std::int32_t r, std::int32_t value);

/// Sets every pixel of D to colour.
void FillDisc(RowTable rows, std::int32_t cx, std::int32_t cy, std::int32_t r, std::int32_t colour);

/// Sets O to border and the rest of D to fill. Note the order: border before fill.
void FillDiscBordered(RowTable rows, std::int32_t cx, std::int32_t cy, std::int32_t r, std::int32_t border,
                      std::int32_t fill);

/// DrawCircle, clipped. A radius below 1 draws nothing.
void DrawCircle(const Layer& layer, std::int32_t cx, std::int32_t cy, std::int32_t r, std::int32_t colour);
/// XorCircle, clipped. A radius below 1 draws nothing.
void XorCircle(const Layer& layer, std::int32_t cx, std::int32_t cy, std::int32_t r, std::int32_t value);
/// FillDisc, clipped. A radius below 1 draws nothing.
void FillDisc(const Layer& layer, std::int32_t cx, std::int32_t cy, std::int32_t r, std::int32_t colour);
/// FillDiscBordered, clipped. A radius below 1 draws nothing.
void FillDiscBordered(const Layer& layer, std::int32_t cx, std::int32_t cy, std::int32_t r, std::int32_t border,
                      std::int32_t fill);

/// @}

/// Not part of the interface: the octant walk behind QuadrantPointCount, here
/// so that the count stays a constant expression. The circle tables, outlines
/// and discs all step this one walk.
namespace detail {

// Walks the points (a, b) of one octant of the circle of radius r >= 1, from
// (r, 0) counterclockwise to the 45 degree diagonal: b rises by one per step,
// a falls by at most one. The last point has a == b or a == b + 1.
struct OctantStepper {
  std::int32_t a;
  std::int32_t b = 0;
  std::int32_t d;  // the decision value, kept at 4x scale so it stays an integer

  constexpr explicit OctantStepper(std::int32_t r) : a(r), d(5 - 4 * r) {}

  constexpr bool inOctant() const { return a >= b; }

  // True when the next step lowers a: the current point is the last one with this a.
  constexpr bool fallsNext() const { return d >= 0; }

  // Moves to the next point; true when a fell by one.
  constexpr bool step() {
    const bool falls = fallsNext();
    d += falls ? 8 * (b - a) + 20 : 8 * b + 12;
    ++b;
    if (falls) --a;
    return falls;
  }
};

// The last point of the octant of radius r.
constexpr OctantStepper LastOctantPoint(std::int32_t r) {
  OctantStepper last(r);
  for (OctantStepper s(r); s.inOctant(); s.step()) last = s;
  return last;
}

}  // namespace detail

/// @name Circle path tables
/// The tables hold offsets from the circle's centre, y upward. The octant
/// sequence of radius r (midpoint rule, decision value 5 - 4r) fixes their points
/// and the pixels of the circles and discs below alike.
/// @{

/// The number of points BuildCircleQuadrant writes for radius r >= 1: the
/// octant and its mirror image, a last point on the diagonal once. A constant
/// expression, so that fixed tables can be sized by it.
constexpr std::int32_t QuadrantPointCount(std::int32_t r) {
  const detail::OctantStepper last = detail::LastOctantPoint(r);
  const std::int32_t octant = last.b + 1;
  return last.a == last.b ? 2 * octant - 1 : 2 * octant;
}

/// Writes the n points of the quadrant of radius r >= 1, from (r, 0) to (0, r),
/// each an 8-neighbour of the next and none twice; stores n in *count. The
/// quadrant table needs room for QuadrantPointCount(r) points.
void BuildCircleQuadrant(std::int32_t r, Point* quadrant, std::int32_t* count);

/// Writes the 4n - 3 points of the whole ring, counterclockwise from (r, 0) back
/// to a repeat of (r, 0), from a quadrant of n >= 3 points.
void MirrorCircleQuadrant(const Point* quadrant, Point* circle, std::int32_t n);

/// Writes the rows r down to -r of the disc, 2r + 1 entries per table: (-w, y) to
/// left and (w, y) to right, w the outline's largest x on row y. Left comes first.
void BuildDiscSpanTables(const Point* quadrant, Point* left, Point* right, std::int32_t n, std::int32_t* count);

/// The tables of a disc: BuildDiscSpanTables's left and right tables.
struct DiscSpans {
  std::vector<Point> left;   ///< (-w, y) for the rows r down to -r.
  std::vector<Point> right;  ///< (w, y) for the rows r down to -r.
};

/// BuildCircleQuadrant's points for radius r, in a table of their own. A
/// radius below 1 gives none; one above 2^20, whose tables would take tens of
/// megabytes, throws std::length_error.
std::vector<Point> BuildCircleQuadrant(std::int32_t r);
/// MirrorCircleQuadrant's ring of a quadrant, in a table of its own. A
/// quadrant of fewer than 3 points gives none; one of more than 2^31 - 1
/// throws std::length_error.
std::vector<Point> MirrorCircleQuadrant(std::span<const Point> quadrant);
/// BuildDiscSpanTables's tables of a quadrant, in tables of their own. A
/// quadrant of fewer than 2 points gives none; one of more than 2^31 - 1
/// throws std::length_error.
DiscSpans BuildDiscSpanTables(std::span<const Point> quadrant);

/// @}

/// @name Layer-to-layer line copy
/// @{

/// Copies the line (x0, y0)-(x1, y1), both ends included, from source into the
/// same pixels of destination (same size): the 2x2 block right of and above every
/// point of the walk, or only the point and its right neighbour when the line is
/// steep and runs right and down. Equal ends copy nothing. Swapping the ends can
/// change the pixels.
///
/// Both ends lie in columns 0 to width - 2 and rows 0 to height - 2: an end on
/// the right column or the top row writes outside the layer.
void CopyLine(RowTable source, RowTable destination, std::int32_t x0, std::int32_t y0, std::int32_t x1,
              std::int32_t y1);

/// CopyLine, clipped: only pixels inside both clip rectangles are copied, and
/// any ends are allowed; at any extent, point k of the walk lies k pixels along
/// the major axis and (32768 + k * floor(65536 * minor / major)) / 65536 along
/// the minor one. Layers of different widths copy nothing.
void CopyLine(const Layer& source, const Layer& destination, std::int32_t x0, std::int32_t y0, std::int32_t x1,
              std::int32_t y1);

/// @}

/// @name Colour remapping and afterglow
/// The decay rules read an index as: 0..15 fixed colours that no decay changes;
/// 16..31 gone (0) after one step; from 32 up, band = index / 32 and
/// brightness = index % 32, the band base being brightness 0.
///
/// The row-count forms treat the first 4 * ((stride * rowCount) / 4) bytes from
/// entry 0 (rowCount rows of a layer, less a partial last word) in 32-bit words.
///
/// The byte-count forms treat width * height bytes from entry 0, whatever the
/// stride: as with FillLayer, pass the stride as width to treat whole rows.
/// @{

/// One brightness step down; 16..31 and every band base become 0.
extern const std::array<std::uint8_t, 256> DecayToBlackTable;
/// As DecayToBlackTable, but the bases 64, 96, ..., 224 keep their index (32 still becomes 0).
extern const std::array<std::uint8_t, 256> DecayToBaseTable;
/// As DecayToBlackTable with bands of 16 levels from 32 up: 48, 80, ..., 240 also become 0.
extern const std::array<std::uint8_t, 256> DecayToBlack16Table;

/// Row-count form: each byte v becomes DecayToBlackTable[v] when flag is 0,
/// DecayToBaseTable[v] for any other flag.
void RemapLayer(RowTable rows, std::int32_t rowCount, std::int32_t flag);
/// Row-count form: each byte v becomes DecayToBlack16Table[v].
void RemapLayer16(RowTable rows, std::int32_t rowCount);
/// Row-count form: one step down, except bytes below 32 and band bases, which
/// stay: nothing is ever cleared.
void FadeLayerKeepBase(RowTable rows, std::int32_t rowCount);
/// How the three remaps above run on this processor: "avx512vbmi" (their tables
/// looked up by byte permutes), "avx2" or "sse2" (the rules worked out in vectors of
/// that width) on x86-64, "generic" (GCC's generic 16-byte vectors) elsewhere. For
/// tests and reports.
const char* RemapPath();

/// Byte-count form: a byte whose low five bits are 0 becomes 0; any other byte one less.
void FadeLayer32(RowTable rows, std::int32_t width, std::int32_t height);
/// Byte-count form: a byte whose low six bits are 0 becomes 0; any other byte one less.
void FadeLayer64(RowTable rows, std::int32_t width, std::int32_t height);
/// Byte-count form: each byte v becomes v - a, or 0 below a, where a is the low byte of amount.
void SubtractLayerSat(RowTable rows, std::int32_t width, std::int32_t height, std::int32_t amount);

/// RemapLayer, clipped: of the bytes it treats, those in the clip rectangle. A
/// row count below 1 treats none.
void RemapLayer(const Layer& layer, std::int32_t rowCount, std::int32_t flag);
/// RemapLayer16, clipped as RemapLayer.
void RemapLayer16(const Layer& layer, std::int32_t rowCount);
/// FadeLayerKeepBase, clipped as RemapLayer.
void FadeLayerKeepBase(const Layer& layer, std::int32_t rowCount);
/// FadeLayer32, clipped: of the bytes it treats, those in the clip rectangle.
/// A width or height below 1 treats none.
void FadeLayer32(const Layer& layer, std::int32_t width, std::int32_t height);
/// FadeLayer64, clipped as FadeLayer32.
void FadeLayer64(const Layer& layer, std::int32_t width, std::int32_t height);
/// SubtractLayerSat, clipped as FadeLayer32.
void SubtractLayerSat(const Layer& layer, std::int32_t width, std::int32_t height, std::int32_t amount);

/// @}

/// @name Point markers
/// Fixed shapes stamped with straight stores. Each keeps its own anchor: the
/// rings of 5, 7 and 9, their filled forms, DrawPlus and DrawDot3 are centred on
/// (x, y); the size-3 rings cover x-2..x, y-2..y (centre (x-1, y-1)); the size-4
/// rings cover x-1..x+2, y-1..y+2; the blocks cover x..x+n-1, y..y+n-1.
/// @{

/// Entry i holds eight copies of byte i: ready-made row words for the markers.
extern const std::array<std::uint64_t, 256> ReplicatedColorTable;

/// The four direct neighbours of (x-1, y-1); the anchor itself stays unset.
void DrawRing3(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour);
/// 4 x 4 square without its corners and its 2 x 2 middle; (x, y) is the middle's lower left.
void DrawRing4(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour);
/// 5 x 5 outline without its corners.
void DrawRing5(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour);
/// 7 x 7 outline with corners cut in three steps.
void DrawRing7(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour);
/// 9 x 9 outline with corners cut in three steps.
void DrawRing9(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour);
/// DrawRing3 with its hole in the inside colour.
void DrawFilledRing3(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour, std::int32_t inside);
/// DrawRing4 with its hole in the inside colour.
void DrawFilledRing4(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour, std::int32_t inside);
/// DrawRing5 with its hole in the inside colour.
void DrawFilledRing5(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour, std::int32_t inside);
/// DrawRing7 with its hole in the inside colour.
void DrawFilledRing7(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour, std::int32_t inside);
/// (x, y) and its four direct neighbours.
void DrawPlus(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour);
/// The full 3 x 3 square centred on (x, y).
void DrawDot3(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour);
/// Full square of 2 from (x, y) up and right.
void DrawBlock2(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour);
/// Full square of 4 from (x, y) up and right.
void DrawBlock4(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour);
/// Full square of 6 from (x, y) up and right.
void DrawBlock6(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour);
/// Square of 4 from (x, y) up and right, without its four corner pixels.
void DrawRoundBlock4(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour);
/// Square of 5 from (x, y) up and right, without its four corner pixels.
void DrawRoundBlock5(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour);
/// 6 x 6 square from (x, y) up and right with three pixels cut at each corner (rows 2, 4, 6, 6, 4, 2).
void DrawRoundBlock6(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour);

/// DrawRing3, clipped.
void DrawRing3(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour);
/// DrawRing4, clipped.
void DrawRing4(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour);
/// DrawRing5, clipped.
void DrawRing5(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour);
/// DrawRing7, clipped.
void DrawRing7(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour);
/// DrawRing9, clipped.
void DrawRing9(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour);
/// DrawFilledRing3, clipped.
void DrawFilledRing3(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour, std::int32_t inside);
/// DrawFilledRing4, clipped.
void DrawFilledRing4(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour, std::int32_t inside);
/// DrawFilledRing5, clipped.
void DrawFilledRing5(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour, std::int32_t inside);
/// DrawFilledRing7, clipped.
void DrawFilledRing7(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour, std::int32_t inside);
/// DrawPlus, clipped.
void DrawPlus(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour);
/// DrawDot3, clipped.
void DrawDot3(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour);
/// DrawBlock2, clipped.
void DrawBlock2(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour);
/// DrawBlock4, clipped.
void DrawBlock4(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour);
/// DrawBlock6, clipped.
void DrawBlock6(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour);
/// DrawRoundBlock4, clipped.
void DrawRoundBlock4(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour);
/// DrawRoundBlock5, clipped.
void DrawRoundBlock5(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour);
/// DrawRoundBlock6, clipped.
void DrawRoundBlock6(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour);

/// @}

/// @name Patterned and gradient lines
/// A pattern word is 16 bits in the caller's memory. Each pixel rotates it right
/// by one bit and is drawn when the bit leaving bit 0 was 1; the word is left
/// where the next line continues, so a dash pattern runs on across lines.
/// @{

/// Row y from min(x1, x2) to max(x1, x2) through the pattern, always applied
/// from the left end whatever the order of the ends.
void DrawPatternHLine(RowTable rows, std::int32_t x1, std::int32_t y, std::int32_t x2, std::int32_t colour,
                      std::uint16_t* pattern);

/// Column x from min(y1, y2) to max(y1, y2) through the pattern, applied from
/// the bottom end.
void DrawPatternVLine(RowTable rows, std::int32_t x, std::int32_t y1, std::int32_t y2, std::int32_t colour,
                      std::uint16_t* pattern);

/// Row y from x0 to x1, both ends included, colour running from c0 at x0 to
/// about c1 at x1 in 8.8 fixed point: the truncated step may end one or more
/// below c1. The walk starts at the smaller colour. x0 = x1 draws nothing.
void DrawGradientHLine(RowTable rows, std::int32_t x0, std::int32_t y, std::int32_t x1, std::int32_t c0,
                       std::int32_t c1);

/// DrawPatternHLine, clipped: the word turns on for every pixel of the line, drawn or not.
void DrawPatternHLine(const Layer& layer, std::int32_t x1, std::int32_t y, std::int32_t x2, std::int32_t colour,
                      std::uint16_t* pattern);
/// DrawPatternVLine, clipped: the word turns on for every pixel of the line, drawn or not.
void DrawPatternVLine(const Layer& layer, std::int32_t x, std::int32_t y1, std::int32_t y2, std::int32_t colour,
                      std::uint16_t* pattern);
/// DrawGradientHLine, clipped.
void DrawGradientHLine(const Layer& layer, std::int32_t x0, std::int32_t y, std::int32_t x1, std::int32_t c0,
                       std::int32_t c1);

/// @}

/// @name Pixel arithmetic
/// Each routine reads pixels and writes back a value computed from them. Values
/// and amounts are their low 8 bits, unsigned; Sat routines stop at 0 and 255
/// instead of wrapping.
/// @{

/// Pixel (x, y) as 0..255.
std::int32_t GetPixel(RowTable rows, std::int32_t x, std::int32_t y);

/// Pixel (x, y) plus 1, saturating.
void IncPixelSat(RowTable rows, std::int32_t x, std::int32_t y);

/// Pixel (x, y) minus 1, saturating.
void DecPixelSat(RowTable rows, std::int32_t x, std::int32_t y);

/// Pixel (x, y) plus value, saturating.
void AddPixelSat(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t value);

/// Pixel (x, y) minus value, saturating.
void SubPixelSat(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t value);

/// Pixel (x, y) exclusive-or value.
void XorPixel(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t value);

/// Pixel (x, y) becomes (256 - v) mod 256: 0 and 128 stay.
void NegatePixel(RowTable rows, std::int32_t x, std::int32_t y);

/// Pixel (x, y) becomes table[v]; the table holds 256 entries.
void MapPixel(RowTable rows, std::int32_t x, std::int32_t y, const std::uint8_t* table);

/// Pixel (x, y) becomes the larger of v / 2 and floor.
void HalvePixelFloor(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t floor);

/// Pixel (x, y) becomes the smaller of 2 * v and ceiling.
void DoublePixelCeil(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t ceiling);

/// The 2 by 2 block whose lower-left pixel is (x, y): each plus amount, saturating.
void AddBlock2Sat(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t amount);

/// (x, y) and its four direct neighbours: each plus amount, saturating.
void AddPlusSat(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t amount);

/// The 3 by 3 square centred one pixel RIGHT of (x, y): centre plus amount, its
/// direct neighbours plus amount / 2, its corners plus amount / 4, saturating.
void AddGlow3(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t amount);

/// The plus centred one pixel RIGHT of (x, y): centre set to colour; each arm set
/// to (colour - 18) mod 256 where that is not below its old value. A colour below
/// 18 wraps to a bright arm.
void DrawGlowPlus(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour);

/// Pixels x .. x + 3 of each row from y2 down to y1, each plus amount,
/// saturating. Row y2 is always changed: y2 < y1 changes that row only.
void AddVBar4Sat(RowTable rows, std::int32_t x, std::int32_t y1, std::int32_t y2, std::int32_t amount);

/// GetPixel, clipped: -1 for a pixel outside the clip rectangle, which is not read.
std::int32_t GetPixel(const Layer& layer, std::int32_t x, std::int32_t y);
/// IncPixelSat, clipped.
void IncPixelSat(const Layer& layer, std::int32_t x, std::int32_t y);
/// DecPixelSat, clipped.
void DecPixelSat(const Layer& layer, std::int32_t x, std::int32_t y);
/// AddPixelSat, clipped.
void AddPixelSat(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t value);
/// SubPixelSat, clipped.
void SubPixelSat(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t value);
/// XorPixel, clipped.
void XorPixel(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t value);
/// NegatePixel, clipped.
void NegatePixel(const Layer& layer, std::int32_t x, std::int32_t y);
/// MapPixel, clipped.
void MapPixel(const Layer& layer, std::int32_t x, std::int32_t y, const std::uint8_t* table);
/// HalvePixelFloor, clipped.
void HalvePixelFloor(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t floor);
/// DoublePixelCeil, clipped.
void DoublePixelCeil(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t ceiling);
/// AddBlock2Sat, clipped.
void AddBlock2Sat(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t amount);
/// AddPlusSat, clipped.
void AddPlusSat(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t amount);
/// AddGlow3, clipped.
void AddGlow3(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t amount);
/// DrawGlowPlus, clipped.
void DrawGlowPlus(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour);
/// AddVBar4Sat, clipped.
void AddVBar4Sat(const Layer& layer, std::int32_t x, std::int32_t y1, std::int32_t y2, std::int32_t amount);

/// @}

/// @name Scatter operations
/// Pixel arithmetic on scattered bytes. Element i of source (count elements, handled from the
/// last to the first) selects the byte at offset + i + source[i] of the pixel
/// block, counted from entry 0: a source of zeros walks count bytes from offset,
/// and source[i] = k * width lifts element i by k rows. Elements that select the
/// same byte each apply their operation to it.
/// @{

/// Each selected byte plus 1, saturating.
void ScatterIncSat(RowTable rows, const std::uint16_t* source, std::int32_t offset, std::int32_t count);

/// Each selected byte minus 1, saturating.
void ScatterDecSat(RowTable rows, const std::uint16_t* source, std::int32_t offset, std::int32_t count);

/// Each selected byte plus amount, saturating.
void ScatterAddSat(RowTable rows, const std::uint16_t* source, std::int32_t offset, std::int32_t count,
                   std::int32_t amount);

/// Each selected byte minus amount, saturating.
void ScatterSubSat(RowTable rows, const std::uint16_t* source, std::int32_t offset, std::int32_t count,
                   std::int32_t amount);

/// ScatterIncSat, clipped: an element whose byte (offset + i + source[i], counted
/// without overflow) lies outside the clip rectangle is passed over. A count
/// below 1 changes nothing.
void ScatterIncSat(const Layer& layer, const std::uint16_t* source, std::int32_t offset, std::int32_t count);
/// ScatterDecSat, clipped as ScatterIncSat.
void ScatterDecSat(const Layer& layer, const std::uint16_t* source, std::int32_t offset, std::int32_t count);
/// ScatterAddSat, clipped as ScatterIncSat.
void ScatterAddSat(const Layer& layer, const std::uint16_t* source, std::int32_t offset, std::int32_t count,
                   std::int32_t amount);
/// ScatterSubSat, clipped as ScatterIncSat.
void ScatterSubSat(const Layer& layer, const std::uint16_t* source, std::int32_t offset, std::int32_t count,
                   std::int32_t amount);

/// @}

/// @name Point lists and dash patterns
/// A point list is an array of pointers to point records, entry i pointing to
/// point i; the count comes separately. Points are not checked: all lie inside
/// the layer.
/// @{

/// A point with its own colour, of which the low 8 bits are written.
struct ColoredPoint {
  std::int32_t x;       ///< The column, counted from the left.
  std::int32_t y;       ///< The row, counted from the bottom.
  std::int32_t colour;  ///< The colour; its low 8 bits are written.
};

/// sqrt(2) - 1 in units of 1/65536: the extra length of a diagonal step.
constexpr std::uint16_t DiagonalStep = 0x6A0A;

/// Pixel (firstX + i, rowNumbers[i]) for i from 0 to count - 1: one per column.
void PlotProfile(RowTable rows, const std::int32_t* rowNumbers, std::int32_t firstX, std::int32_t count,
                 std::int32_t colour);

/// Every point of the list, plotted from the last entry to the first.
void PlotPointList(RowTable rows, const Point* const* list, std::int32_t count, std::int32_t colour);

/// Every point in its own colour, last entry first: where points coincide the
/// lowest index wins.
void PlotPointListColored(RowTable rows, const ColoredPoint* const* list, std::int32_t count);

/// Dashed point lists. Each point rotates the caller's pattern word right and is
/// drawn when the bit leaving bit 0 was 1. Each step to a point that differs in
/// both x and y from the last DRAWN point adds DiagonalStep to the caller's
/// accumulator, and a carry passes one more pattern bit undrawn, so dashes keep
/// their length along diagonals. Until a point has been drawn in the call, point
/// 0 counts as the last drawn one. The step into the first point of a call is
/// never charged: a path split at a diagonal step loses that step's fraction.
/// Both words are read once and written back once; count is at least 1.
void PlotPointListPattern(RowTable rows, const Point* const* list, std::int32_t count, std::int32_t colour,
                          std::uint16_t* pattern, std::uint16_t* accumulator);

/// As PlotPointListPattern, but each point first adds step to the accumulator:
/// a 1-bit draws the point at once, a 0-bit holds until the accumulator carries,
/// which stretches the gaps by about 65536 / step and leaves the dots single.
void PlotPointListPatternScaled(RowTable rows, const Point* const* list, std::int32_t count, std::int32_t colour,
                                std::uint16_t* pattern, std::uint16_t* accumulator, std::uint16_t step);

/// PlotProfile, clipped. A count below 1 plots nothing.
void PlotProfile(const Layer& layer, const std::int32_t* rowNumbers, std::int32_t firstX, std::int32_t count,
                 std::int32_t colour);
/// PlotPointList, clipped: any points. A count below 1 plots nothing.
void PlotPointList(const Layer& layer, const Point* const* list, std::int32_t count, std::int32_t colour);
/// PlotPointListColored, clipped: any points. A count below 1 plots nothing.
void PlotPointListColored(const Layer& layer, const ColoredPoint* const* list, std::int32_t count);
/// PlotPointListPattern, clipped: any points; a point outside the clip rectangle
/// counts as drawn where the routine would draw it. A count below 1 plots
/// nothing and leaves both words.
void PlotPointListPattern(const Layer& layer, const Point* const* list, std::int32_t count, std::int32_t colour,
                          std::uint16_t* pattern, std::uint16_t* accumulator);
/// PlotPointListPatternScaled, clipped as PlotPointListPattern.
void PlotPointListPatternScaled(const Layer& layer, const Point* const* list, std::int32_t count, std::int32_t colour,
                                std::uint16_t* pattern, std::uint16_t* accumulator, std::uint16_t step);

/// Count - 1 plus floor((32768 + DiagonalStep * d) / 65536) for d diagonal steps:
/// the path length with each diagonal counted as about sqrt(2). Count is at
/// least 2 and the records lie one after another.
std::int32_t PathLength(const Point* const* list, std::int32_t count);

/// @}

/// The raster library's own version.
namespace raster {
/// The version of the raster library the program runs with, "major.minor.patch".
/// SKELVANE_VERSION_STRING (skelvane/version.h) is that of the headers it was built with.
const char* Version();
}  // namespace raster

}  // namespace skelvane

#pragma GCC visibility pop
