// SPDX-License-Identifier: MIT
// The catalogue of the raster routines: every routine of raster.h once, with its
// family, its faces and the role of each argument. The Python module, the
// fuzzer, the crop oracle's cases, the hostile-argument test, the gallery's
// check and the clip benchmark all read it, so a routine is added by one entry
// here beside its code, and no harness can leave out a routine or an argument.
//
// The faces are typed from the roles: an entry whose routine lacks a face, or
// whose face takes other arguments than its roles say, does not compile. Not
// installed: a private header of the tree, reached through skelvane_catalogue.
#pragma once

#include <skelvane/raster.h>

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>
#include <tuple>

namespace skelvane::catalogue {

enum class Family {
  Basics,
  Circles,
  CircleTables,
  LineCopy,
  Remaps,
  Markers,
  PatternLines,
  PixelArithmetic,
  Scatters,
  PointLists,
};

// What an argument is to its routine: how a harness makes one, and which of
// its values are telling.
enum class Role {
  Target,         // the layer drawn into: a RowTable, or a Layer whose size is itself a role
  Source,         // a second layer, read from
  X,              // a column
  Y,              // a row
  Radius,         // a circle's radius
  BlockWidth,     // width and height of a block of bytes counted from entry 0
  BlockHeight,
  RowCount,       // rows counted from entry 0
  Offset,         // a byte offset from entry 0
  Colour,         // a colour, value or amount: its low 8 bits count
  Flag,           // a choice by zero or not
  Pattern,        // a 16-bit pattern word, read and written back
  Accumulator,    // a 16-bit dash accumulator, read and written back
  Step,           // a 16-bit dash step
  ByteMap,        // a table of 256 bytes
  RowNumbers,     // a table of rows, one per column
  ByteOffsets,    // a table of 16-bit byte offsets
  Points,         // a point list
  ColoredPoints,  // a point list with colours
  Count,          // the number of entries of the table before it
};

// The C++ type of an argument of each role, on a face whose layer is Face.
template <Role role, typename Face>
struct ArgumentType {
  using type = std::int32_t;
};
template <typename Face>
struct ArgumentType<Role::Target, Face> {
  using type = Face;
};
template <typename Face>
struct ArgumentType<Role::Source, Face> {
  using type = Face;
};
template <typename Face>
struct ArgumentType<Role::Pattern, Face> {
  using type = std::uint16_t*;
};
template <typename Face>
struct ArgumentType<Role::Accumulator, Face> {
  using type = std::uint16_t*;
};
template <typename Face>
struct ArgumentType<Role::Step, Face> {
  using type = std::uint16_t;
};
template <typename Face>
struct ArgumentType<Role::ByteMap, Face> {
  using type = const std::uint8_t*;
};
template <typename Face>
struct ArgumentType<Role::RowNumbers, Face> {
  using type = const std::int32_t*;
};
template <typename Face>
struct ArgumentType<Role::ByteOffsets, Face> {
  using type = const std::uint16_t*;
};
template <typename Face>
struct ArgumentType<Role::Points, Face> {
  using type = const Point* const*;
};
template <typename Face>
struct ArgumentType<Role::ColoredPoints, Face> {
  using type = const ColoredPoint* const*;
};

template <Role role, typename Face>
using Argument = typename ArgumentType<role, Face>::type;

// The face a layer argument takes: the unclipped routines' RowTable, the clipped ones' Layer.
using UnclippedFace = RowTable;
using ClippedFace = const Layer&;

// A routine with both faces. Names are the header's, one per role.
template <typename Result, Role... roles>
struct Routine {
  using Unclipped = Result (*)(Argument<roles, UnclippedFace>...);
  using Clipped = Result (*)(Argument<roles, ClippedFace>...);
  static constexpr std::array<Role, sizeof...(roles)> Roles{roles...};

  std::string_view name;
  Family family;
  Unclipped unclipped;
  Clipped clipped;
  std::array<std::string_view, sizeof...(roles)> names;
};

// A whole-layer routine: a clipped face alone, which takes its size from the
// Layer. Each pixel v inside the clip rectangle becomes what countForm, the
// routine's counted form on a row of 256 bytes, makes of the byte v.
template <Role... roles>
struct LayerRoutine {
  using Clipped = void (*)(ClippedFace, Argument<roles, ClippedFace>...);
  using CountForm = void (*)(UnclippedFace, Argument<roles, UnclippedFace>...);
  static constexpr std::array<Role, sizeof...(roles)> Roles{roles...};

  std::string_view name;
  Family family;
  Clipped clipped;
  CountForm countForm;
  std::array<std::string_view, sizeof...(roles)> names;  // after the layer's
};

// A routine without a layer, through its form that takes any arguments:
// probe(v) calls it with every argument made from v (a radius of v, a table of
// points at (v, v)).
struct TableRoutine {
  std::string_view name;
  Family family;
  void (*probe)(std::int32_t value);
};

namespace detail {

using enum Role;

// The whole-layer forms' counted forms on a row of 256 bytes (stride 256).
constexpr std::int32_t Row = 256;

inline void FillRow(RowTable rows, std::int32_t colour) { FillLayer(rows, Row, 1, colour); }
inline void ClearRow(RowTable rows) { ClearLayer(rows, Row, 1); }
inline void RemapRow(RowTable rows, std::int32_t flag) { RemapLayer(rows, 1, flag); }
inline void Remap16Row(RowTable rows) { RemapLayer16(rows, 1); }
inline void FadeKeepBaseRow(RowTable rows) { FadeLayerKeepBase(rows, 1); }
inline void MapRow(RowTable rows, const std::uint8_t* table) { MapLayer(rows, 1, table); }
inline void Fade32Row(RowTable rows) { FadeLayer32(rows, Row, 1); }
inline void Fade64Row(RowTable rows) { FadeLayer64(rows, Row, 1); }
inline void SubtractRow(RowTable rows, std::int32_t amount) { SubtractLayerSat(rows, Row, 1, amount); }

// The table routines' returning forms with every argument made from v.
inline void ProbeQuadrant(std::int32_t v) {
  // The tables stop at 2^20: a larger radius throws before any is made.
  try {
    (void)BuildCircleQuadrant(v);
  } catch (const std::length_error&) {
  }
}
inline void ProbePointCount(std::int32_t v) {
  // The walk is as long as the radius: beyond 2^20 the count is worked out in
  // a test of its own, once.
  if (v <= (1 << 20)) (void)QuadrantPointCount(v);
}
// v + step in 32 bits as the hardware wraps it: a probe of INT32_MIN or
// INT32_MAX must not overflow before the routine sees its points.
constexpr std::int32_t Wrapped(std::int32_t v, std::int64_t step) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) + static_cast<std::uint32_t>(step));
}
constexpr std::int32_t Negated(std::int32_t v) { return Wrapped(0, -std::int64_t{v}); }

inline void ProbeMirror(std::int32_t v) {
  const Point points[] = {{v, v}, {v, Negated(v)}, {Negated(v), v}, {v, 0}};
  for (std::size_t n = 0; n <= std::size(points); ++n) (void)MirrorCircleQuadrant(std::span(points, n));
}
inline void ProbeSpans(std::int32_t v) {
  const Point points[] = {{v, 0}, {v, v}, {0, v}, {Negated(v), v}};
  for (std::size_t n = 0; n <= std::size(points); ++n) (void)BuildDiscSpanTables(std::span(points, n));
}
inline void ProbePathLength(std::int32_t v) {
  const Point points[] = {{v, v}, {Wrapped(v, 1), v}, {0, v}};
  const Point* const list[] = {&points[0], &points[1], &points[2]};
  for (std::size_t n = 0; n <= std::size(list); ++n) (void)PathLength(std::span(list, n));
}

using Pixel = Routine<void, Target, X, Y>;
using Marker = Routine<void, Target, X, Y, Colour>;
using FilledMarker = Routine<void, Target, X, Y, Colour, Colour>;
using Circle = Routine<void, Target, X, Y, Radius, Colour>;
using Scatter = Routine<void, Target, ByteOffsets, Offset, Count>;
using AmountScatter = Routine<void, Target, ByteOffsets, Offset, Count, Colour>;

constexpr std::array MarkerNames{std::string_view("layer"), std::string_view("x"), std::string_view("y"),
                                 std::string_view("colour")};
constexpr std::array FilledMarkerNames{std::string_view("layer"), std::string_view("x"), std::string_view("y"),
                                       std::string_view("colour"), std::string_view("inside")};

}  // namespace detail

// Every routine of raster.h, by family in the header's order.
inline constexpr auto Routines = [] {
  using namespace detail;
  using F = Family;
  return std::make_tuple(
      // Basics
      Marker{"PutPixel", F::Basics, PutPixel, PutPixel, MarkerNames},
      Routine<void, Target, BlockWidth, BlockHeight, Colour>{"FillLayer", F::Basics, FillLayer, FillLayer,
                                                             {"layer", "width", "height", "colour"}},
      Routine<void, Target, BlockWidth, BlockHeight>{"ClearLayer", F::Basics, ClearLayer, ClearLayer,
                                                     {"layer", "width", "height"}},
      Routine<void, Target, X, Y, X, Colour>{"DrawHLine", F::Basics, DrawHLine, DrawHLine,
                                             {"layer", "x1", "y", "x2", "colour"}},
      Routine<void, Target, X, Y, Y, Colour>{"DrawVLine", F::Basics, DrawVLine, DrawVLine,
                                             {"layer", "x", "y1", "y2", "colour"}},
      Routine<void, Target, X, Y, X, Y, Colour>{"DrawLine", F::Basics, DrawLine, DrawLine,
                                                {"layer", "x0", "y0", "x1", "y1", "colour"}},
      // Circles and discs
      Circle{"DrawCircle", F::Circles, DrawCircle, DrawCircle, {"layer", "cx", "cy", "r", "colour"}},
      Circle{"XorCircle", F::Circles, XorCircle, XorCircle, {"layer", "cx", "cy", "r", "value"}},
      Circle{"FillDisc", F::Circles, FillDisc, FillDisc, {"layer", "cx", "cy", "r", "colour"}},
      Routine<void, Target, X, Y, Radius, Colour, Colour>{"FillDiscBordered", F::Circles, FillDiscBordered,
                                                          FillDiscBordered,
                                                          {"layer", "cx", "cy", "r", "border", "fill"}},
      // Layer-to-layer line copy
      Routine<void, Source, Target, X, Y, X, Y>{"CopyLine", F::LineCopy, CopyLine, CopyLine,
                                                {"source", "destination", "x0", "y0", "x1", "y1"}},
      // Colour remapping and afterglow
      Routine<void, Target, RowCount, Flag>{"RemapLayer", F::Remaps, RemapLayer, RemapLayer,
                                            {"layer", "rowCount", "flag"}},
      Routine<void, Target, RowCount>{"RemapLayer16", F::Remaps, RemapLayer16, RemapLayer16, {"layer", "rowCount"}},
      Routine<void, Target, RowCount>{"FadeLayerKeepBase", F::Remaps, FadeLayerKeepBase, FadeLayerKeepBase,
                                      {"layer", "rowCount"}},
      Routine<void, Target, RowCount, ByteMap>{"MapLayer", F::Remaps, MapLayer, MapLayer,
                                               {"layer", "rowCount", "table"}},
      Routine<void, Target, BlockWidth, BlockHeight>{"FadeLayer32", F::Remaps, FadeLayer32, FadeLayer32,
                                                     {"layer", "width", "height"}},
      Routine<void, Target, BlockWidth, BlockHeight>{"FadeLayer64", F::Remaps, FadeLayer64, FadeLayer64,
                                                     {"layer", "width", "height"}},
      Routine<void, Target, BlockWidth, BlockHeight, Colour>{"SubtractLayerSat", F::Remaps, SubtractLayerSat,
                                                             SubtractLayerSat, {"layer", "width", "height", "amount"}},
      // Point markers
      Marker{"DrawRing3", F::Markers, DrawRing3, DrawRing3, MarkerNames},
      Marker{"DrawRing4", F::Markers, DrawRing4, DrawRing4, MarkerNames},
      Marker{"DrawRing5", F::Markers, DrawRing5, DrawRing5, MarkerNames},
      Marker{"DrawRing7", F::Markers, DrawRing7, DrawRing7, MarkerNames},
      Marker{"DrawRing9", F::Markers, DrawRing9, DrawRing9, MarkerNames},
      FilledMarker{"DrawFilledRing3", F::Markers, DrawFilledRing3, DrawFilledRing3, FilledMarkerNames},
      FilledMarker{"DrawFilledRing4", F::Markers, DrawFilledRing4, DrawFilledRing4, FilledMarkerNames},
      FilledMarker{"DrawFilledRing5", F::Markers, DrawFilledRing5, DrawFilledRing5, FilledMarkerNames},
      FilledMarker{"DrawFilledRing7", F::Markers, DrawFilledRing7, DrawFilledRing7, FilledMarkerNames},
      Marker{"DrawPlus", F::Markers, DrawPlus, DrawPlus, MarkerNames},
      Marker{"DrawDot3", F::Markers, DrawDot3, DrawDot3, MarkerNames},
      Marker{"DrawBlock2", F::Markers, DrawBlock2, DrawBlock2, MarkerNames},
      Marker{"DrawBlock4", F::Markers, DrawBlock4, DrawBlock4, MarkerNames},
      Marker{"DrawBlock6", F::Markers, DrawBlock6, DrawBlock6, MarkerNames},
      Marker{"DrawRoundBlock4", F::Markers, DrawRoundBlock4, DrawRoundBlock4, MarkerNames},
      Marker{"DrawRoundBlock5", F::Markers, DrawRoundBlock5, DrawRoundBlock5, MarkerNames},
      Marker{"DrawRoundBlock6", F::Markers, DrawRoundBlock6, DrawRoundBlock6, MarkerNames},
      // Patterned and gradient lines
      Routine<void, Target, X, Y, X, Colour, Pattern>{"DrawPatternHLine", F::PatternLines, DrawPatternHLine,
                                                      DrawPatternHLine, {"layer", "x1", "y", "x2", "colour", "pattern"}},
      Routine<void, Target, X, Y, Y, Colour, Pattern>{"DrawPatternVLine", F::PatternLines, DrawPatternVLine,
                                                      DrawPatternVLine, {"layer", "x", "y1", "y2", "colour", "pattern"}},
      Routine<void, Target, X, Y, X, Colour, Colour>{"DrawGradientHLine", F::PatternLines, DrawGradientHLine,
                                                     DrawGradientHLine, {"layer", "x0", "y", "x1", "c0", "c1"}},
      // Pixel arithmetic
      Routine<std::int32_t, Target, X, Y>{"GetPixel", F::PixelArithmetic, GetPixel, GetPixel, {"layer", "x", "y"}},
      Pixel{"IncPixelSat", F::PixelArithmetic, IncPixelSat, IncPixelSat, {"layer", "x", "y"}},
      Pixel{"DecPixelSat", F::PixelArithmetic, DecPixelSat, DecPixelSat, {"layer", "x", "y"}},
      Marker{"AddPixelSat", F::PixelArithmetic, AddPixelSat, AddPixelSat, {"layer", "x", "y", "value"}},
      Marker{"SubPixelSat", F::PixelArithmetic, SubPixelSat, SubPixelSat, {"layer", "x", "y", "value"}},
      Marker{"XorPixel", F::PixelArithmetic, XorPixel, XorPixel, {"layer", "x", "y", "value"}},
      Pixel{"NegatePixel", F::PixelArithmetic, NegatePixel, NegatePixel, {"layer", "x", "y"}},
      Routine<void, Target, X, Y, ByteMap>{"MapPixel", F::PixelArithmetic, MapPixel, MapPixel,
                                           {"layer", "x", "y", "table"}},
      Marker{"HalvePixelFloor", F::PixelArithmetic, HalvePixelFloor, HalvePixelFloor, {"layer", "x", "y", "floor"}},
      Marker{"DoublePixelCeil", F::PixelArithmetic, DoublePixelCeil, DoublePixelCeil, {"layer", "x", "y", "ceiling"}},
      Marker{"AddBlock2Sat", F::PixelArithmetic, AddBlock2Sat, AddBlock2Sat, {"layer", "x", "y", "amount"}},
      Marker{"AddPlusSat", F::PixelArithmetic, AddPlusSat, AddPlusSat, {"layer", "x", "y", "amount"}},
      Marker{"AddGlow3", F::PixelArithmetic, AddGlow3, AddGlow3, {"layer", "x", "y", "amount"}},
      Marker{"DrawGlowPlus", F::PixelArithmetic, DrawGlowPlus, DrawGlowPlus, MarkerNames},
      Routine<void, Target, X, Y, Y, Colour>{"AddVBar4Sat", F::PixelArithmetic, AddVBar4Sat, AddVBar4Sat,
                                             {"layer", "x", "y1", "y2", "amount"}},
      // Scatter operations
      Scatter{"ScatterIncSat", F::Scatters, ScatterIncSat, ScatterIncSat, {"layer", "source", "offset", "count"}},
      Scatter{"ScatterDecSat", F::Scatters, ScatterDecSat, ScatterDecSat, {"layer", "source", "offset", "count"}},
      AmountScatter{"ScatterAddSat", F::Scatters, ScatterAddSat, ScatterAddSat,
                    {"layer", "source", "offset", "count", "amount"}},
      AmountScatter{"ScatterSubSat", F::Scatters, ScatterSubSat, ScatterSubSat,
                    {"layer", "source", "offset", "count", "amount"}},
      // Point lists and dash patterns
      Routine<void, Target, RowNumbers, X, Count, Colour>{"PlotProfile", F::PointLists, PlotProfile, PlotProfile,
                                                          {"layer", "rowNumbers", "firstX", "count", "colour"}},
      Routine<void, Target, Points, Count, Colour>{"PlotPointList", F::PointLists, PlotPointList, PlotPointList,
                                                   {"layer", "list", "count", "colour"}},
      Routine<void, Target, ColoredPoints, Count>{"PlotPointListColored", F::PointLists, PlotPointListColored,
                                                  PlotPointListColored, {"layer", "list", "count"}},
      Routine<void, Target, Points, Count, Colour, Pattern, Accumulator>{
          "PlotPointListPattern", F::PointLists, PlotPointListPattern, PlotPointListPattern,
          {"layer", "list", "count", "colour", "pattern", "accumulator"}},
      Routine<void, Target, Points, Count, Colour, Pattern, Accumulator, Step>{
          "PlotPointListPatternScaled", F::PointLists, PlotPointListPatternScaled, PlotPointListPatternScaled,
          {"layer", "list", "count", "colour", "pattern", "accumulator", "step"}});
}();

// Every whole-layer routine, with the counted form it applies to each pixel.
inline constexpr auto LayerRoutines = [] {
  using namespace detail;
  using F = Family;
  return std::make_tuple(LayerRoutine<Colour>{"FillLayer", F::Basics, FillLayer, FillRow, {"colour"}},
                         LayerRoutine<>{"ClearLayer", F::Basics, ClearLayer, ClearRow, {}},
                         LayerRoutine<Flag>{"RemapLayer", F::Remaps, RemapLayer, RemapRow, {"flag"}},
                         LayerRoutine<>{"RemapLayer16", F::Remaps, RemapLayer16, Remap16Row, {}},
                         LayerRoutine<>{"FadeLayerKeepBase", F::Remaps, FadeLayerKeepBase, FadeKeepBaseRow, {}},
                         LayerRoutine<ByteMap>{"MapLayer", F::Remaps, MapLayer, MapRow, {"table"}},
                         LayerRoutine<>{"FadeLayer32", F::Remaps, FadeLayer32, Fade32Row, {}},
                         LayerRoutine<>{"FadeLayer64", F::Remaps, FadeLayer64, Fade64Row, {}},
                         LayerRoutine<Colour>{"SubtractLayerSat", F::Remaps, SubtractLayerSat, SubtractRow,
                                              {"amount"}});
}();

// Every routine without a layer.
inline constexpr std::array TableRoutines{
    TableRoutine{"QuadrantPointCount", Family::CircleTables, detail::ProbePointCount},
    TableRoutine{"BuildCircleQuadrant", Family::CircleTables, detail::ProbeQuadrant},
    TableRoutine{"MirrorCircleQuadrant", Family::CircleTables, detail::ProbeMirror},
    TableRoutine{"BuildDiscSpanTables", Family::CircleTables, detail::ProbeSpans},
    TableRoutine{"PathLength", Family::PointLists, detail::ProbePathLength},
};

// What raster.h declares besides routines: reports of the library itself.
inline constexpr std::array Reports{std::string_view("RemapPath"), std::string_view("Version")};

// The index of the entry named `name` in a tuple of the catalogue, or the
// tuple's size where none is: std::get<IndexOf(Routines, "DrawLine")>(Routines)
// is DrawLine's entry, and a name the tuple lacks does not compile.
template <typename Entries>
constexpr std::size_t IndexOf(const Entries& entries, std::string_view name) {
  return std::apply(
      [name](const auto&... entry) {
        std::size_t index = 0;
        const bool found = ((entry.name == name || (++index, false)) || ...);
        return found ? index : sizeof...(entry);
      },
      entries);
}

// Calls visit(entry) for every entry of a tuple of the catalogue.
template <typename Entries, typename Visit>
void ForEach(const Entries& entries, Visit&& visit) {
  std::apply([&](const auto&... entry) { (visit(entry), ...); }, entries);
}

}  // namespace skelvane::catalogue
