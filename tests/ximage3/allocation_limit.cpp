// SPDX-License-Identifier: MIT
#include "allocation_limit.h"

#include <dlfcn.h>

#include <atomic>
#include <limits>
#include <new>

namespace {

std::atomic<std::size_t> limit{std::numeric_limits<std::size_t>::max()};

using New = void* (*)(std::size_t);

// The operator new this one stands in front of: the sanitizer's or the standard
// library's, so that each block still goes back to the delete that matches it.
New NextNew() {
  static const New next = reinterpret_cast<New>(dlsym(RTLD_NEXT, "_Znwm"));
  return next;
}

}  // namespace

AllocationLimit::AllocationLimit(std::size_t bytes) : before_(limit.exchange(bytes)) {}

AllocationLimit::~AllocationLimit() { limit.store(before_); }

void* operator new(std::size_t bytes) {
  if (bytes > limit.load(std::memory_order_relaxed)) throw std::bad_alloc();
  return NextNew()(bytes);
}
