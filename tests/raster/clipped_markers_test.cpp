// SPDX-License-Identifier: MIT
// The markers clipped with anchors at the 32-bit limits, which leave a small
// layer alone: every marker of the catalogue.
#include "catalogue.h"
#include "clipped_cases.h"
#include "role_arguments.h"

#include <random>

using namespace skelvane;

namespace {

// Where the anchor's offsets to the box would leave 32 bits; every marker's box then misses the layer.
constexpr std::int32_t FarAnchors[][2] = {{Min32, 2}, {Max32, 2}, {3, Min32}, {3, Max32}, {Min32 + 1, Min32 + 1},
                                          {Max32 - 1, Max32 - 1}, {Min32, Max32}};

TEST(ClippedMarker, AnchorsAtTheLimitsLeaveTheLayerAlone) {
  std::mt19937 random(5);
  const auto& [width, height] = DefinitionSizes[0];
  for (const LayerArea& clip : TellingClips(width, height))
    for (const auto& anchor : FarAnchors) {
      const std::int32_t x = anchor[0], y = anchor[1];  // named, not bound: the lambda below takes them
      const TestLayer before = RandomLayer(width, height, random);
      TestLayer layer(before);
      const Layer view = Layer(layer.rows(), width, height).Narrowed(clip);
      catalogue::ForEach(catalogue::Routines, [&](const auto& entry) {
        if (entry.family != catalogue::Family::Markers) return;
        // The layer, the anchor, a colour and an inside colour, which the one-colour markers lack.
        roles::RoleCall call{{0, x, y, 9, 10}, {}};
        call.args.resize(entry.Roles.size());
        const roles::CallTables tables(entry.Roles, call, false);
        roles::Invoke(entry, view, view, call, tables);
      });
      EXPECT_TRUE(MatchesDefinition(layer, before, clip, [](std::int64_t, std::int64_t, int old) { return old; }))
          << "anchor (" << x << ", " << y << ")";
    }
}

}  // namespace
