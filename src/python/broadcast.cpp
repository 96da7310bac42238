// SPDX-License-Identifier: MIT
#include "broadcast.h"

#include <algorithm>
#include <limits>
#include <string>

namespace skelvane::python {
namespace {

// Turns Python arguments into int32 operands and works out how operands of different shapes line
// up. The Operand constructor sends an array through Int32Elements, which rejects other kinds,
// checks the range and converts only when needed; anything else goes through IntegerOf.
// BroadcastOf then walks the finished operands twice, first to settle the common shape, then to
// record each one's byte strides along it.
std::string Text(py::handle object) { return py::str(object).cast<std::string>(); }

// Checks that every element fits in 32 bits: the lowest and the highest, for
// the integer types wider than int32 and the unsigned int32.
void CheckFits32(const py::array& array, std::string_view name) {
  const py::dtype dtype = array.dtype();
  const bool fits = dtype.itemsize() < 4 || (dtype.kind() == 'i' && dtype.itemsize() == 4);
  // numpy's min and max raise on an array without elements, so an empty one has to leave here.
  if (fits || array.size() == 0) return;
  for (const char* end : {"min", "max"}) (void)IntegerOf<std::int32_t>(array.attr(end)(), name);
}

py::array Int32Elements(const py::array& array, std::string_view name) {
  const char kind = array.dtype().kind();
  if (kind != 'i' && kind != 'u')
    throw py::type_error(Named(name, "needs an int or an integer array, not an array of " + Text(array.dtype())));
  // Must run before astype, which wraps silently: an int64 element of 2^32 + 5 would become 5.
  CheckFits32(array, name);
  const bool ready = array.dtype().equal(py::dtype::of<std::int32_t>()) &&
                     (array.flags() & py::detail::npy_api::NPY_ARRAY_ALIGNED_);
  return ready ? array : py::array(array.attr("astype")(py::dtype::of<std::int32_t>()));
}

std::string ShapeText(const Operand& operand) {
  std::string text = "(";
  for (py::ssize_t d = 0; d < operand.ndim(); ++d) text += (d ? ", " : "") + std::to_string(operand.shape(d));
  // One dimension is written as Python writes a one-element tuple, (3,).
  return text + (operand.ndim() == 1 ? ",)" : ")");
}

}  // namespace

bool IsArray(py::handle object) { return py::isinstance<py::array>(object); }

Operand::Operand(py::handle object, std::string_view name) : name_(name) {
  if (IsArray(object))
    array_ = Int32Elements(py::reinterpret_borrow<py::array>(object), name);
  else
    value_ = IntegerOf<std::int32_t>(object, name);
}

py::ssize_t Broadcast::size() const {
  // Starting from 1 gives a call with only single ints one element; a dimension of length 0 makes
  // the size 0.
  py::ssize_t size = 1;
  for (const py::ssize_t length : shape) size *= length;
  return size;
}

Broadcast BroadcastOf(std::span<const Operand> operands) {
  py::ssize_t dimensions = 0;
  for (const Operand& operand : operands) dimensions = std::max(dimensions, operand.ndim());
  Broadcast broadcast{std::vector<py::ssize_t>(static_cast<std::size_t>(dimensions), 1), {}};
  std::vector<const Operand*> setBy(broadcast.shape.size(), nullptr);  // the operand that gave each length
  for (const Operand& operand : operands) {
    // Shapes are aligned at their last dimension. For (4, 1) and (3,) the second has offset 1, so
    // its 3 replaces the 1 and the shape becomes (4, 3).
    const py::ssize_t offset = dimensions - operand.ndim();
    for (py::ssize_t d = 0; d < operand.ndim(); ++d) {
      const py::ssize_t length = operand.shape(d);
      auto& wanted = broadcast.shape[static_cast<std::size_t>(offset + d)];
      auto& owner = setBy[static_cast<std::size_t>(offset + d)];
      if (length == 1 || length == wanted) continue;
      // A length other than 1 was stored together with its owner, so owner is not null here.
      // Length 0 counts as such a length: it stretches a 1 but clashes with a 3.
      if (wanted != 1)
        throw py::value_error(Named(std::string(owner->name()) + " and " + std::string(operand.name()),
                                    "shapes " + ShapeText(*owner) + " and " + ShapeText(operand) +
                                        " do not broadcast together"));
      wanted = length;
      owner = &operand;
    }
  }
  for (const Operand& operand : operands) {
    std::vector<py::ssize_t> strides(broadcast.shape.size(), 0);
    const py::ssize_t offset = dimensions - operand.ndim();
    for (py::ssize_t d = 0; d < operand.ndim(); ++d)
      if (operand.shape(d) != 1) strides[static_cast<std::size_t>(offset + d)] = operand.strides(d);
    broadcast.strides.push_back(std::move(strides));
  }
  return broadcast;
}

}  // namespace skelvane::python
