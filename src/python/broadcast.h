// SPDX-License-Identifier: MIT
// Integer arguments that may be arrays. A routine that draws at a point takes
// arrays for its coordinates, sizes and colours, broadcast together as numpy
// broadcasts, and is called once for every element, in C order.
#pragma once

#include "arrays.h"

#include <array>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace skelvane::python {

// One integer argument of a broadcast call: a single int, or the elements of
// an integer array as int32 (converted when of another integer type or not
// aligned, which only reads them).
class Operand {
 public:
  Operand(py::handle object, std::string_view name);

  std::string_view name() const { return name_; }
  py::ssize_t ndim() const { return array_ ? array_->ndim() : 0; }
  py::ssize_t shape(py::ssize_t dimension) const { return array_->shape(dimension); }
  py::ssize_t strides(py::ssize_t dimension) const { return array_->strides(dimension); }
  const char* data() const {
    return array_ ? static_cast<const char*>(array_->data()) : reinterpret_cast<const char*>(&value_);
  }

 private:
  std::string_view name_;
  std::optional<py::array> array_;  // none for a single int
  std::int32_t value_ = 0;
};

// True for an array, which takes a call of the routine for each of its elements.
bool IsArray(py::handle object);

// The operands broadcast together: the shape of the whole call and each
// operand's byte strides along it, 0 along a dimension it is repeated over.
struct Broadcast {
  std::vector<py::ssize_t> shape;
  std::vector<std::vector<py::ssize_t>> strides;

  py::ssize_t size() const;
};

// ValueError naming two operands whose shapes do not broadcast.
Broadcast BroadcastOf(std::span<const Operand> operands);

// Calls visit(at) for every element of the broadcast in C order, at[k]
// pointing to operand k's int32 there.
template <std::size_t N, typename Visit>
void ForEachElement(const Broadcast& broadcast, const std::array<const char*, N>& data, Visit&& visit) {
  const std::size_t dimensions = broadcast.shape.size();
  if (broadcast.size() == 0) return;
  if (dimensions == 0) return visit(data);
  const std::size_t last = dimensions - 1;
  std::array<py::ssize_t, N> step{};
  for (std::size_t k = 0; k < N; ++k) step[k] = broadcast.strides[k][last];
  std::vector<py::ssize_t> index(last, 0);  // of the outer dimensions
  for (;;) {
    std::array<const char*, N> at = data;
    for (std::size_t d = 0; d < last; ++d)
      for (std::size_t k = 0; k < N; ++k) at[k] += index[d] * broadcast.strides[k][d];
    for (py::ssize_t i = 0; i < broadcast.shape[last]; ++i) {
      visit(at);
      for (std::size_t k = 0; k < N; ++k) at[k] += step[k];
    }
    std::size_t d = last;
    for (;;) {
      if (d == 0) return;
      --d;
      if (++index[d] < broadcast.shape[d]) break;
      index[d] = 0;
    }
  }
}

// The int32 an operand's pointer reaches.
inline std::int32_t Element(const char* at) {
  std::int32_t value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

}  // namespace skelvane::python
