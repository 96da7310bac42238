// SPDX-License-Identifier: MIT
// skelvane._skelvane: raster.h's routines over numpy arrays. Every routine that
// reads or writes pixels is called in its clipped form, so no call can reach
// outside its arrays, whatever its arguments. Arrays are never converted: a
// copy would take the caller's pixels away from the call.
#include "header_docs.h"
#include "palette_file.h"
#include <skelvane/raster.h>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace py = pybind11;

namespace skelvane::python {
namespace {

constexpr py::ssize_t Any = -1;  // a dimension of any length
constexpr py::ssize_t Largest32 = std::numeric_limits<std::int32_t>::max();

// What the module says of the layer in Python, ahead of raster.h's file and Layer comments.
constexpr const char* ArrayMapping =
    "A layer is a 2-D numpy.uint8 array, written in place: row y of the array is entry y of "
    "the RowTable, so layer[y, x] is pixel (x, y), y counted upward from row 0. Its rows hold "
    "one byte per pixel (strides[1] == 1) and may lie further apart than their length (a view "
    "into a wider array): the stride is then strides[0], the clip rectangle stops at the last "
    "column, and the routines that count bytes from entry 0 count in the stride. An array of "
    "another dtype raises TypeError, one of another dimension, order or read-only ValueError; "
    "none is ever copied.\n\nEvery routine here is the clipped form of raster.h's routine of "
    "the same name. What C++ passes by pointer comes as values: pattern words and dash "
    "accumulators are arguments and come back as results, point lists and circle tables are "
    "(n, 2) int32 arrays, palettes (256, 3) uint8 arrays.";

// raster.h's comments on `name`, after what Python adds to them.
std::string Doc(std::string_view name, std::string_view note = {}) {
  const auto* end = std::end(HeaderDocs);
  const auto* found = std::lower_bound(std::begin(HeaderDocs), end, name,
                                       [](const auto& entry, std::string_view key) { return entry.first < key; });
  if (found == end || found->first != name) throw std::logic_error("raster.h documents no " + std::string(name));
  return note.empty() ? std::string(found->second) : std::string(note) + "\n\n" + std::string(found->second);
}

std::string Named(const char* name, const std::string& problem) { return std::string(name) + ": " + problem; }

std::string Text(py::handle object) { return py::str(object).cast<std::string>(); }

void CheckDtype(const py::array& array, const char* name, const py::dtype& wanted) {
  if (!array.dtype().equal(wanted))
    throw py::type_error(Named(name, "needs dtype " + Text(wanted) + ", not " +
                                         Text(array.dtype())));
}

// The shape wanted, Any for a dimension of any length.
void CheckShape(const py::array& array, const char* name, std::initializer_list<py::ssize_t> wanted) {
  bool fits = array.ndim() == static_cast<py::ssize_t>(wanted.size());
  for (py::ssize_t i = 0; fits && i < array.ndim(); ++i)
    fits = wanted.begin()[i] == Any || wanted.begin()[i] == array.shape(i);
  if (!fits)
    throw py::value_error(Named(name, "has shape " + Text(array.attr("shape")) +
                                          ", needs " + std::to_string(wanted.size()) + " dimensions" +
                                          (wanted.size() == 2 && wanted.begin()[1] != Any
                                               ? " and " + std::to_string(wanted.begin()[1]) + " columns"
                                               : std::string())));
}

void CheckWritable(const py::array& array, const char* name) {
  if (!array.writeable()) throw py::value_error(Named(name, "is read-only"));
}

// Tables are read as C arrays of their elements.
void CheckCOrder(const py::array& array, const char* name) {
  if (!(array.flags() & py::array::c_style) || !array.attr("flags").attr("aligned").cast<bool>())
    throw py::value_error(Named(name, "needs C order (numpy.ascontiguousarray)"));
}

// The distance of the array's rows in bytes, once the array has passed as a layer.
std::int32_t LayerStride(const py::array& array, const char* name) {
  CheckDtype(array, name, py::dtype::of<std::uint8_t>());
  CheckShape(array, name, {Any, Any});
  const py::ssize_t height = array.shape(0), width = array.shape(1);
  if (width > 1 && array.strides(1) != 1)
    throw py::value_error(Named(name, "needs its pixels one byte apart in each row (strides[1] == 1)"));
  const py::ssize_t stride = height > 1 ? array.strides(0) : width;
  if (stride < width) throw py::value_error(Named(name, "needs rows one after another upward (strides[0] >= shape[1])"));
  if (stride > Largest32 || height > Largest32) throw py::value_error(Named(name, "is larger than 32-bit sizes hold"));
  return static_cast<std::int32_t>(stride);
}

// A numpy array as the clipped routines' Layer: entry y of the RowTable is row y
// of the array. Rows further apart than their length make a layer as wide as the
// stride, whose clip rectangle ends at the array's last column.
class ArrayLayer {
 public:
  enum Access { Reads, Writes };

  ArrayLayer(const py::array& array, const char* name, Access access = Writes)
      : stride_(LayerStride(array, name)),
        rows_(RowsOf(array, name, access, stride_)),
        layer_(Layer(rows_.data(), stride_, static_cast<std::int32_t>(array.shape(0)))
                   .Narrowed({0, 0, static_cast<std::int32_t>(array.shape(1)) - 1, Largest32})) {}

  const Layer& operator*() const { return layer_; }

 private:
  static std::vector<std::uint8_t*> RowsOf(const py::array& array, const char* name, Access access,
                                           std::int32_t stride) {
    if (access == Writes) CheckWritable(array, name);
    // A read-only source layer is only read: the RowTable's type cannot say so.
    auto* first = static_cast<std::uint8_t*>(const_cast<void*>(array.data()));
    std::vector<std::uint8_t*> rows(static_cast<std::size_t>(array.shape(0)));
    for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = first + y * static_cast<std::size_t>(stride);
    return rows;
  }

  std::int32_t stride_;
  std::vector<std::uint8_t*> rows_;
  Layer layer_;
};

// A read-only table argument: C order, dtype T, the shape wanted.
template <typename T>
const T* TableOf(const py::array& array, const char* name, std::initializer_list<py::ssize_t> shape) {
  CheckDtype(array, name, py::dtype::of<T>());
  CheckShape(array, name, shape);
  CheckCOrder(array, name);
  if (array.shape(0) > Largest32) throw py::value_error(Named(name, "has more rows than a 32-bit count holds"));
  return static_cast<const T*>(array.data());
}

std::int32_t RowCount(const py::array& array) { return static_cast<std::int32_t>(array.shape(0)); }

// An (n, 2) int32 point table as the point records it holds.
std::vector<Point> PointsOf(const py::array& array, const char* name) {
  const auto* coordinates = TableOf<std::int32_t>(array, name, {Any, 2});
  std::vector<Point> points(static_cast<std::size_t>(RowCount(array)));
  std::memcpy(points.data(), coordinates, points.size() * sizeof(Point));
  return points;
}

// The point list of a table of records: entry i points to record i.
template <typename Record>
std::vector<const Record*> ListOf(const std::vector<Record>& records) {
  std::vector<const Record*> list(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) list[i] = &records[i];
  return list;
}

py::array_t<std::int32_t> PointArray(const std::vector<Point>& points) {
  py::array_t<std::int32_t> array({static_cast<py::ssize_t>(points.size()), py::ssize_t{2}});
  std::memcpy(array.mutable_data(), points.data(), points.size() * sizeof(Point));
  return array;
}

// Binds routine(const Layer&, ints...) as name(layer, ints...). Whole-layer
// routines let other Python threads run meanwhile.
enum class Gil { Held, Released };

template <typename... Ints, typename... Names>
void DefDrawing(py::module_& m, const char* name, void (*routine)(const Layer&, Ints...), Gil gil, Names... names) {
  static_assert(sizeof...(Ints) == sizeof...(Names), "one name per argument");
  m.def(
      name,
      [routine, gil](const py::array& layer, Ints... arguments) {
        const ArrayLayer view(layer, "layer");
        std::optional<py::gil_scoped_release> released;
        if (gil == Gil::Released) released.emplace();
        routine(*view, arguments...);
      },
      py::arg("layer").noconvert(), py::arg(names)..., Doc(name).c_str());
}

void DefBasics(py::module_& m) {
  DefDrawing(m, "PutPixel", PutPixel, Gil::Held, "x", "y", "colour");
  DefDrawing(m, "FillLayer", static_cast<void (*)(const Layer&, std::int32_t, std::int32_t, std::int32_t)>(FillLayer), Gil::Released, "width", "height", "colour");
  DefDrawing(m, "ClearLayer", static_cast<void (*)(const Layer&, std::int32_t, std::int32_t)>(ClearLayer), Gil::Released, "width", "height");
  DefDrawing(m, "DrawHLine", DrawHLine, Gil::Held, "x1", "y", "x2", "colour");
  DefDrawing(m, "DrawVLine", DrawVLine, Gil::Held, "x", "y1", "y2", "colour");
  DefDrawing(m, "DrawLine", DrawLine, Gil::Held, "x0", "y0", "x1", "y1", "colour");
}

void DefCircles(py::module_& m) {
  DefDrawing(m, "DrawCircle", DrawCircle, Gil::Held, "cx", "cy", "r", "colour");
  DefDrawing(m, "XorCircle", XorCircle, Gil::Held, "cx", "cy", "r", "value");
  DefDrawing(m, "FillDisc", FillDisc, Gil::Held, "cx", "cy", "r", "colour");
  DefDrawing(m, "FillDiscBordered", FillDiscBordered, Gil::Held, "cx", "cy", "r", "border", "fill");
}

void DefCircleTables(py::module_& m) {
  m.def(
      "BuildCircleQuadrant", [](std::int32_t r) { return PointArray(BuildCircleQuadrant(r)); }, py::arg("r"),
      Doc("BuildCircleQuadrant", "Returns the quadrant as an (n, 2) int32 array; a radius above 2^20 raises ValueError.")
          .c_str());
  m.def(
      "MirrorCircleQuadrant",
      [](const py::array& quadrant) { return PointArray(MirrorCircleQuadrant(PointsOf(quadrant, "quadrant"))); },
      py::arg("quadrant").noconvert(), Doc("MirrorCircleQuadrant", "Returns the ring as an (n, 2) int32 array.").c_str());
  m.def(
      "BuildDiscSpanTables",
      [](const py::array& quadrant) {
        const DiscSpans spans = BuildDiscSpanTables(PointsOf(quadrant, "quadrant"));
        return std::make_tuple(PointArray(spans.left), PointArray(spans.right));
      },
      py::arg("quadrant").noconvert(),
      Doc("BuildDiscSpanTables", "Returns (left, right), two (n, 2) int32 arrays.").c_str());
}

void DefLineCopy(py::module_& m) {
  m.def(
      "CopyLine",
      [](const py::array& source, const py::array& destination, std::int32_t x0, std::int32_t y0, std::int32_t x1,
         std::int32_t y1) {
        CopyLine(*ArrayLayer(source, "source", ArrayLayer::Reads), *ArrayLayer(destination, "destination"), x0, y0,
                 x1, y1);
      },
      py::arg("source").noconvert(), py::arg("destination").noconvert(), py::arg("x0"), py::arg("y0"), py::arg("x1"),
      py::arg("y1"), Doc("CopyLine", "Layers whose strides differ count as layers of different widths.").c_str());
}

// A constant table of raster.h as a read-only array over the library's own bytes.
template <typename T, std::size_t N>
py::array TableArray(const std::array<T, N>& table, py::handle owner) {
  py::array array(py::dtype::of<T>(), {static_cast<py::ssize_t>(N)}, {}, table.data(), owner);
  array.attr("setflags")(py::arg("write") = false);
  return array;
}

void DefRemaps(py::module_& m) {
  m.attr("DecayToBlackTable") = TableArray(DecayToBlackTable, m);
  m.attr("DecayToBaseTable") = TableArray(DecayToBaseTable, m);
  m.attr("DecayToBlack16Table") = TableArray(DecayToBlack16Table, m);
  DefDrawing(m, "RemapLayer", static_cast<void (*)(const Layer&, std::int32_t, std::int32_t)>(RemapLayer), Gil::Released, "rowCount", "flag");
  DefDrawing(m, "RemapLayer16", static_cast<void (*)(const Layer&, std::int32_t)>(RemapLayer16), Gil::Released, "rowCount");
  DefDrawing(m, "FadeLayerKeepBase", static_cast<void (*)(const Layer&, std::int32_t)>(FadeLayerKeepBase), Gil::Released, "rowCount");
  DefDrawing(m, "FadeLayer32", static_cast<void (*)(const Layer&, std::int32_t, std::int32_t)>(FadeLayer32), Gil::Released, "width", "height");
  DefDrawing(m, "FadeLayer64", static_cast<void (*)(const Layer&, std::int32_t, std::int32_t)>(FadeLayer64), Gil::Released, "width", "height");
  DefDrawing(m, "SubtractLayerSat", static_cast<void (*)(const Layer&, std::int32_t, std::int32_t, std::int32_t)>(SubtractLayerSat), Gil::Released, "width", "height", "amount");
  m.def("RemapPath", RemapPath, Doc("RemapPath").c_str());
}

void DefMarkers(py::module_& m) {
  m.attr("ReplicatedColorTable") = TableArray(ReplicatedColorTable, m);
  using Marker = void (*)(const Layer&, std::int32_t, std::int32_t, std::int32_t);
  using FilledMarker = void (*)(const Layer&, std::int32_t, std::int32_t, std::int32_t, std::int32_t);
  const std::pair<const char*, Marker> markers[] = {
      {"DrawRing3", DrawRing3},         {"DrawRing4", DrawRing4},   {"DrawRing5", DrawRing5},
      {"DrawRing7", DrawRing7},         {"DrawRing9", DrawRing9},   {"DrawPlus", DrawPlus},
      {"DrawDot3", DrawDot3},           {"DrawBlock2", DrawBlock2}, {"DrawBlock4", DrawBlock4},
      {"DrawBlock6", DrawBlock6},       {"DrawRoundBlock4", DrawRoundBlock4},
      {"DrawRoundBlock5", DrawRoundBlock5}, {"DrawRoundBlock6", DrawRoundBlock6}};
  for (const auto& [name, marker] : markers) DefDrawing(m, name, marker, Gil::Held, "x", "y", "colour");
  const std::pair<const char*, FilledMarker> filled[] = {{"DrawFilledRing3", DrawFilledRing3},
                                                         {"DrawFilledRing4", DrawFilledRing4},
                                                         {"DrawFilledRing5", DrawFilledRing5},
                                                         {"DrawFilledRing7", DrawFilledRing7}};
  for (const auto& [name, marker] : filled) DefDrawing(m, name, marker, Gil::Held, "x", "y", "colour", "inside");
}

// Binds a pattern line routine: the word goes in as an argument and the word
// where the next line continues comes back.
using PatternLine = void (*)(const Layer&, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::uint16_t*);

void DefPatternLine(py::module_& m, const char* name, PatternLine routine, const char* a, const char* b,
                    const char* c) {
  m.def(
      name,
      [routine](const py::array& layer, std::int32_t p, std::int32_t q, std::int32_t r, std::int32_t colour,
                std::uint16_t pattern) {
        routine(*ArrayLayer(layer, "layer"), p, q, r, colour, &pattern);
        return pattern;
      },
      py::arg("layer").noconvert(), py::arg(a), py::arg(b), py::arg(c), py::arg("colour"), py::arg("pattern"),
      Doc(name, "Returns the pattern word where the next line continues.").c_str());
}

void DefPatternLines(py::module_& m) {
  DefPatternLine(m, "DrawPatternHLine", DrawPatternHLine, "x1", "y", "x2");
  DefPatternLine(m, "DrawPatternVLine", DrawPatternVLine, "x", "y1", "y2");
  DefDrawing(m, "DrawGradientHLine", DrawGradientHLine, Gil::Held, "x0", "y", "x1", "c0", "c1");
}

void DefPixelArithmetic(py::module_& m) {
  m.def(
      "GetPixel",
      [](const py::array& layer, std::int32_t x, std::int32_t y) {
        return GetPixel(*ArrayLayer(layer, "layer", ArrayLayer::Reads), x, y);
      },
      py::arg("layer").noconvert(), py::arg("x"), py::arg("y"), Doc("GetPixel").c_str());
  DefDrawing(m, "IncPixelSat", IncPixelSat, Gil::Held, "x", "y");
  DefDrawing(m, "DecPixelSat", DecPixelSat, Gil::Held, "x", "y");
  DefDrawing(m, "AddPixelSat", AddPixelSat, Gil::Held, "x", "y", "value");
  DefDrawing(m, "SubPixelSat", SubPixelSat, Gil::Held, "x", "y", "value");
  DefDrawing(m, "XorPixel", XorPixel, Gil::Held, "x", "y", "value");
  DefDrawing(m, "NegatePixel", NegatePixel, Gil::Held, "x", "y");
  m.def(
      "MapPixel",
      [](const py::array& layer, std::int32_t x, std::int32_t y, const py::array& table) {
        MapPixel(*ArrayLayer(layer, "layer"), x, y, TableOf<std::uint8_t>(table, "table", {256}));
      },
      py::arg("layer").noconvert(), py::arg("x"), py::arg("y"), py::arg("table").noconvert(),
      Doc("MapPixel", "The table is a (256,) uint8 array.").c_str());
  DefDrawing(m, "HalvePixelFloor", HalvePixelFloor, Gil::Held, "x", "y", "floor");
  DefDrawing(m, "DoublePixelCeil", DoublePixelCeil, Gil::Held, "x", "y", "ceiling");
  DefDrawing(m, "AddBlock2Sat", AddBlock2Sat, Gil::Held, "x", "y", "amount");
  DefDrawing(m, "AddPlusSat", AddPlusSat, Gil::Held, "x", "y", "amount");
  DefDrawing(m, "AddGlow3", AddGlow3, Gil::Held, "x", "y", "amount");
  DefDrawing(m, "DrawGlowPlus", DrawGlowPlus, Gil::Held, "x", "y", "colour");
  DefDrawing(m, "AddVBar4Sat", AddVBar4Sat, Gil::Held, "x", "y1", "y2", "amount");
}

// Binds a scatter routine: source is a 1-D uint16 array and count its length.
template <typename... Amount, typename... AmountName>
void DefScatter(py::module_& m, const char* name,
                void (*routine)(const Layer&, const std::uint16_t*, std::int32_t, std::int32_t, Amount...),
                AmountName... amountName) {
  m.def(
      name,
      [routine](const py::array& layer, const py::array& source, std::int32_t offset, Amount... amount) {
        const std::uint16_t* elements = TableOf<std::uint16_t>(source, "source", {Any});
        routine(*ArrayLayer(layer, "layer"), elements, offset, RowCount(source), amount...);
      },
      py::arg("layer").noconvert(), py::arg("source").noconvert(), py::arg("offset"), amountName...,
      Doc(name, "source is a 1-D uint16 array; count is its length.").c_str());
}

void DefScatters(py::module_& m) {
  DefScatter(m, "ScatterIncSat", ScatterIncSat);
  DefScatter(m, "ScatterDecSat", ScatterDecSat);
  DefScatter(m, "ScatterAddSat", ScatterAddSat, py::arg("amount"));
  DefScatter(m, "ScatterSubSat", ScatterSubSat, py::arg("amount"));
}

// The records of an (n, 3) int32 table of x, y and colour.
std::vector<ColoredPoint> ColoredPointsOf(const py::array& array, const char* name) {
  const auto* fields = TableOf<std::int32_t>(array, name, {Any, 3});
  std::vector<ColoredPoint> points(static_cast<std::size_t>(RowCount(array)));
  std::memcpy(points.data(), fields, points.size() * sizeof(ColoredPoint));
  return points;
}

void DefPointLists(py::module_& m) {
  static_assert(sizeof(Point) == 2 * sizeof(std::int32_t) && sizeof(ColoredPoint) == 3 * sizeof(std::int32_t));
  m.attr("DiagonalStep") = DiagonalStep;
  m.def(
      "PlotProfile",
      [](const py::array& layer, const py::array& rowNumbers, std::int32_t firstX, std::int32_t colour) {
        const std::int32_t* rows = TableOf<std::int32_t>(rowNumbers, "rowNumbers", {Any});
        PlotProfile(*ArrayLayer(layer, "layer"), rows, firstX, RowCount(rowNumbers), colour);
      },
      py::arg("layer").noconvert(), py::arg("rowNumbers").noconvert(), py::arg("firstX"), py::arg("colour"),
      Doc("PlotProfile", "rowNumbers is a 1-D int32 array; count is its length.").c_str());
  m.def(
      "PlotPointList",
      [](const py::array& layer, const py::array& points, std::int32_t colour) {
        const std::vector<Point> records = PointsOf(points, "points");
        PlotPointList(*ArrayLayer(layer, "layer"), ListOf(records).data(), RowCount(points), colour);
      },
      py::arg("layer").noconvert(), py::arg("points").noconvert(), py::arg("colour"),
      Doc("PlotPointList", "points is an (n, 2) int32 array of x, y; count is n.").c_str());
  m.def(
      "PlotPointListColored",
      [](const py::array& layer, const py::array& points) {
        const std::vector<ColoredPoint> records = ColoredPointsOf(points, "points");
        PlotPointListColored(*ArrayLayer(layer, "layer"), ListOf(records).data(), RowCount(points));
      },
      py::arg("layer").noconvert(), py::arg("points").noconvert(),
      Doc("PlotPointListColored", "points is an (n, 3) int32 array of x, y, colour; count is n.").c_str());
  m.def(
      "PlotPointListPattern",
      [](const py::array& layer, const py::array& points, std::int32_t colour, std::uint16_t pattern,
         std::uint16_t accumulator) {
        const std::vector<Point> records = PointsOf(points, "points");
        PlotPointListPattern(*ArrayLayer(layer, "layer"), ListOf(records).data(), RowCount(points), colour, &pattern,
                             &accumulator);
        return std::make_tuple(pattern, accumulator);
      },
      py::arg("layer").noconvert(), py::arg("points").noconvert(), py::arg("colour"), py::arg("pattern"),
      py::arg("accumulator"),
      Doc("PlotPointListPattern",
          "points is an (n, 2) int32 array of x, y; count is n. Returns (pattern, accumulator) as the call leaves them.")
          .c_str());
  m.def(
      "PlotPointListPatternScaled",
      [](const py::array& layer, const py::array& points, std::int32_t colour, std::uint16_t pattern,
         std::uint16_t accumulator, std::uint16_t step) {
        const std::vector<Point> records = PointsOf(points, "points");
        PlotPointListPatternScaled(*ArrayLayer(layer, "layer"), ListOf(records).data(), RowCount(points), colour,
                                   &pattern, &accumulator, step);
        return std::make_tuple(pattern, accumulator);
      },
      py::arg("layer").noconvert(), py::arg("points").noconvert(), py::arg("colour"), py::arg("pattern"),
      py::arg("accumulator"), py::arg("step"),
      Doc("PlotPointListPatternScaled",
          "points is an (n, 2) int32 array of x, y; count is n. Returns (pattern, accumulator) as the call leaves them.")
          .c_str());
  m.def(
      "PathLength",
      [](const py::array& points) {
        const std::vector<Point> records = PointsOf(points, "points");
        if (records.size() < 2) throw py::value_error("points: needs at least 2 rows");
        return PathLength(ListOf(records).data(), RowCount(points));
      },
      py::arg("points").noconvert(),
      Doc("PathLength", "points is an (n, 2) int32 array of x, y, n >= 2 (ValueError otherwise).").c_str());
}

// A palette as its file's bytes: red, green, blue and a 0 per entry.
using PaletteBytes = std::array<std::uint8_t, 1024>;

PaletteBytes BytesOf(const std::uint8_t* palette) {
  PaletteBytes bytes{};
  for (std::size_t i = 0; i < 256; ++i) std::copy_n(palette + 3 * i, 3, bytes.begin() + 4 * i);
  return bytes;
}

const std::uint8_t* PaletteOf(const py::array& palette) { return TableOf<std::uint8_t>(palette, "palette", {256, 3}); }

// The file name in the system's encoding, from a str, bytes or path.
std::string FileName(const py::object& name) {
  return py::module_::import("os").attr("fsencode")(name).cast<std::string>();
}

void DefPaletteFiles(py::module_& m) {
  m.def(
      "ReadPaletteFile",
      [](const py::object& name, const py::array& palette) {
        auto* rgb = const_cast<std::uint8_t*>(PaletteOf(palette));
        CheckWritable(palette, "palette");
        PaletteBytes bytes = BytesOf(rgb);
        ReadPaletteBytes(FileName(name).c_str(), bytes);
        for (std::size_t i = 0; i < 256; ++i) std::copy_n(bytes.begin() + 4 * i, 3, rgb + 3 * i);
        return palette;
      },
      py::arg("name"), py::arg("palette").noconvert(),
      "Reads the palette file `name` into palette, a (256, 3) uint8 array of red, green and blue, and returns "
      "palette.\n\nThe file is read as TXImage3's ReadPaletteFile reads it: 1024 raw bytes, 256 entries of red, "
      "green, blue and one ignored byte, and never waits: a FIFO, a socket or a folder counts as unreadable. An "
      "entry is changed only where the file holds its bytes: a missing, unreadable or short file leaves the rest "
      "of palette as it was; bytes past 1024 are ignored. Nothing is reported.");
  m.def(
      "WritePaletteFile",
      [](const py::object& name, const py::array& palette) {
        const std::string file = FileName(name);
        if (const int error = WritePaletteBytes(file.c_str(), BytesOf(PaletteOf(palette))); error != 0) {
          errno = error;
          PyErr_SetFromErrnoWithFilenameObject(PyExc_OSError, name.ptr());
          throw py::error_already_set();
        }
      },
      py::arg("name"), py::arg("palette").noconvert(),
      "Writes palette, a (256, 3) uint8 array of red, green and blue, to the palette file `name` (1024 bytes: each "
      "entry's red, green, blue and a 0), which ReadPaletteFile reads back. Raises OSError when the file cannot be "
      "written.");
}

}  // namespace

void DefineModule(py::module_& m) {
  m.doc() = std::string(ArrayMapping) + "\n\n" + Doc("@file") + "\n\n" + Doc("Layer");
  m.attr("__version__") = raster::Version();
  DefBasics(m);
  DefCircles(m);
  DefCircleTables(m);
  DefLineCopy(m);
  DefRemaps(m);
  DefMarkers(m);
  DefPatternLines(m);
  DefPixelArithmetic(m);
  DefScatters(m);
  DefPointLists(m);
  DefPaletteFiles(m);
}

}  // namespace skelvane::python

PYBIND11_MODULE(_skelvane, m) { skelvane::python::DefineModule(m); }
