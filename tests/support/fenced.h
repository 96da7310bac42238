// SPDX-License-Identifier: MIT
// Bytes between inaccessible pages, as pixman's tests keep their buffers: a
// read or write past the block's edge faults at once, with or without a
// sanitizer, and even where one does not look (AVX-512 masked loads and stores
// under GCC's AddressSanitizer). The block touches the fence at its end, or at
// its start; the other edge lies inside an accessible page.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <new>

class FencedBytes {
 public:
  enum class Edge { End, Start };

  explicit FencedBytes(std::size_t size, Edge fenced = Edge::End) : size_(size) {
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t inner = (size + page - 1) / page * page;
    length_ = inner + 2 * page;
    void* mapped = mmap(nullptr, length_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    mapping_ = static_cast<std::uint8_t*>(mapped);
    if (inner > 0 && mprotect(mapping_ + page, inner, PROT_READ | PROT_WRITE) != 0) {
      munmap(mapping_, length_);
      throw std::bad_alloc();
    }
    data_ = fenced == Edge::End ? mapping_ + page + inner - size : mapping_ + page;
  }
  ~FencedBytes() { munmap(mapping_, length_); }
  FencedBytes(const FencedBytes&) = delete;
  FencedBytes& operator=(const FencedBytes&) = delete;

  std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }
  std::uint8_t* begin() const { return data_; }
  std::uint8_t* end() const { return data_ + size_; }

 private:
  std::size_t size_;
  std::size_t length_ = 0;
  std::uint8_t* mapping_ = nullptr;
  std::uint8_t* data_ = nullptr;
};
