// SPDX-License-Identifier: MIT
// skelvane._skelvane: raster.h's routines over numpy arrays. The routines of
// the catalogue are bound from it (bindings.h); the routines without a layer,
// the constant tables and the palette files are bound here by hand.
#include "bindings.h"
#include "header_docs.h"
#include "palette_file.h"

#include <skelvane/raster.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace skelvane::python {
namespace {

// The Python rules, once for the whole module, ahead of raster.h's Layer comment.
constexpr const char* PythonRules =
    "Skelvane's raster routines over numpy arrays, under raster.h's names, each with raster.h's comments.\n\n"
    "Every routine here is the clipped face of the routine of the same name: it takes any arguments and "
    "changes only pixels of its layer, so no call can read or write outside its arrays. raster.h's "
    "preconditions belong to the unclipped face, which Python does not get.\n\n"
    "A layer is a 2-D numpy.uint8 array, written in place, never copied: row y of the array is row y of the "
    "layer counted from the bottom, so layer[y, x] is pixel (x, y). Its rows hold one byte per pixel "
    "(strides[1] == 1) and may lie further apart than their length (a view into a wider array): the stride is "
    "then strides[0], and the routines that count bytes from the first pixel count in it. A source layer is "
    "only read and may be read-only. An array of another dtype raises TypeError; one of another dimension or "
    "order, or a read-only layer written to, ValueError; none is ever converted.\n\n"
    "What C++ passes by pointer comes as arrays, read where they lie: point lists are (n, 2) int32 arrays of "
    "x, y, coloured ones (n, 3) of x, y, colour, row numbers 1-D int32, byte offsets 1-D uint16, byte maps "
    "(256,) uint8 and palettes (256, 3) uint8 arrays, each in C order; a count is not passed, it is the length "
    "of the table before it. Pattern words and dash accumulators are ints passed in and returned as the call "
    "leaves them; circle tables come back as (n, 2) int32 arrays.\n\n"
    "A routine that draws at a point, with no table or pattern word among its arguments (pixels, lines, "
    "circles, markers, pixel arithmetic), also takes integer arrays for its coordinates, sizes and colours: "
    "they are broadcast together as numpy broadcasts, and the routine is called once for each element, in C "
    "order, while other Python threads run; GetPixel then returns an int32 array of their shape. An int "
    "beyond the 32 bits of its argument raises OverflowError.\n\n"
    "The clipped face, as raster.h says it:";

// raster.h's comments on `key` as make_docs.py left them for Python.
std::string Doc(const std::string& key) {
  // The binary search relies on HeaderDocs being sorted by key.
  const auto* end = std::end(HeaderDocs);
  const auto* found = std::lower_bound(std::begin(HeaderDocs), end, key,
                                       [](const auto& entry, const std::string& name) { return entry.first < name; });
  // lower_bound stops at the first key not less than the wanted one, which may be a different key,
  // hence the comparison. The bindings written by hand ask for their docs while the module is
  // being defined, so a missing key makes the import fail.
  if (found == end || found->first != key) throw std::logic_error("raster.h documents no " + key);
  return std::string(found->second);
}

// The docs of a clipped face of `count` parameters.
std::string FaceDoc(std::string_view name, std::size_t count) {
  // The count tells overloads apart: FillLayer with a layer and a colour is looked up as
  // "FillLayer/2", the one that also takes width and height as "FillLayer/4".
  return Doc(std::string(name) + "/" + std::to_string(count));
}

std::string Doc(const std::string& name, const std::string& python) { return Doc(name) + "\n\nIn Python: " + python; }

// Copies the points as raw bytes, so Point must be exactly two adjacent int32 values, x then y, to
// match a row of the C-order array. The array owns its memory and does not depend on the vector
// afterwards.
py::array_t<std::int32_t> PointArray(const std::vector<Point>& points) {
  py::array_t<std::int32_t> array({static_cast<py::ssize_t>(points.size()), py::ssize_t{2}});
  std::memcpy(array.mutable_data(), points.data(), points.size() * sizeof(Point));
  return array;
}

void DefCircleTables(py::module_& m) {
  // The doc string is a temporary that lives until the end of the statement; that is enough,
  // because pybind11 copies the text during def. The same holds for the other definitions here.
  m.def(
      "QuadrantPointCount",
      [](Scalar<std::int32_t> r) {
        // The argument is a Python object, so it is read before the GIL is released. The result
        // becomes a Python int only after the lambda has returned, when the destructor of released
        // has taken the GIL back.
        const std::int32_t radius = IntegerOf<std::int32_t>(r.object, "r");
        py::gil_scoped_release released;  // the walk is as long as the radius
        return QuadrantPointCount(radius);
      },
      py::arg("r"), Doc("QuadrantPointCount").c_str());
  m.def(
      "BuildCircleQuadrant",
      [](Scalar<std::int32_t> r) { return PointArray(BuildCircleQuadrant(IntegerOf<std::int32_t>(r.object, "r"))); },
      py::arg("r"),
      Doc("BuildCircleQuadrant", "returns the quadrant as an (n, 2) int32 array; a radius above 2^20 raises ValueError.")
          .c_str());
  m.def(
      "MirrorCircleQuadrant",
      [](const py::array& quadrant) { return PointArray(MirrorCircleQuadrant(RecordsOf<Point>(quadrant, "quadrant"))); },
      py::arg("quadrant").noconvert(),
      Doc("MirrorCircleQuadrant", "quadrant is an (n, 2) int32 array; returns the ring as one too.").c_str());
  m.def(
      "BuildDiscSpanTables",
      [](const py::array& quadrant) {
        // Both tables are copied into arrays of their own before spans goes out of scope, and
        // pybind11 turns the C++ tuple into a Python one.
        const DiscSpans spans = BuildDiscSpanTables(RecordsOf<Point>(quadrant, "quadrant"));
        return std::make_tuple(PointArray(spans.left), PointArray(spans.right));
      },
      py::arg("quadrant").noconvert(),
      Doc("BuildDiscSpanTables", "quadrant is an (n, 2) int32 array; returns (left, right), two such arrays.").c_str());
}

void DefPathLength(py::module_& m) {
  m.def(
      "PathLength",
      [](const py::array& points) {
        // The span form takes pointers to points, so the records stay in a named local that lives
        // through the whole call. The temporary made by ListOf lasts until the end of the return
        // expression, which covers the call too.
        const std::vector<Point> records = RecordsOf<Point>(points, "points");
        return PathLength(std::span<const Point* const>(ListOf(records)));
      },
      py::arg("points").noconvert(),
      Doc("PathLength", "points is an (n, 2) int32 array of x, y, n its count; the span form's rules hold.").c_str());
}

// A constant table of raster.h as a read-only array over the library's own bytes.
template <typename T, std::size_t N>
py::array TableArray(const std::array<T, N>& table, py::handle owner) {
  // Because a base object is passed, pybind11 wraps table.data() without copying and keeps a
  // reference to owner. The table itself must therefore outlive the array; passing a temporary
  // std::array would leave it dangling.
  py::array array(py::dtype::of<T>(), {static_cast<py::ssize_t>(N)}, {}, table.data(), owner);
  // An array wrapped around plain memory starts out writable, so the flag is cleared before Python
  // code can get hold of it.
  array.attr("setflags")(py::arg("write") = false);
  return array;
}

void DefConstants(py::module_& m) {
  m.attr("DecayToBlackTable") = TableArray(DecayToBlackTable, m);
  m.attr("DecayToBaseTable") = TableArray(DecayToBaseTable, m);
  m.attr("DecayToBlack16Table") = TableArray(DecayToBlack16Table, m);
  m.attr("ReplicatedColorTable") = TableArray(ReplicatedColorTable, m);
  m.attr("DiagonalStep") = DiagonalStep;
  m.def("RemapPath", RemapPath, Doc("RemapPath").c_str());
}

// A palette as its file's bytes: red, green, blue and a 0 per entry.
using PaletteBytes = std::array<std::uint8_t, 1024>;

// Widens entries from 3 bytes to 4: entry 2 moves from bytes 6 to 8 of the palette to bytes 8 to
// 10 of the result. Byte 11 keeps the 0 that the braces gave it.
PaletteBytes BytesOf(const std::uint8_t* palette) {
  PaletteBytes bytes{};
  for (std::size_t i = 0; i < 256; ++i) std::copy_n(palette + 3 * i, 3, bytes.begin() + 4 * i);
  return bytes;
}

// Reading and writing palette files both get their pointer here, so they ask for the same shape
// and element type.
const std::uint8_t* PaletteOf(const py::array& palette) { return TableOf<std::uint8_t>(palette, "palette", {256, 3}); }

// The file name in the system's encoding, from a str, bytes or path.
std::string FileName(const py::object& name) {
  // os.fsencode returns bytes, which the cast copies without decoding, so a name that is not valid
  // UTF-8 comes through unchanged. An object that is no str, bytes or path raises TypeError.
  return py::module_::import("os").attr("fsencode")(name).cast<std::string>();
}

void DefPaletteFiles(py::module_& m) {
  m.def(
      "ReadPaletteFile",
      [](const py::object& name, const py::array& palette) {
        // PaletteOf returns a const pointer because writing a file only reads the palette. The
        // cast is used for storing only after CheckWritable has passed; keep that check ahead of
        // the loop below.
        auto* rgb = const_cast<std::uint8_t*>(PaletteOf(palette));
        CheckWritable(palette, "palette");
        // The buffer starts as the current palette, so whatever the file does not supply is copied
        // back unchanged. With a file of 10 bytes, entries 0 and 1 and the red and green of entry
        // 2 change, while its blue stays.
        PaletteBytes bytes = BytesOf(rgb);
        ReadPaletteBytes(FileName(name).c_str(), bytes);
        // Narrows 4 bytes back to 3, dropping the fourth byte of each entry. The array is changed
        // in place, and the caller gets the same object back.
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
          // PyErr_SetFromErrnoWithFilenameObject takes the code from errno, so the returned error
          // is put there just before the call. It gets the caller's own name object, which becomes
          // the exception's filename, and error_already_set then carries the pending Python error
          // out through C++.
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

// Every name of the catalogue, for the test that the module binds them all.
py::tuple CatalogueNames() {
  py::list names;
  // The length is passed along, so the name need not end in a null character.
  const auto add = [&](const auto& entry) { names.append(py::str(entry.name.data(), entry.name.size())); };
  catalogue::ForEach(catalogue::Routines, add);
  catalogue::ForEach(catalogue::LayerRoutines, add);
  // These names are only listed: DefineModule hands the other two tables to Bind but not this one.
  // A function bound by hand shows up in the tuple only if the catalogue names it.
  for (const auto& routine : catalogue::TableRoutines) add(routine);
  return py::tuple(names);
}

}  // namespace

// Runs when Python imports the module. An exception thrown in here reaches pybind11, which reports
// it as a failed import.
void DefineModule(py::module_& m) {
  m.doc() = std::string(PythonRules) + "\n\n" + Doc("Layer");
  m.attr("__version__") = raster::Version();
  // FaceDoc is handed over as a function, so Bind can ask for the docs by a routine's name and
  // parameter count.
  const auto bind = [&m](const auto& routine) { Bind(m, routine, FaceDoc); };
  catalogue::ForEach(catalogue::Routines, bind);
  catalogue::ForEach(catalogue::LayerRoutines, bind);
  DefCircleTables(m);
  DefPathLength(m);
  DefConstants(m);
  DefPaletteFiles(m);
  m.attr("_catalogue_names") = CatalogueNames();
}

}  // namespace skelvane::python

// The name given here becomes part of the init function Python looks up, so it must match the name
// of the built extension file.
PYBIND11_MODULE(_skelvane, m) { skelvane::python::DefineModule(m); }
