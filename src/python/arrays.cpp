// SPDX-License-Identifier: MIT
#include "arrays.h"

#include <array>

namespace skelvane::python {
namespace {

constexpr py::ssize_t Largest32 = std::numeric_limits<std::int32_t>::max();

std::string Text(py::handle object) { return py::str(object).cast<std::string>(); }

std::string TypeName(py::handle object) {
  const py::handle type = py::type::handle_of(object);
  const std::string module = type.attr("__module__").cast<std::string>();
  const std::string name = type.attr("__qualname__").cast<std::string>();
  return module == "builtins" ? name : module + "." + name;
}

std::string ShapeOf(const py::array& array) { return Text(array.attr("shape")); }

// A shape as numpy prints it, n for a dimension of any length.
std::string ShapeText(std::initializer_list<py::ssize_t> shape) {
  std::string text = "(";
  for (const py::ssize_t length : shape) {
    if (text.size() > 1) text += ", ";
    text += length == Any ? "n" : std::to_string(length);
  }
  return text + (shape.size() == 1 ? ",)" : ")");
}

bool ShapeFits(const py::array& array, std::initializer_list<py::ssize_t> shape) {
  if (array.ndim() != static_cast<py::ssize_t>(shape.size())) return false;
  py::ssize_t dimension = 0;
  for (const py::ssize_t length : shape) {
    if (length != Any && length != array.shape(dimension)) return false;
    ++dimension;
  }
  return true;
}

void CheckDtype(const py::array& array, std::string_view name, const py::dtype& dtype) {
  if (!array.dtype().equal(dtype))
    throw py::type_error(Named(name, "needs dtype " + Text(dtype) + ", not " + Text(array.dtype())));
}

// The distance of the layer's rows in bytes. A layer without pixels, or of one
// row, has no distance of its own: numpy reports any strides there (a one-row
// view into a wider array keeps the wider array's), and the width serves.
std::int32_t StrideOf(const py::array& array, std::string_view name) {
  CheckDtype(array, name, py::dtype::of<std::uint8_t>());
  if (array.ndim() != 2) throw py::value_error(Named(name, "has shape " + ShapeOf(array) + ", needs 2 dimensions"));
  const py::ssize_t height = array.shape(0), width = array.shape(1);
  if (height > Largest32 || width > Largest32) throw py::value_error(Named(name, "is larger than 32-bit sizes hold"));
  if (height == 0 || width == 0) return static_cast<std::int32_t>(width);
  if (width > 1 && array.strides(1) != 1)
    throw py::value_error(Named(name, "needs its pixels one byte apart in each row (strides[1] == 1)"));
  if (height == 1) return static_cast<std::int32_t>(width);
  const py::ssize_t stride = array.strides(0);
  if (stride < width) throw py::value_error(Named(name, "needs rows one after another upward (strides[0] >= shape[1])"));
  if (stride > Largest32) throw py::value_error(Named(name, "is larger than 32-bit sizes hold"));
  return static_cast<std::int32_t>(stride);
}

using RowTableBlock = std::shared_ptr<const std::vector<std::uint8_t*>>;

// The RowTable of a layer: entry y is row y, a stride after the one before. It
// depends on nothing but the first row, the stride and the height, so the
// tables of the last layers this thread used are kept: a call on one of them
// again, the common case, finds its table made.
RowTableBlock RowTableOf(std::uint8_t* first, std::int32_t stride, std::size_t height) {
  struct Made {
    std::uint8_t* first = nullptr;
    std::int32_t stride = 0;
    RowTableBlock rows;
  };
  thread_local std::array<Made, 4> made;
  thread_local std::size_t oldest = 0;
  for (const Made& table : made)
    if (table.rows && table.first == first && table.stride == stride && table.rows->size() == height)
      return table.rows;
  auto rows = std::make_shared<std::vector<std::uint8_t*>>(height);
  for (std::size_t y = 0; y < height; ++y) (*rows)[y] = first + y * static_cast<std::size_t>(stride);
  made[oldest] = {first, stride, rows};
  oldest = (oldest + 1) % made.size();
  return rows;
}

RowTableBlock RowsOf(const py::array& array, std::string_view name, ArrayLayer::Access access, std::int32_t stride) {
  if (access == ArrayLayer::Writes) CheckWritable(array, name);
  // A read-only source layer is only read: the RowTable's type cannot say so.
  auto* first = static_cast<std::uint8_t*>(const_cast<void*>(array.data()));
  return RowTableOf(first, stride, static_cast<std::size_t>(array.shape(0)));
}

}  // namespace

std::string Named(std::string_view name, const std::string& problem) { return std::string(name) + ": " + problem; }

long long IntegerValue(py::handle object, std::string_view name, long long lowest, long long highest) {
  int overflow = 0;
  long long value = 0;
  if (PyLong_CheckExact(object.ptr())) {
    value = PyLong_AsLongLongAndOverflow(object.ptr(), &overflow);
  } else {
    // int's subclasses and numpy's integers; floats and arrays have no index.
    PyObject* index = PyNumber_Index(object.ptr());
    if (index == nullptr) {
      PyErr_Clear();
      throw py::type_error(Named(name, "needs an int, not " + TypeName(object)));
    }
    value = PyLong_AsLongLongAndOverflow(index, &overflow);
    Py_DECREF(index);
  }
  if (overflow != 0 || value < lowest || value > highest) {
    const std::string problem = Named(name, Text(object) + " lies outside " + std::to_string(lowest) + " to " +
                                                std::to_string(highest));
    PyErr_SetString(PyExc_OverflowError, problem.c_str());
    throw py::error_already_set();
  }
  return value;
}

void CheckWritable(const py::array& array, std::string_view name) {
  if (!array.writeable()) throw py::value_error(Named(name, "is read-only"));
}

ArrayLayer::ArrayLayer(const py::array& array, std::string_view name, Access access)
    : stride_(StrideOf(array, name)),
      rows_(RowsOf(array, name, access, stride_)),
      layer_(rows_->data(), static_cast<std::int32_t>(array.shape(1)), static_cast<std::int32_t>(array.shape(0)),
             stride_) {}

void CheckTable(const py::array& array, std::string_view name, const py::dtype& dtype,
                std::initializer_list<py::ssize_t> shape) {
  CheckDtype(array, name, dtype);
  if (!ShapeFits(array, shape))
    throw py::value_error(Named(name, "has shape " + ShapeOf(array) + ", needs " + ShapeText(shape)));
  if (!(array.flags() & py::array::c_style))
    throw py::value_error(Named(name, "needs C order (numpy.ascontiguousarray)"));
  if (!(array.flags() & py::detail::npy_api::NPY_ARRAY_ALIGNED_))
    throw py::value_error(Named(name, "needs its elements aligned (numpy.require(array, requirements=\"CA\"))"));
  if (array.shape(0) > Largest32) throw py::value_error(Named(name, "has more rows than a 32-bit count holds"));
}

std::int32_t RowCount(const py::array& table) { return static_cast<std::int32_t>(table.shape(0)); }

}  // namespace skelvane::python
