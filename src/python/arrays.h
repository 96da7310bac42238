// SPDX-License-Identifier: MIT
// What the module takes from Python: layers and tables are the caller's numpy
// arrays, used where they lie and never converted, since a copy would take the
// caller's pixels away from the call; integers are checked against the C++
// type they become. Every refusal names the argument.
#pragma once

#include <skelvane/raster.h>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace skelvane::python {

namespace py = pybind11;

inline constexpr py::ssize_t Any = -1;  // a dimension of any length

// "name: problem", the form of every refusal.
std::string Named(std::string_view name, const std::string& problem);

// Python's integers (int, bool, numpy's integer scalars) as a value from
// lowest to highest: TypeError for anything else, OverflowError beyond them.
long long IntegerValue(py::handle object, std::string_view name, long long lowest, long long highest);

template <typename T>
T IntegerOf(py::handle object, std::string_view name) {
  return static_cast<T>(
      IntegerValue(object, name, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

void CheckWritable(const py::array& array, std::string_view name);

// A numpy array as the clipped routines' Layer: row y of the array is entry y
// of the RowTable, its stride strides[0]. A source layer is only read, so it
// may be read-only.
class ArrayLayer {
 public:
  enum Access { Reads, Writes };

  ArrayLayer(const py::array& array, std::string_view name, Access access);

  const Layer& get() const { return layer_; }

 private:
  std::int32_t stride_;
  std::shared_ptr<const std::vector<std::uint8_t*>> rows_;
  Layer layer_;
};

// Checks a table that the routines read as a C array: dtype, shape (Any for a
// dimension of any length), C order, aligned, rows countable in 32 bits.
void CheckTable(const py::array& array, std::string_view name, const py::dtype& dtype,
                std::initializer_list<py::ssize_t> shape);

template <typename T>
const T* TableOf(const py::array& array, std::string_view name, std::initializer_list<py::ssize_t> shape) {
  CheckTable(array, name, py::dtype::of<T>(), shape);
  return static_cast<const T*>(array.data());
}

// The number of rows of a table, its count: checked by CheckTable to fit in 32 bits.
std::int32_t RowCount(const py::array& table);

// Records of an (n, columns) int32 table, whose rows are laid out as the records.
template <typename Record>
std::vector<Record> RecordsOf(const py::array& table, std::string_view name) {
  constexpr py::ssize_t columns = sizeof(Record) / sizeof(std::int32_t);
  const auto* fields = TableOf<std::int32_t>(table, name, {Any, columns});
  std::vector<Record> records(static_cast<std::size_t>(RowCount(table)));
  std::memcpy(records.data(), fields, records.size() * sizeof(Record));
  return records;
}

// The point list of a table of records: entry i points to record i.
template <typename Record>
std::vector<const Record*> ListOf(const std::vector<Record>& records) {
  std::vector<const Record*> list(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) list[i] = &records[i];
  return list;
}

static_assert(sizeof(Point) == 2 * sizeof(std::int32_t) && sizeof(ColoredPoint) == 3 * sizeof(std::int32_t),
              "point records are rows of int32 tables");

}  // namespace skelvane::python
