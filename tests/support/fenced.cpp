// SPDX-License-Identifier: MIT
#include "fenced.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <new>

namespace {

std::size_t PageSize() { return static_cast<std::size_t>(sysconf(_SC_PAGESIZE)); }

std::size_t RoundedUp(std::size_t size, std::size_t page) { return (size + page - 1) / page * page; }

// The rows of a fenced layer hold at least a pixel each: a zero-byte block for an empty layer.
std::size_t LayerBytes(int width, int height, int stride) {
  if (width < 1 || height < 1) return 0;
  return static_cast<std::size_t>(height - 1) * static_cast<std::size_t>(stride) + static_cast<std::size_t>(width);
}

}  // namespace

FencedBlock::FencedBlock(std::size_t size, Touching touching) : size_(size) {
  const std::size_t page = PageSize();
  pagesSize_ = RoundedUp(std::max<std::size_t>(size, 1), page);
  mapSize_ = pagesSize_ + 2 * page;
  void* map = mmap(nullptr, mapSize_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (map == MAP_FAILED) throw std::bad_alloc();
  map_ = static_cast<std::uint8_t*>(map);
  pages_ = map_ + page;
  if (mprotect(pages_, pagesSize_, PROT_READ | PROT_WRITE) != 0) {
    munmap(map_, mapSize_);
    throw std::bad_alloc();
  }
  // Large blocks fault in by huge pages where the kernel has them: a block of
  // gigabytes in 4 KiB pages spends most of its time faulting them in.
  madvise(pages_, pagesSize_, MADV_HUGEPAGE);
  data_ = touching == Touching::End ? pages_ + pagesSize_ - size : pages_;
  std::fill(pages_, data_, SlackValue);
  std::fill(data_ + size_, pages_ + pagesSize_, SlackValue);
}

FencedBlock::~FencedBlock() { munmap(map_, mapSize_); }

bool FencedBlock::slackIntact() const {
  auto isSlack = [](std::uint8_t b) { return b == SlackValue; };
  return std::all_of(pages_, data_, isSlack) && std::all_of(data_ + size_, pages_ + pagesSize_, isSlack);
}

FencedLayer::FencedLayer(int width, int height, int stride, FencedBlock::Touching touching)
    : width_(width),
      height_(height),
      stride_(stride),
      block_(LayerBytes(width, height, stride), touching),
      entries_(static_cast<std::size_t>(std::max(height, 0)) * sizeof(std::uint8_t*)) {
  auto* const entries = reinterpret_cast<std::uint8_t**>(entries_.data());
  for (int y = 0; y < height; ++y) entries[y] = block_.data() + static_cast<std::size_t>(y) * stride;
}
