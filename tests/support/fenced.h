// SPDX-License-Identifier: MIT
// Memory fenced as a test allocator fences it: a block placed against an
// inaccessible page, with inaccessible pages before and after the pages that
// hold it, so that a read or write past either end of what a routine was given
// faults at once, under any build. The block touches the page after it (or the
// one before, when asked); the slack between the block and the page at its
// other end holds a known value, which must stay.
#pragma once

#include <skelvane/raster.h>

#include <cstddef>
#include <cstdint>

class FencedBlock {
 public:
  enum class Touching { End, Start };
  static constexpr std::uint8_t SlackValue = 0xC3;

  // Throws std::bad_alloc where the memory cannot be mapped.
  explicit FencedBlock(std::size_t size, Touching touching = Touching::End);
  FencedBlock(const FencedBlock&) = delete;
  FencedBlock& operator=(const FencedBlock&) = delete;
  ~FencedBlock();

  std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }
  std::uint8_t* begin() const { return data_; }
  std::uint8_t* end() const { return data_ + size_; }
  // Whether the slack between the block and the fence at its other end still holds SlackValue.
  bool slackIntact() const;

 private:
  std::uint8_t* map_;
  std::size_t mapSize_;
  std::uint8_t* pages_;  // the accessible pages, between the two fences
  std::size_t pagesSize_;
  std::uint8_t* data_;
  std::size_t size_;
};

// A layer of width x height pixels whose rows are stride bytes apart, on a
// fenced block that ends with its last pixel: the last row has no bytes after
// its width, and entry 0 is the block's first byte. Its RowTable is fenced
// too, with an entry for each row and none more.
class FencedLayer {
 public:
  FencedLayer(int width, int height, int stride, FencedBlock::Touching touching = FencedBlock::Touching::End);

  skelvane::RowTable rows() const { return reinterpret_cast<skelvane::RowTable>(entries_.data()); }
  int width() const { return width_; }
  int height() const { return height_; }
  int stride() const { return stride_; }
  // The layer with its true size, clipped to the whole of it.
  skelvane::Layer layer() const { return skelvane::Layer(rows(), width_, height_, stride_); }
  std::uint8_t* bytes() const { return block_.data(); }
  std::size_t size() const { return block_.size(); }
  bool slackIntact() const { return block_.slackIntact(); }

 private:
  int width_;
  int height_;
  int stride_;
  FencedBlock block_;
  FencedBlock entries_;
};
