// SPDX-License-Identifier: MIT
// The crop oracle for any entry of the catalogue, shared by the clipped tests
// and the fuzzer: a clipped call made with near arguments must change exactly
// what its unclipped face changes on a padded canvas, cropped to the clip
// rectangle, and leave the same result, pattern word and accumulator; a call
// that has nothing to draw (a radius, count or size below 1) changes nothing.
// A whole-layer routine must make each pixel inside the clip rectangle what
// its counted form makes of that byte.
#pragma once

#include "crop_oracle.h"
#include "role_arguments.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <numeric>
#include <random>
#include <type_traits>

namespace roles {

// What a clipped call saw and left: the target layer before and after it under
// its clip rectangle, the source layer likewise, and the words and result.
struct ClippedCall {
  const TestLayer& before;
  const TestLayer& after;
  skelvane::LayerArea clip;
  const TestLayer& sourceBefore;
  const TestLayer& sourceAfter;
  skelvane::LayerArea sourceClip;
  Leftovers left;
};

namespace detail {

// The clip rectangle as the routines take it: inside the layer.
inline skelvane::LayerArea Effective(const TestLayer& layer, const skelvane::LayerArea& clip) {
  return layer.layer().Narrowed(clip).Clip();
}

inline bool Inside(const skelvane::LayerArea& clip, std::int64_t x, std::int64_t y) {
  return x >= clip.left && x <= clip.right && y >= clip.bottom && y <= clip.top;
}

// A routine that returns a value reads the pixel at its first X and Y; the
// clipped face gives -1 for one outside the clip rectangle.
template <typename Entry>
Leftovers AsClipped(const Entry& entry, const RoleCall& call, Leftovers unclipped, const skelvane::LayerArea& clip) {
  std::int64_t x = 0, y = 0;
  for (std::size_t i = entry.Roles.size(); i-- > 0;) {
    if (entry.Roles[i] == Role::X) x = call.args[i];
    if (entry.Roles[i] == Role::Y) y = call.args[i];
  }
  if (!Inside(clip, x, y)) unclipped.result = -1;
  return unclipped;
}

}  // namespace detail

template <typename Result, Role... roles>
testing::AssertionResult MatchesCropOracle(const skelvane::catalogue::Routine<Result, roles...>& entry,
                                           const RoleCall& call, const CallTables& tables, const ClippedCall& clipped,
                                           const Reach& reach, std::mt19937& random) {
  if (!(clipped.sourceAfter == clipped.sourceBefore))
    return testing::AssertionFailure() << "the clipped call changed its source";
  const skelvane::LayerArea clip = detail::Effective(clipped.before, clipped.clip);
  if (MakesNothing(entry.Roles, call)) {
    if (!(clipped.left == StartingWords(entry.Roles, call)))
      return testing::AssertionFailure() << "a call with nothing to draw left " << testing::PrintToString(clipped.left);
    return MatchesInsideClip(clipped.after, clipped.before, clip,
                             [&](int x, int y) { return clipped.before.at(x, y); });
  }
  const bool counts = CountsBytes(entry.Roles);
  const int padX = counts ? 0 : NearExtent(entry.Roles, reach);
  const int padY = counts ? reach.rowsBeyond : NearExtent(entry.Roles, reach);
  PaddedCanvas canvas(clipped.before, padX, padY, random);
  const PaddedCanvas sourceCanvas(clipped.sourceBefore, padX, padY, random);
  Leftovers unclipped = Invoke(entry, canvas.rows(), sourceCanvas.rows(), call, tables);
  if constexpr (!std::is_void_v<Result>) unclipped = detail::AsClipped(entry, call, unclipped, clip);
  if (!(clipped.left == unclipped))
    return testing::AssertionFailure() << "the clipped call left " << testing::PrintToString(clipped.left)
                                       << ", the unclipped call " << testing::PrintToString(unclipped);
  if (!canvas.guardsIntact()) return testing::AssertionFailure() << "the unclipped call left its canvas";
  // A routine that reads a second layer copies only what lies inside both clip rectangles.
  const bool reads = HasRole(entry, Role::Source);
  const skelvane::LayerArea sourceClip = detail::Effective(clipped.sourceBefore, clipped.sourceClip);
  const skelvane::LayerArea copied = reads ? clipped.before.layer().Narrowed(clip).Narrowed(sourceClip).Clip() : clip;
  return MatchesCrop(clipped.after, clipped.before, canvas, copied);
}

template <Role... roles>
testing::AssertionResult MatchesCountForm(const skelvane::catalogue::LayerRoutine<roles...>& entry,
                                          const RoleCall& call, const CallTables& tables, const ClippedCall& clipped) {
  // The counted form on a row holding every byte value once: its rule, byte by byte.
  std::array<std::uint8_t, 256> rule;
  std::iota(rule.begin(), rule.end(), 0);
  std::uint8_t* const row[] = {rule.data(), rule.data() + rule.size()};
  Invoke(entry, row, call, tables);
  return MatchesInsideClip(clipped.after, clipped.before, detail::Effective(clipped.before, clipped.clip),
                           [&](int x, int y) { return rule[clipped.before.at(x, y)]; });
}

}  // namespace roles
