#include "test_layer.h"

#include <algorithm>

TestLayer::TestLayer(int width, int height, std::uint8_t fill)
    : width_(width),
      height_(height),
      storage_(kGuard * 2 + static_cast<std::size_t>(width) * height, fill) {
  std::fill_n(storage_.begin(), kGuard, kGuardValue);
  std::fill_n(storage_.end() - kGuard, kGuard, kGuardValue);
  buildRows();
}

TestLayer::TestLayer(const TestLayer& other)
    : width_(other.width_), height_(other.height_), storage_(other.storage_) {
  buildRows();
}

void TestLayer::buildRows() {
  rows_.resize(height_);
  for (int y = 0; y < height_; ++y) rows_[y] = storage_.data() + kGuard + static_cast<std::size_t>(y) * width_;
}

bool TestLayer::guardsIntact() const {
  auto isGuard = [](std::uint8_t b) { return b == kGuardValue; };
  return std::all_of(storage_.begin(), storage_.begin() + kGuard, isGuard) &&
         std::all_of(storage_.end() - kGuard, storage_.end(), isGuard);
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

bool TestLayer::operator==(const TestLayer& other) const { return storage_ == other.storage_; }
