// SPDX-License-Identifier: MIT
// A small layer for raster tests: one pixel block laid out as the RowTable
// contract says, embedded in guard bytes before its first and after its last row.
// Its rows are a stride apart, the width unless a wider one is asked for; the
// bytes between a row's width and its stride belong to no pixel.
#pragma once

#include <skelvane/raster.h>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

using Pixel = std::pair<int, int>;  // (x, y)
using PixelSet = std::set<Pixel>;

class TestLayer {
 public:
  static constexpr std::size_t Guard = 64;
  static constexpr std::uint8_t GuardValue = 0xA5;

  TestLayer(int width, int height, std::uint8_t fill = 0) : TestLayer(width, height, width, fill) {}
  TestLayer(int width, int height, int stride, std::uint8_t fill);
  TestLayer(const TestLayer& other);
  TestLayer& operator=(const TestLayer&) = delete;

  skelvane::RowTable rows() const { return rows_.data(); }
  int width() const { return width_; }
  int height() const { return height_; }
  int stride() const { return stride_; }
  // The layer as the clipped routines take it, clipped to the whole of it.
  skelvane::Layer layer() const { return skelvane::Layer(rows(), width_, height_, stride_); }

  std::uint8_t at(int x, int y) const { return rows_[y][x]; }
  void set(int x, int y, std::uint8_t value) { rows_[y][x] = value; }
  // The byte at offset i of the pixel block (0 is the bottom-left pixel).
  std::uint8_t byte(std::size_t i) const { return rows_[0][i]; }

  bool guardsIntact() const;
  // Pixels whose value differs from the same pixel of `other` (same size).
  PixelSet changedFrom(const TestLayer& other) const;
  // Pixels that hold `value`.
  PixelSet pixelsOf(std::uint8_t value) const;
  bool operator==(const TestLayer& other) const;

 private:
  void buildRows();

  int width_;
  int height_;
  int stride_;
  std::vector<std::uint8_t> storage_;
  std::vector<std::uint8_t*> rows_;
};
