// SPDX-License-Identifier: MIT
/// @file
/// The raster library: small routines that draw into 8-bit palette-indexed layers.
///
/// Every routine comes in two faces of the same name and arguments, declared
/// side by side under one comment. The unclipped face takes a RowTable and
/// neither checks nor clips: the caller keeps every touched pixel inside the
/// layer and provides room for every table it passes (the preconditions say
/// what that takes). The clipped face takes a Layer in place of the RowTable
/// and any 32-bit arguments: it changes only pixels inside the Layer's clip
/// rectangle (see Layer). A few whole-layer routines have a clipped face alone,
/// taking their size from the Layer.
///
/// The routines own nothing and keep no state. Colour arguments are 32-bit
/// integers of which only the low 8 bits count. Having no state, they may run
/// on any thread, several at once as long as each works on its own layer.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#pragma GCC visibility push(default)  // the library's interface

/// Skelvane's SDK: the raster routines and the TXImage3 control.
namespace skelvane {

/// One entry per pixel row. Entry y holds the address of the leftmost pixel of
/// row y, rows counted from the bottom of the picture as displayed (y grows
/// upward). The layer's pixels are one contiguous block starting at entry 0,
/// bottom row first, its rows a stride apart (entry 1 - entry 0), so pixel
/// (x, y) is entry y + x and its offset in the block is y * stride + x.
///
/// The unclipped routines read the stride from entries 0 and 1, so a RowTable
/// has at least two entries, even for a layer of one row. The routines that
/// count bytes from entry 0 (FillLayer and the byte-count and row-count
/// remaps) know no width: to them a layer is as wide as its stride.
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

/// A layer as the clipped routines see it: its RowTable, its width and height
/// in pixels, its stride (the distance of its rows in bytes, at least the
/// width), and the clip rectangle, the part of the layer they may change (the
/// whole layer unless narrowed). The RowTable holds an entry for each of the
/// height rows, each a stride after the one before; the clipped routines never
/// read an entry outside the clip rectangle's rows.
///
/// A clipped routine takes any 32-bit arguments: it changes exactly the pixels
/// that its unclipped face would change on a layer without bounds and that lie
/// inside the clip rectangle, to the same values, and no other byte; pattern
/// words, accumulators and results end as the unclipped face's would. Where
/// that face's arithmetic would leave 32 bits, the clipped one computes its
/// definition exactly. A primitive wholly inside the clip rectangle costs the
/// unclipped face plus one test of its bounding box; one far larger than the
/// layer costs about what its visible part costs.
///
/// A width or height below 1, or a stride below the width, makes a layer with
/// an empty clip rectangle, on which nothing is drawn. The routines check the
/// clip rectangle again: one that does not lie inside the layer's size, or a
/// stride below its width, counts as empty.
class Layer {
 public:
  /// The layer of width x height pixels whose rows are `rows`, clipped to the
  /// whole of it; the stride is the width.
  constexpr Layer(RowTable rows, std::int32_t width, std::int32_t height) : Layer(rows, width, height, width) {}

  /// The layer of width x height pixels whose rows are `rows`, `stride` bytes
  /// apart, clipped to the whole of it: a TXImage3 layer, whose rows are
  /// rounded up to a multiple of 8 bytes, or a view into a wider layer.
  constexpr Layer(RowTable rows, std::int32_t width, std::int32_t height, std::int32_t stride)
      : rows_(rows), width_(width), height_(height), stride_(stride), clip_(WholeOf(width, height, stride)) {}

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
  /// Pixels per row.
  constexpr std::int32_t Width() const { return width_; }
  /// The number of rows.
  constexpr std::int32_t Height() const { return height_; }
  /// The distance of the rows in bytes.
  constexpr std::int32_t Stride() const { return stride_; }
  /// The clip rectangle: inside the layer, or empty.
  constexpr const LayerArea& Clip() const { return clip_; }

 private:
  // The whole layer, or an empty rectangle for a size that holds no pixel.
  // Compared before anything is subtracted, so that no size can overflow.
  static constexpr LayerArea WholeOf(std::int32_t width, std::int32_t height, std::int32_t stride) {
    return width < 1 || height < 1 || stride < width ? LayerArea{0, 0, -1, -1} : LayerArea{0, 0, width - 1, height - 1};
  }

  RowTable rows_;
  std::int32_t width_;
  std::int32_t height_;
  std::int32_t stride_;
  LayerArea clip_;
};

/// @name Basics
/// @{

/// Sets pixel (x, y) to colour.
void PutPixel(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour);
void PutPixel(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour);  ///< Clipped.

/// Sets the first 4 * ((width * height) / 4) bytes of the block, counted from
/// entry 0 in 32-bit words; a product that is not a multiple of 4 leaves its
/// last bytes alone. Clipped, a width or height below 1 fills nothing.
///
/// It counts bytes, not rows: to fill whole rows, pass the stride as width (a
/// TXImage3 layer's stride is its width rounded up to a multiple of 8). The
/// clipped whole-layer form needs neither.
void FillLayer(RowTable rows, std::int32_t width, std::int32_t height, std::int32_t colour);
void FillLayer(const Layer& layer, std::int32_t width, std::int32_t height, std::int32_t colour);  ///< Clipped.

/// Sets every pixel of the layer inside the clip rectangle to colour.
void FillLayer(const Layer& layer, std::int32_t colour);

/// As FillLayer with colour 0, and with the same count of bytes.
void ClearLayer(RowTable rows, std::int32_t width, std::int32_t height);
void ClearLayer(const Layer& layer, std::int32_t width, std::int32_t height);  ///< Clipped.

/// Sets every pixel of the layer inside the clip rectangle to 0.
void ClearLayer(const Layer& layer);

/// Row y from min(x1, x2) to max(x1, x2), both ends included. Note the order:
/// start x, row, end x.
void DrawHLine(RowTable rows, std::int32_t x1, std::int32_t y, std::int32_t x2, std::int32_t colour);
void DrawHLine(const Layer& layer, std::int32_t x1, std::int32_t y, std::int32_t x2, std::int32_t colour);  ///< Clipped.

/// Column x from min(y1, y2) to max(y1, y2), both ends included.
void DrawVLine(RowTable rows, std::int32_t x, std::int32_t y1, std::int32_t y2, std::int32_t colour);
void DrawVLine(const Layer& layer, std::int32_t x, std::int32_t y1, std::int32_t y2, std::int32_t colour);  ///< Clipped.

/// The line from (x0, y0) to (x1, y1), both ends included: the classic integer
/// walk, one pixel for each column (each row where the line is steeper than 45
/// degrees) between the ends, at the nearest pixel of the exact line, halves
/// rounded up; so the same pixels whichever end comes first.
/// @pre Each axis's extent is below 2^30: the walk keeps twice it in 32 bits.
void DrawLine(RowTable rows, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
              std::int32_t colour);
void DrawLine(const Layer& layer, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
              std::int32_t colour);  ///< Clipped.

/// @}

/// @name Circles and discs
/// The outline O of radius r about (cx, cy) is the ring of MirrorCircleQuadrant
/// moved to the centre; the disc D is O and everything inside it, row by row as
/// BuildDiscSpanTables gives. Clipped, a radius below 1 draws nothing.
/// @{

/// Sets every pixel of O to colour.
/// @pre r >= 1, and the square from (cx - r, cy - r) to (cx + r, cy + r) lies
/// inside the layer (so for each routine here).
void DrawCircle(RowTable rows, std::int32_t cx, std::int32_t cy, std::int32_t r, std::int32_t colour);
void DrawCircle(const Layer& layer, std::int32_t cx, std::int32_t cy, std::int32_t r, std::int32_t colour);  ///< Clipped.

/// Exclusive-ors every pixel of O with value exactly once: a second call restores the layer.
void XorCircle(RowTable rows, std::int32_t cx, std::int32_t cy, std::int32_t r, std::int32_t value);
void XorCircle(const Layer& layer, std::int32_t cx, std::int32_t cy, std::int32_t r, std::int32_t value);  ///< Clipped.

/// Sets every pixel of D to colour.
void FillDisc(RowTable rows, std::int32_t cx, std::int32_t cy, std::int32_t r, std::int32_t colour);
void FillDisc(const Layer& layer, std::int32_t cx, std::int32_t cy, std::int32_t r, std::int32_t colour);  ///< Clipped.

/// Sets O to border and the rest of D to fill. Note the order: border before fill.
void FillDiscBordered(RowTable rows, std::int32_t cx, std::int32_t cy, std::int32_t r, std::int32_t border,
                      std::int32_t fill);
void FillDiscBordered(const Layer& layer, std::int32_t cx, std::int32_t cy, std::int32_t r, std::int32_t border,
                      std::int32_t fill);  ///< Clipped.

/// @}

/// Not part of the interface: the octant walk behind QuadrantPointCount, here
/// so that the count stays a constant expression. The circle tables, outlines
/// and discs all step this one walk. Being inline, the walk belongs to the ABI:
/// it changes only with the minor version.
namespace detail {

// Walks the points (a, b) of one octant of the circle of radius r >= 1, from
// (r, 0) counterclockwise to the 45 degree diagonal: b rises by one per step,
// a falls by at most one. The last point has a == b or a == b + 1. The decision
// value is kept in 64 bits: at 4x scale it passes 32 bits above a radius of 2^28.
struct OctantStepper {
  std::int32_t a;
  std::int32_t b = 0;
  std::int64_t d;  // the decision value, kept at 4x scale so it stays an integer

  constexpr explicit OctantStepper(std::int32_t r) : a(r), d(5 - 4 * std::int64_t{r}) {}

  constexpr bool inOctant() const { return a >= b; }

  // True when the next step lowers a: the current point is the last one with this a.
  constexpr bool fallsNext() const { return d >= 0; }

  // Moves to the next point; true when a fell by one.
  constexpr bool step() {
    const bool falls = fallsNext();
    d += falls ? 8 * (std::int64_t{b} - a) + 20 : 8 * std::int64_t{b} + 12;
    ++b;
    if (falls) --a;
    return falls;
  }
};

// The last point of the octant of radius r >= 1.
constexpr OctantStepper LastOctantPoint(std::int32_t r) {
  OctantStepper last(r);
  for (OctantStepper s(r); s.inOctant(); s.step()) last = s;
  return last;
}

}  // namespace detail

/// @name Circle path tables
/// The tables hold offsets from the circle's centre, y upward. The octant
/// sequence of radius r (midpoint rule, decision value 5 - 4r) fixes their points
/// and the pixels of the circles and discs alike. Each builder has a form that
/// writes into the caller's tables, which neither checks nor clips, and one that
/// returns tables of their own and takes any arguments.
/// @{

/// The number of points BuildCircleQuadrant writes for radius r: the octant and
/// its mirror image, a last point on the diagonal once; 0 for a radius below 1.
/// A constant expression, so that fixed tables can be sized by it; the count
/// passes 2^31 above a radius of about 1.5 * 10^9.
constexpr std::int64_t QuadrantPointCount(std::int32_t r) {
  if (r < 1) return 0;
  const detail::OctantStepper last = detail::LastOctantPoint(r);
  const std::int64_t octant = std::int64_t{last.b} + 1;
  return last.a == last.b ? 2 * octant - 1 : 2 * octant;
}

/// Writes the n points of the quadrant of radius r, from (r, 0) to (0, r), each
/// an 8-neighbour of the next and none twice, and stores n in *count. The
/// returning form gives none for a radius below 1 and throws std::length_error
/// above 2^20, whose tables would take tens of megabytes.
/// @pre r >= 1, and the quadrant table has room for QuadrantPointCount(r) points.
void BuildCircleQuadrant(std::int32_t r, Point* quadrant, std::int32_t* count);
std::vector<Point> BuildCircleQuadrant(std::int32_t r);  ///< Returning.

/// Writes the 4n - 3 points of the whole ring, counterclockwise from (r, 0) back
/// to a repeat of (r, 0), from a quadrant of n points. The returning form gives
/// none for a quadrant of fewer than 3 points and throws std::length_error for
/// one of more than 2^31 - 1.
/// @pre n >= 3, and the circle table has room for 4n - 3 points.
void MirrorCircleQuadrant(const Point* quadrant, Point* circle, std::int32_t n);
std::vector<Point> MirrorCircleQuadrant(std::span<const Point> quadrant);  ///< Returning.

/// The tables of a disc: BuildDiscSpanTables's left and right tables.
struct DiscSpans {
  std::vector<Point> left;   ///< (-w, y) for the rows r down to -r.
  std::vector<Point> right;  ///< (w, y) for the rows r down to -r.
};

/// Writes the rows r down to -r of the disc, 2r + 1 entries per table: (-w, y) to
/// left and (w, y) to right, w the outline's largest x on row y, and stores the
/// number of rows in *count. Left comes first. The returning form gives none for
/// a quadrant of fewer than 2 points and throws std::length_error for one of more
/// than 2^31 - 1.
/// @pre n >= 2, and each table has room for 2r + 1 points.
void BuildDiscSpanTables(const Point* quadrant, Point* left, Point* right, std::int32_t n, std::int32_t* count);
DiscSpans BuildDiscSpanTables(std::span<const Point> quadrant);  ///< Returning.

/// @}

/// @name Layer-to-layer line copy
/// @{

/// Copies the line (x0, y0)-(x1, y1), both ends included, from source into the
/// same pixels of destination: the 2x2 block right of and above every point of
/// the walk, or only the point and its right neighbour when the line is steep
/// and runs right and down. Equal ends copy nothing; source and destination may
/// be one layer.
///
/// The walk goes from (x0, y0), except when both coordinates fall from it to
/// (x1, y1): then from (x1, y1), up and right. So swapping the ends can change
/// the pixels. Its minor offset is worked out on the extents, point k lying
/// (32768 + k * floor(65536 * minor / major)) / 65536 from the start, and then
/// applied in the direction the minor coordinate runs.
///
/// Clipped, only pixels inside both clip rectangles are copied, at any extent,
/// and layers of different strides copy nothing.
/// @pre The layers have one stride; both ends lie in columns 0 to width - 2 and
/// rows 0 to height - 2 (an end on the right column or the top row writes
/// outside the layer); each extent is at most 32768.
void CopyLine(RowTable source, RowTable destination, std::int32_t x0, std::int32_t y0, std::int32_t x1,
              std::int32_t y1);
void CopyLine(const Layer& source, const Layer& destination, std::int32_t x0, std::int32_t y0, std::int32_t x1,
              std::int32_t y1);  ///< Clipped.

/// @}

/// @name Colour remapping and afterglow
/// The decay rules read an index as: 0..15 fixed colours that no decay changes;
/// 16..31 gone (0) after one step; from 32 up, band = index / 32 and
/// brightness = index % 32, the band base being brightness 0.
///
/// The row-count forms treat the first 4 * ((stride * rowCount) / 4) bytes from
/// entry 0 (rowCount rows of a layer, less a partial last word) in 32-bit words;
/// the byte-count forms width * height bytes from entry 0, whatever the stride
/// (pass the stride as width to treat whole rows). Clipped, they treat those of
/// their bytes inside the clip rectangle, and a count below 1 treats none. The
/// whole-layer forms treat every pixel inside the clip rectangle.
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
void RemapLayer(const Layer& layer, std::int32_t rowCount, std::int32_t flag);  ///< Clipped.
void RemapLayer(const Layer& layer, std::int32_t flag);  ///< Whole-layer form.

/// Row-count form: each byte v becomes DecayToBlack16Table[v].
void RemapLayer16(RowTable rows, std::int32_t rowCount);
void RemapLayer16(const Layer& layer, std::int32_t rowCount);  ///< Clipped.
void RemapLayer16(const Layer& layer);  ///< Whole-layer form.

/// Row-count form: one step down, except bytes below 32 and band bases, which
/// stay: nothing is ever cleared.
void FadeLayerKeepBase(RowTable rows, std::int32_t rowCount);
void FadeLayerKeepBase(const Layer& layer, std::int32_t rowCount);  ///< Clipped.
void FadeLayerKeepBase(const Layer& layer);  ///< Whole-layer form.

/// Each byte v of rowCount whole rows from entry 0 (stride * rowCount bytes)
/// becomes table[v]: a remap through a table of the caller's, at the speed of the
/// built-in ones on the "avx512vbmi" path (see RemapPath()), in vectors on "avx2".
/// @pre The table holds 256 entries.
void MapLayer(RowTable rows, std::int32_t rowCount, const std::uint8_t* table);
void MapLayer(const Layer& layer, std::int32_t rowCount, const std::uint8_t* table);  ///< Clipped.
void MapLayer(const Layer& layer, const std::uint8_t* table);  ///< Whole-layer form.

/// The vector path the remaps above and MapLayer take on this processor, one of
/// "avx512vbmi" (tables looked up by byte permutes; AVX-512 VBMI and BW), "avx2"
/// or "sse2" (the rules worked out in vectors of that width; MapLayer's table
/// looked up by byte shuffles on avx2, byte by byte on sse2) on x86-64, and
/// "generic" (GCC's generic 16-byte vectors, MapLayer byte by byte) elsewhere.
/// The environment variable SKELVANE_DISABLE, read once at the first call of
/// any of them, turns paths off: a comma-separated list of these names (not
/// "generic"), each taken as a processor without the feature of that name, so
/// that "avx512vbmi" leaves "avx2" and "avx512vbmi,avx2" leaves "sse2". The
/// picture conversion (DrawBitmapChangesPath()) follows the same choice. For
/// tests and reports.
const char* RemapPath();

/// Byte-count form: a byte whose low five bits are 0 becomes 0; any other byte one less.
void FadeLayer32(RowTable rows, std::int32_t width, std::int32_t height);
void FadeLayer32(const Layer& layer, std::int32_t width, std::int32_t height);  ///< Clipped.
void FadeLayer32(const Layer& layer);  ///< Whole-layer form.

/// Byte-count form: a byte whose low six bits are 0 becomes 0; any other byte one less.
void FadeLayer64(RowTable rows, std::int32_t width, std::int32_t height);
void FadeLayer64(const Layer& layer, std::int32_t width, std::int32_t height);  ///< Clipped.
void FadeLayer64(const Layer& layer);  ///< Whole-layer form.

/// Byte-count form: each byte v becomes v - a, or 0 below a, where a is the low byte of amount.
void SubtractLayerSat(RowTable rows, std::int32_t width, std::int32_t height, std::int32_t amount);
void SubtractLayerSat(const Layer& layer, std::int32_t width, std::int32_t height, std::int32_t amount);  ///< Clipped.
void SubtractLayerSat(const Layer& layer, std::int32_t amount);  ///< Whole-layer form.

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
void DrawRing3(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour);  ///< Clipped.

/// 4 x 4 square without its corners and its 2 x 2 middle; (x, y) is the middle's lower left.
void DrawRing4(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour);
void DrawRing4(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour);  ///< Clipped.

/// 5 x 5 outline without its corners.
void DrawRing5(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour);
void DrawRing5(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour);  ///< Clipped.

/// 7 x 7 outline with corners cut in three steps.
void DrawRing7(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour);
void DrawRing7(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour);  ///< Clipped.

/// 9 x 9 outline with corners cut in three steps.
void DrawRing9(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour);
void DrawRing9(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour);  ///< Clipped.

/// DrawRing3 with its hole in the inside colour.
void DrawFilledRing3(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour, std::int32_t inside);
void DrawFilledRing3(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour,
                     std::int32_t inside);  ///< Clipped.

/// DrawRing4 with its hole in the inside colour.
void DrawFilledRing4(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour, std::int32_t inside);
void DrawFilledRing4(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour,
                     std::int32_t inside);  ///< Clipped.

/// DrawRing5 with its hole in the inside colour.
void DrawFilledRing5(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour, std::int32_t inside);
void DrawFilledRing5(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour,
                     std::int32_t inside);  ///< Clipped.

/// DrawRing7 with its hole in the inside colour.
void DrawFilledRing7(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour, std::int32_t inside);
void DrawFilledRing7(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour,
                     std::int32_t inside);  ///< Clipped.

/// (x, y) and its four direct neighbours.
void DrawPlus(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour);
void DrawPlus(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour);  ///< Clipped.

/// The full 3 x 3 square centred on (x, y).
void DrawDot3(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour);
void DrawDot3(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour);  ///< Clipped.

/// Full square of 2 from (x, y) up and right.
void DrawBlock2(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour);
void DrawBlock2(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour);  ///< Clipped.

/// Full square of 4 from (x, y) up and right.
void DrawBlock4(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour);
void DrawBlock4(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour);  ///< Clipped.

/// Full square of 6 from (x, y) up and right.
void DrawBlock6(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour);
void DrawBlock6(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour);  ///< Clipped.

/// Square of 4 from (x, y) up and right, without its four corner pixels.
void DrawRoundBlock4(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour);
void DrawRoundBlock4(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour);  ///< Clipped.

/// Square of 5 from (x, y) up and right, without its four corner pixels.
void DrawRoundBlock5(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour);
void DrawRoundBlock5(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour);  ///< Clipped.

/// 6 x 6 square from (x, y) up and right with three pixels cut at each corner (rows 2, 4, 6, 6, 4, 2).
void DrawRoundBlock6(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour);
void DrawRoundBlock6(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour);  ///< Clipped.

/// @}

/// @name Patterned and gradient lines
/// A pattern word is 16 bits in the caller's memory. Each pixel rotates it right
/// by one bit and is drawn when the bit leaving bit 0 was 1; the word is left
/// where the next line continues, so a dash pattern runs on across lines.
/// Clipped, the word turns on for every pixel of the line, drawn or not.
/// @{

/// Row y from min(x1, x2) to max(x1, x2) through the pattern, always applied
/// from the left end whatever the order of the ends.
void DrawPatternHLine(RowTable rows, std::int32_t x1, std::int32_t y, std::int32_t x2, std::int32_t colour,
                      std::uint16_t* pattern);
void DrawPatternHLine(const Layer& layer, std::int32_t x1, std::int32_t y, std::int32_t x2, std::int32_t colour,
                      std::uint16_t* pattern);  ///< Clipped.

/// Column x from min(y1, y2) to max(y1, y2) through the pattern, applied from
/// the bottom end.
void DrawPatternVLine(RowTable rows, std::int32_t x, std::int32_t y1, std::int32_t y2, std::int32_t colour,
                      std::uint16_t* pattern);
void DrawPatternVLine(const Layer& layer, std::int32_t x, std::int32_t y1, std::int32_t y2, std::int32_t colour,
                      std::uint16_t* pattern);  ///< Clipped.

/// Row y from x0 to x1, both ends included, colour running from c0 at x0 to
/// about c1 at x1 in 8.8 fixed point, rounded from a half: the truncated step
/// may end one or more short of the far colour. The walk starts from the end
/// with the smaller colour, so that the shortfall falls on the larger one:
/// c0 = 255 and c1 = 0 from x0 = 0 to x1 = 300 draw 254 at x0. x0 = x1 draws nothing.
void DrawGradientHLine(RowTable rows, std::int32_t x0, std::int32_t y, std::int32_t x1, std::int32_t c0,
                       std::int32_t c1);
void DrawGradientHLine(const Layer& layer, std::int32_t x0, std::int32_t y, std::int32_t x1, std::int32_t c0,
                       std::int32_t c1);  ///< Clipped.

/// @}

/// @name Pixel arithmetic
/// Each routine reads pixels and writes back a value computed from them. Values
/// and amounts are their low 8 bits, unsigned; Sat routines stop at 0 and 255
/// instead of wrapping.
/// @{

/// Pixel (x, y) as 0..255; clipped, -1 for a pixel outside the clip rectangle, which is not read.
std::int32_t GetPixel(RowTable rows, std::int32_t x, std::int32_t y);
std::int32_t GetPixel(const Layer& layer, std::int32_t x, std::int32_t y);  ///< Clipped.

/// Pixel (x, y) plus 1, saturating.
void IncPixelSat(RowTable rows, std::int32_t x, std::int32_t y);
void IncPixelSat(const Layer& layer, std::int32_t x, std::int32_t y);  ///< Clipped.

/// Pixel (x, y) minus 1, saturating.
void DecPixelSat(RowTable rows, std::int32_t x, std::int32_t y);
void DecPixelSat(const Layer& layer, std::int32_t x, std::int32_t y);  ///< Clipped.

/// Pixel (x, y) plus value, saturating.
void AddPixelSat(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t value);
void AddPixelSat(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t value);  ///< Clipped.

/// Pixel (x, y) minus value, saturating.
void SubPixelSat(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t value);
void SubPixelSat(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t value);  ///< Clipped.

/// Pixel (x, y) exclusive-or value.
void XorPixel(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t value);
void XorPixel(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t value);  ///< Clipped.

/// Pixel (x, y) becomes (256 - v) mod 256: 0 and 128 stay.
void NegatePixel(RowTable rows, std::int32_t x, std::int32_t y);
void NegatePixel(const Layer& layer, std::int32_t x, std::int32_t y);  ///< Clipped.

/// Pixel (x, y) becomes table[v].
/// @pre The table holds 256 entries.
void MapPixel(RowTable rows, std::int32_t x, std::int32_t y, const std::uint8_t* table);
void MapPixel(const Layer& layer, std::int32_t x, std::int32_t y, const std::uint8_t* table);  ///< Clipped.

/// Pixel (x, y) becomes the larger of v / 2 and floor.
void HalvePixelFloor(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t floor);
void HalvePixelFloor(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t floor);  ///< Clipped.

/// Pixel (x, y) becomes the smaller of 2 * v and ceiling.
void DoublePixelCeil(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t ceiling);
void DoublePixelCeil(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t ceiling);  ///< Clipped.

/// The 2 by 2 block whose lower-left pixel is (x, y): each plus amount, saturating.
void AddBlock2Sat(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t amount);
void AddBlock2Sat(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t amount);  ///< Clipped.

/// (x, y) and its four direct neighbours: each plus amount, saturating.
void AddPlusSat(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t amount);
void AddPlusSat(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t amount);  ///< Clipped.

/// The 3 by 3 square centred one pixel RIGHT of (x, y): centre plus amount, its
/// direct neighbours plus amount / 2, its corners plus amount / 4, saturating.
void AddGlow3(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t amount);
void AddGlow3(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t amount);  ///< Clipped.

/// The plus centred one pixel RIGHT of (x, y): centre set to colour; each arm set
/// to (colour - 18) mod 256 where that is not below its old value. A colour below
/// 18 wraps to a bright arm.
void DrawGlowPlus(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour);
void DrawGlowPlus(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour);  ///< Clipped.

/// Four pixels, x to x + 3, of each row from y2 down to y1, each plus amount,
/// saturating. Row y2 is always changed: y2 < y1 changes that row only.
void AddVBar4Sat(RowTable rows, std::int32_t x, std::int32_t y1, std::int32_t y2, std::int32_t amount);
void AddVBar4Sat(const Layer& layer, std::int32_t x, std::int32_t y1, std::int32_t y2,
                 std::int32_t amount);  ///< Clipped.

/// @}

/// @name Scatter operations
/// Pixel arithmetic on scattered bytes. Element i of source (count elements, handled from the
/// last to the first) selects the byte at offset + i + source[i] of the pixel
/// block, counted from entry 0: a source of zeros walks count bytes from offset,
/// and source[i] = k * stride lifts element i by k rows. Elements that select the
/// same byte each apply their operation to it. Clipped, an element whose byte
/// (counted without overflow) lies outside the clip rectangle is passed over, and
/// a count below 1 changes nothing.
/// @{

/// Each selected byte plus 1, saturating.
void ScatterIncSat(RowTable rows, const std::uint16_t* source, std::int32_t offset, std::int32_t count);
void ScatterIncSat(const Layer& layer, const std::uint16_t* source, std::int32_t offset,
                   std::int32_t count);  ///< Clipped.

/// Each selected byte minus 1, saturating.
void ScatterDecSat(RowTable rows, const std::uint16_t* source, std::int32_t offset, std::int32_t count);
void ScatterDecSat(const Layer& layer, const std::uint16_t* source, std::int32_t offset,
                   std::int32_t count);  ///< Clipped.

/// Each selected byte plus amount, saturating.
void ScatterAddSat(RowTable rows, const std::uint16_t* source, std::int32_t offset, std::int32_t count,
                   std::int32_t amount);
void ScatterAddSat(const Layer& layer, const std::uint16_t* source, std::int32_t offset, std::int32_t count,
                   std::int32_t amount);  ///< Clipped.

/// Each selected byte minus amount, saturating.
void ScatterSubSat(RowTable rows, const std::uint16_t* source, std::int32_t offset, std::int32_t count,
                   std::int32_t amount);
void ScatterSubSat(const Layer& layer, const std::uint16_t* source, std::int32_t offset, std::int32_t count,
                   std::int32_t amount);  ///< Clipped.

/// @}

/// @name Point lists and dash patterns
/// A point list is an array of pointers to point records, entry i pointing to
/// point i; the count comes separately. Unclipped, all points lie inside the
/// layer; clipped, any points are allowed and a count below 1 plots nothing.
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
/// Clipped, only the entries whose columns lie inside the clip rectangle are read.
void PlotProfile(RowTable rows, const std::int32_t* rowNumbers, std::int32_t firstX, std::int32_t count,
                 std::int32_t colour);
void PlotProfile(const Layer& layer, const std::int32_t* rowNumbers, std::int32_t firstX, std::int32_t count,
                 std::int32_t colour);  ///< Clipped.

/// Every point of the list, plotted from the last entry to the first.
void PlotPointList(RowTable rows, const Point* const* list, std::int32_t count, std::int32_t colour);
void PlotPointList(const Layer& layer, const Point* const* list, std::int32_t count,
                   std::int32_t colour);  ///< Clipped.

/// Every point in its own colour, last entry first: where points coincide the
/// lowest index wins.
void PlotPointListColored(RowTable rows, const ColoredPoint* const* list, std::int32_t count);
void PlotPointListColored(const Layer& layer, const ColoredPoint* const* list, std::int32_t count);  ///< Clipped.

/// Dashed point lists. Each point rotates the caller's pattern word right and is
/// drawn when the bit leaving bit 0 was 1. Each step to a point that differs in
/// both x and y from the last DRAWN point adds DiagonalStep to the caller's
/// accumulator, and a carry passes one more pattern bit undrawn, so dashes keep
/// their length along diagonals. Until a point has been drawn in the call, point
/// 0 counts as the last drawn one. The step into the first point of a call is
/// never charged: a path split at a diagonal step loses that step's fraction.
/// Both words are read once and written back once. Clipped, a point outside the
/// clip rectangle counts as drawn where the routine would draw it, and a count
/// below 1 leaves both words.
/// @pre count >= 1.
void PlotPointListPattern(RowTable rows, const Point* const* list, std::int32_t count, std::int32_t colour,
                          std::uint16_t* pattern, std::uint16_t* accumulator);
void PlotPointListPattern(const Layer& layer, const Point* const* list, std::int32_t count, std::int32_t colour,
                          std::uint16_t* pattern, std::uint16_t* accumulator);  ///< Clipped.

/// As PlotPointListPattern, but each point first adds step to the accumulator:
/// a 1-bit draws the point at once, a 0-bit holds until the accumulator carries,
/// which stretches the gaps by about 65536 / step and leaves the dots single.
/// @pre count >= 1.
void PlotPointListPatternScaled(RowTable rows, const Point* const* list, std::int32_t count, std::int32_t colour,
                                std::uint16_t* pattern, std::uint16_t* accumulator, std::uint16_t step);
void PlotPointListPatternScaled(const Layer& layer, const Point* const* list, std::int32_t count, std::int32_t colour,
                                std::uint16_t* pattern, std::uint16_t* accumulator,
                                std::uint16_t step);  ///< Clipped.

/// Count - 1 plus floor((32768 + DiagonalStep * d) / 65536) for d diagonal steps:
/// the path length with each diagonal counted as about sqrt(2). The span form
/// takes any list, and gives 0 for one of fewer than 2 points.
/// @pre count >= 2.
std::int32_t PathLength(const Point* const* list, std::int32_t count);
std::int32_t PathLength(std::span<const Point* const> list);  ///< Span form.

/// @}

/// The raster library's own version.
namespace raster {
/// The version of the raster library the program runs with, "major.minor.patch".
/// SKELVANE_VERSION_STRING (skelvane/version.h) is that of the headers it was built with.
const char* Version();
}  // namespace raster

}  // namespace skelvane

#pragma GCC visibility pop
