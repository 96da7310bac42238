// SPDX-License-Identifier: MIT
// Memory that cannot be had, on purpose: the test binary puts an operator new
// of its own in front of the usual one, which refuses any request over a limit
// while an AllocationLimit lives. A refusal throws std::bad_alloc, as the
// system's allocator does for a size it cannot give (AddressSanitizer's aborts
// instead, so the tests ask this one).
#pragma once

#include <cstddef>

class AllocationLimit {
 public:
  // From now on, an operator new of more than `bytes` throws std::bad_alloc.
  explicit AllocationLimit(std::size_t bytes);
  // Puts back the limit there was before.
  ~AllocationLimit();

  AllocationLimit(const AllocationLimit&) = delete;
  AllocationLimit& operator=(const AllocationLimit&) = delete;

 private:
  std::size_t before_;
};
