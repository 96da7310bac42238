// SPDX-License-Identifier: MIT
// Every entry of the catalogue with hostile arguments, on fenced memory: each
// role at 0, -1, 1, INT32_MIN and INT32_MAX, and Layers whose own size is
// hostile, or whose clip rectangle was forged past their size. A clipped call
// may change only pixels inside the part of the layer it was honestly given
// (nothing at all on a layer it must refuse), and must touch no byte outside
// its block, its RowTable or its tables, which end against inaccessible pages.
//
// On the layer's true size every combination of hostile values over the roles
// is tried (at most 5^6 calls for an entry); on each hostile Layer, each role
// takes the hostile values in turn while the others keep ordinary ones.
#include "catalogue.h"
#include "fenced.h"
#include "role_arguments.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

using namespace skelvane;
using roles::HostileValues;
using roles::Role;
using roles::RoleCall;

namespace {

constexpr std::int32_t Min = INT32_MIN;
constexpr std::int32_t Max = INT32_MAX;

struct Shape {
  std::int32_t width;
  std::int32_t height;
  std::int32_t stride;
};

// The true layer: rows wider than its pixels, as a TXImage3 layer's are.
constexpr Shape True{9, 5, 12};
constexpr LayerArea Nothing{0, 0, -1, -1};

// A Layer over honest memory: the fenced block has the memory's size, the
// Layer says what `declared` says (and carries a forged clip rectangle where
// there is one), and a clipped call may change only the pixels of `allowed`.
// A height of INT32_MAX, or a stride of INT32_MAX over more than one row,
// would claim rows that no memory holds: no Layer here says so.
struct HostileLayer {
  const char* what;
  Shape memory;
  Shape declared;
  std::optional<LayerArea> forged;
  LayerArea allowed;
};

const HostileLayer HostileLayers[] = {
    {"the true size", True, True, {}, {0, 0, 8, 4}},
    {"width 0", True, {0, 5, 12}, {}, Nothing},
    {"width -1", True, {-1, 5, 12}, {}, Nothing},
    {"width 1", True, {1, 5, 12}, {}, {0, 0, 0, 4}},
    {"width INT32_MIN", True, {Min, 5, 12}, {}, Nothing},
    {"width INT32_MAX above the true stride", True, {Max, 5, 12}, {}, Nothing},
    {"height 0", True, {9, 0, 12}, {}, Nothing},
    {"height -1", True, {9, -1, 12}, {}, Nothing},
    {"height 1", True, {9, 1, 12}, {}, {0, 0, 8, 0}},
    {"height INT32_MIN", True, {9, Min, 12}, {}, Nothing},
    {"stride 0, below the width", True, {9, 5, 0}, {}, Nothing},
    {"stride -1, below the width", True, {9, 5, -1}, {}, Nothing},
    {"stride 1, below the width", True, {9, 5, 1}, {}, Nothing},
    {"stride INT32_MIN", True, {9, 5, Min}, {}, Nothing},
    {"stride INT32_MAX over one row", {9, 1, 12}, {9, 1, Max}, {}, {0, 0, 8, 0}},
    // As an older inline constructor made them from a hostile size, copied in byte for byte.
    {"clip forged to {0, 0, INT32_MAX, h - 1}", True, True, LayerArea{0, 0, Max, 4}, Nothing},
    {"clip forged a row past the top", True, True, LayerArea{0, 0, 8, 5}, Nothing},
    {"clip forged a column left of the layer", True, True, LayerArea{-1, 0, 8, 4}, Nothing},
    {"clip forged to the 32-bit limits", True, True, LayerArea{Min, Min, Max, Max}, Nothing},
};

void PrintTo(const HostileLayer& layer, std::ostream* os) { *os << layer.what; }

// The Layer's bytes as its inline constructor lays them out, to copy a forged clip rectangle in.
struct LayerBytes {
  RowTable rows;
  std::int32_t width;
  std::int32_t height;
  std::int32_t stride;
  LayerArea clip;
};
static_assert(sizeof(LayerBytes) == sizeof(Layer) && std::is_trivially_copyable_v<Layer>);

Layer Forged(const Layer& honest, const LayerArea& clip) {
  LayerBytes bytes{honest.Rows(), honest.Width(), honest.Height(), honest.Stride(), clip};
  Layer forged = honest;
  std::memcpy(static_cast<void*>(&forged), &bytes, sizeof bytes);
  return forged;
}

// A fenced layer of known bytes and the Layer a hostile case makes of it.
class Fenced {
 public:
  explicit Fenced(const HostileLayer& hostile)
      : hostile_(hostile), memory_(hostile.memory.width, hostile.memory.height, hostile.memory.stride) {
    for (std::size_t i = 0; i < memory_.size(); ++i) memory_.bytes()[i] = static_cast<std::uint8_t>(i * 37 + 11);
    before_.assign(memory_.bytes(), memory_.bytes() + memory_.size());
  }

  Layer layer() const {
    const Shape& d = hostile_.declared;
    const Layer declared(memory_.rows(), d.width, d.height, d.stride);
    return hostile_.forged ? Forged(declared, *hostile_.forged) : declared;
  }

  // Empty when only allowed pixels changed and the fences' slack held; the block is then restored.
  std::string changes() {
    std::string found = memory_.slackIntact() ? "" : "a byte beside the block changed";
    const LayerArea& a = hostile_.allowed;
    for (std::size_t i = 0; i < memory_.size() && found.empty(); ++i) {
      const auto stride = static_cast<std::size_t>(memory_.stride());
      const auto x = static_cast<std::int32_t>(i % stride), y = static_cast<std::int32_t>(i / stride);
      const bool allowed = x < memory_.width() && x >= a.left && x <= a.right && y >= a.bottom && y <= a.top;
      if (!allowed && memory_.bytes()[i] != before_[i])
        found = "byte (" + std::to_string(x) + ", " + std::to_string(y) + ") changed";
    }
    std::memcpy(memory_.bytes(), before_.data(), before_.size());
    return found;
  }

 private:
  const HostileLayer& hostile_;
  FencedLayer memory_;
  std::vector<std::uint8_t> before_;
};

// What each role takes while another is hostile.
std::int32_t OrdinaryValue(Role role) {
  switch (role) {
    case Role::X: return 2;
    case Role::Y: return 1;
    case Role::Radius: return 3;
    case Role::BlockWidth: return True.stride;
    case Role::BlockHeight:
    case Role::RowCount: return 2;
    case Role::Offset: return 3;
    case Role::Colour: return 0x1A5;
    case Role::Flag: return 1;
    case Role::Pattern: return 0xF0F0;
    case Role::Accumulator: return 0x1234;
    case Role::Step: return 0x8000;
    case Role::Count: return 3;
    default: return 2;  // layers take 0 below; a table's entries are made from its value
  }
}

constexpr std::int32_t ByteMapEntries = 256;

// The entries a table must hold: as many as its Count says (the caller's
// contract), so a Count of INT32_MAX cannot be met by any real table, except
// where the routine reads a bounded part of it: PlotProfile reads only the
// entries of the columns inside the clip rectangle, which then are those of
// the layer's columns. None where no table can be made.
std::optional<std::int64_t> TableEntries(std::span<const Role> roles, const std::vector<std::int32_t>& values) {
  std::int64_t count = ByteMapEntries, firstX = 0;
  bool byColumn = false;
  for (std::size_t i = 0; i < roles.size(); ++i) {
    if (roles[i] == Role::Count) count = values[i];
    if (roles[i] == Role::X) firstX = values[i];
    if (roles[i] == Role::RowNumbers) byColumn = true;
  }
  if (count <= ByteMapEntries) return std::max<std::int64_t>(count, 0);
  if (!byColumn) return {};
  const std::int64_t first = std::max<std::int64_t>(0, -firstX);
  const std::int64_t end = std::min<std::int64_t>(count, True.width - firstX);
  return first < end ? end : 0;
}

// The call of `values`, one per role: a table's entries are made from its value
// (points at (v, v), offsets and rows v, a byte map of v's low byte).
std::optional<RoleCall> CallOf(std::span<const Role> roles, std::vector<std::int32_t> values) {
  const std::optional<std::int64_t> entries = TableEntries(roles, values);
  if (!entries) return {};
  RoleCall call;
  for (std::size_t i = 0; i < roles.size(); ++i) {
    if (roles[i] == Role::Target || roles[i] == Role::Source) values[i] = 0;
    if (!roles::IsTable(roles[i])) continue;
    const int numbers = roles[i] == Role::Points ? 2 : roles[i] == Role::ColoredPoints ? 3 : 1;
    call.table.assign(static_cast<std::size_t>(*entries * numbers), values[i]);
    values[i] = static_cast<std::int32_t>(*entries);
  }
  call.args = std::move(values);
  return call;
}

// The values of each call to try: every combination of hostile values, or
// one role hostile at a time with the others ordinary.
std::vector<std::vector<std::int32_t>> Combinations(std::span<const Role> roles, bool everyCombination) {
  std::vector<std::int32_t> ordinary;
  for (const Role role : roles) ordinary.push_back(OrdinaryValue(role));
  std::vector<std::vector<std::int32_t>> all{ordinary};
  for (std::size_t i = 0; i < roles.size(); ++i) {
    if (roles[i] == Role::Target || roles[i] == Role::Source) continue;
    const std::vector<std::vector<std::int32_t>> bases =
        everyCombination ? std::exchange(all, {}) : std::vector<std::vector<std::int32_t>>{ordinary};
    for (const std::vector<std::int32_t>& base : bases)
      for (const std::int32_t v : HostileValues) {
        all.push_back(base);
        all.back()[i] = v;
      }
  }
  return all;
}

// Runs call(values) for every set of values, stopping at the first failure it reports.
template <typename Call>
void ForEachCombination(std::span<const Role> roles, bool everyCombination, Call call) {
  for (const std::vector<std::int32_t>& values : Combinations(roles, everyCombination))
    if (!call(values)) return;
}

class HostileTest : public testing::TestWithParam<HostileLayer> {};

// Routines with a second layer take the hostile Layer in either place.
TEST_P(HostileTest, RoutinesChangeOnlyWhatTheyWereHonestlyGiven) {
  const HostileLayer& hostile = GetParam();
  const bool everyCombination = hostile.forged == std::nullopt && hostile.declared.width == True.width &&
                                hostile.declared.height == True.height && hostile.declared.stride == True.stride;
  static const HostileLayer Honest = HostileLayers[0];
  catalogue::ForEach(catalogue::Routines, [&](const auto& entry) {
    const bool reads = roles::HasRole(entry, Role::Source);
    for (const bool hostileSource : reads ? std::vector{false, true} : std::vector{false}) {
      Fenced target(hostileSource ? Honest : hostile), source(hostileSource ? hostile : Honest);
      ForEachCombination(entry.Roles, everyCombination, [&](const std::vector<std::int32_t>& values) {
        const std::optional<RoleCall> call = CallOf(entry.Roles, values);
        if (!call) return true;
        const roles::CallTables tables(entry.Roles, *call, true);
        roles::Invoke(entry, target.layer(), source.layer(), *call, tables);
        const std::string changed = target.changes(), read = source.changes();
        if (changed.empty() && read.empty()) return true;
        ADD_FAILURE() << roles::Describe(entry, *call) << " on a Layer of " << hostile.what
                      << (hostileSource ? " as its source" : "") << ": " << changed << read;
        return false;
      });
    }
  });
}

TEST_P(HostileTest, WholeLayerRoutinesChangeOnlyWhatTheyWereHonestlyGiven) {
  const HostileLayer& hostile = GetParam();
  catalogue::ForEach(catalogue::LayerRoutines, [&](const auto& entry) {
    Fenced target(hostile);
    ForEachCombination(entry.Roles, true, [&](const std::vector<std::int32_t>& values) {
      const std::optional<RoleCall> call = CallOf(entry.Roles, values);
      const roles::CallTables tables(entry.Roles, *call, true);
      roles::Invoke(entry, target.layer(), *call, tables);
      const std::string changed = target.changes();
      if (changed.empty()) return true;
      ADD_FAILURE() << roles::Describe(entry, *call) << " on a Layer of " << hostile.what << ": " << changed;
      return false;
    });
  });
}

INSTANTIATE_TEST_SUITE_P(Layers, HostileTest, testing::ValuesIn(HostileLayers),
                         [](const testing::TestParamInfo<HostileLayer>& info) {
                           return "L" + std::to_string(info.index);
                         });

TEST(Hostile, TableRoutinesTakeEveryHostileValue) {
  for (const catalogue::TableRoutine& routine : catalogue::TableRoutines)
    for (const std::int32_t v : HostileValues) EXPECT_NO_THROW(routine.probe(v)) << routine.name << "(" << v << ")";
}

// The inline constructor compared before it subtracted: width - 1 of INT32_MIN
// once gave a clip rectangle reaching to INT32_MAX.
TEST(Hostile, LayerOfANegativeSizeHasAnEmptyClipRectangle) {
  const FencedLayer memory(True.width, True.height, True.stride);
  for (const std::int32_t size : {Min, Min + 1, -1, 0}) {
    for (const Layer& layer : {Layer(memory.rows(), size, True.height), Layer(memory.rows(), True.width, size),
                               Layer(memory.rows(), size, True.height, True.stride)}) {
      const LayerArea& clip = layer.Clip();
      EXPECT_TRUE(clip.left > clip.right || clip.bottom > clip.top)
          << layer.Width() << "x" << layer.Height() << ": {" << clip.left << ", " << clip.bottom << ", " << clip.right
          << ", " << clip.top << "}";
    }
  }
}

}  // namespace
