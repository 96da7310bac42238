// SPDX-License-Identifier: MIT
#include "test_layer.h"

#include <algorithm>

using namespace skelvane;

// Lays out a pixel block between two runs of guard bytes and collects pixels by value or by
// difference. Both constructors fill storage_ before calling buildRows, which takes addresses into
// it. The pixel scans go through those row pointers, the guard check through storage_ itself.
TestLayer::TestLayer(int width, int height, int stride, std::uint8_t fill)
    : width_(width),
      height_(height),
      stride_(stride),
      storage_(Guard * 2 + static_cast<std::size_t>(stride) * height, fill) {
  std::fill_n(storage_.begin(), Guard, GuardValue);
  std::fill_n(storage_.end() - Guard, Guard, GuardValue);
  buildRows();
}

// The row pointers are rebuilt, not copied, because those of `other` point into its own storage_.
TestLayer::TestLayer(const TestLayer& other)
    : width_(other.width_), height_(other.height_), stride_(other.stride_), storage_(other.storage_) {
  buildRows();
}

void TestLayer::buildRows() {
  rows_.resize(height_);
  // With a stride of 10, row 2 starts at byte 64 + 20 = 84 of storage_.
  for (int y = 0; y < height_; ++y) rows_[y] = storage_.data() + Guard + static_cast<std::size_t>(y) * stride_;
}

bool TestLayer::guardsIntact() const {
  auto isGuard = [](std::uint8_t b) { return b == GuardValue; };
  return std::all_of(storage_.begin(), storage_.begin() + Guard, isGuard) &&
         std::all_of(storage_.end() - Guard, storage_.end(), isGuard);
}

PixelSet TestLayer::changedFrom(const TestLayer& other) const {
  PixelSet changed;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (at(x, y) != other.at(x, y)) changed.insert({x, y});
  return changed;
}

PixelSet TestLayer::pixelsOf(std::uint8_t value) const {
  PixelSet found;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (at(x, y) == value) found.insert({x, y});
  return found;
}

// Guard bytes and stride padding count here too, while changedFrom compares pixels only.
bool TestLayer::operator==(const TestLayer& other) const { return storage_ == other.storage_; }
