// SPDX-License-Identifier: MIT
// What the clipped lines share: the range of a walk's steps that lands inside a
// clip rectangle, found in closed form in 64 bits rather than walked. Not installed.
#pragma once

#include <algorithm>
#include <cstdint>

namespace skelvane::clip {

// Steps first to last of a walk, both included; empty when first > last.
struct StepRange {
  std::int64_t first;
  std::int64_t last;

  bool Empty() const { return first > last; }
  std::int64_t Count() const { return last - first + 1; }
};

constexpr StepRange NoSteps{0, -1};

inline StepRange Common(const StepRange& a, const StepRange& b) {
  return {std::max(a.first, b.first), std::min(a.last, b.last)};
}

// The steps 0 to last at which start + direction * step lies in [low, high];
// direction is 1 or -1.
inline StepRange StepsBetween(std::int64_t start, std::int64_t direction, std::int64_t last, std::int64_t low,
                              std::int64_t high) {
  const StepRange inside = direction > 0 ? StepRange{low - start, high - start} : StepRange{start - high, start - low};
  return Common(inside, {0, last});
}

}  // namespace skelvane::clip
