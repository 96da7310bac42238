// SPDX-License-Identifier: MIT
// Arguments for any routine of the catalogue, made role by role from a source
// of numbers (the seeded tests' Random, the fuzzer's input), and the calls of
// either face with them. One maker serves every raster harness:
//   near      coordinates a few pixels beyond each edge of the layer, radii up
//             to that reach, counts and block sizes about the layer's bytes
//             (so that the unclipped call stays on a padded canvas), tables of
//             a few entries;
//   anywhere  any 32-bit value by role.
// In both, a Count is its table's size or anything below it (the caller
// provides as many entries as a count says), and tables hold a few entries.
#pragma once

#include "catalogue.h"
#include "numbers.h"

#include <array>
#include <cstdint>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace roles {

using skelvane::catalogue::Role;

enum class Range { Near, Anywhere };

// What near arguments reach: the layer's size and how far beyond it.
struct Reach {
  int width;
  int height;
  int stride;
  int beyond = 4;      // coordinates this many pixels beyond each edge, radii up to it
  int rowsBeyond = 3;  // bytes counted from entry 0 this many rows past the top, offsets as many below
};

// The values that break careless arithmetic, which the hostile test tries in
// every role and the anywhere range draws often.
inline constexpr std::int32_t HostileValues[] = {0, -1, 1, INT32_MIN, INT32_MAX};

// One call: a number per role of the routine, in order (0 for a layer, a
// table's number of entries for a table), and the numbers of its table (a
// point's x and y, a coloured point's x, y and colour, a byte map's bytes).
struct RoleCall {
  std::vector<std::int32_t> args;
  std::vector<std::int32_t> table;
};

// A call of a routine with these roles.
RoleCall MakeCall(std::span<const Role> roles, Numbers& numbers, const Reach& reach, Range range);

// Whether a role is a table's: a pointer to entries in the caller's memory.
bool IsTable(Role role);

// Whether a role's value leaves the routine nothing to do (a radius, a count
// or a block size below 1), so that the clipped call must change nothing and
// the unclipped face's precondition is not met.
bool MakesNothing(Role role, std::int32_t value);
bool MakesNothing(std::span<const Role> roles, const RoleCall& call);

// Whether a routine counts bytes from entry 0 (fills, remaps, scatters): its
// canvas keeps the layer's stride.
bool CountsBytes(std::span<const Role> roles);

// How far a near call's pixels reach beyond the layer: its coordinates' reach,
// a radius on top where there is one, and the few pixels a marker adds.
int NearExtent(std::span<const Role> roles, const Reach& reach);

// The tables of a call, typed and in memory of their own: fenced for the
// harnesses that must see a read past an entry the count allows.
class CallTables {
 public:
  CallTables(std::span<const Role> roles, const RoleCall& call, bool fenced);
  ~CallTables();
  CallTables(const CallTables&) = delete;
  CallTables& operator=(const CallTables&) = delete;

  const std::uint8_t* byteMap() const { return static_cast<const std::uint8_t*>(entries_); }
  const std::int32_t* rowNumbers() const { return static_cast<const std::int32_t*>(entries_); }
  const std::uint16_t* byteOffsets() const { return static_cast<const std::uint16_t*>(entries_); }
  const skelvane::Point* const* points() const { return static_cast<const skelvane::Point* const*>(entries_); }
  const skelvane::ColoredPoint* const* coloredPoints() const {
    return static_cast<const skelvane::ColoredPoint* const*>(entries_);
  }

 private:
  struct Storage;
  std::unique_ptr<Storage> storage_;
  const void* entries_ = nullptr;
};

// What a call leaves besides pixels: its result, the pattern word and the accumulator.
struct Leftovers {
  std::int32_t result = 0;
  std::uint16_t pattern = 0;
  std::uint16_t accumulator = 0;
  bool operator==(const Leftovers&) const = default;
};
void PrintTo(const Leftovers& leftovers, std::ostream* os);

// The words a call starts from: its Pattern and Accumulator arguments.
Leftovers StartingWords(std::span<const Role> roles, const RoleCall& call);

// "DrawLine(layer, x0 = 1, y0 = 2, x1 = 3, y1 = 4, colour = 5) with table {...}";
// the names of a whole-layer form's arguments follow its layer's.
std::string Describe(std::string_view name, std::span<const Role> roles, std::span<const std::string_view> names,
                     const RoleCall& call);

// The same for a catalogue entry.
template <typename Entry>
std::string Describe(const Entry& entry, const RoleCall& call) {
  return Describe(entry.name, entry.Roles, entry.names, call);
}

namespace detail {

using skelvane::catalogue::Argument;

// The argument of role `role` at position i, on a face whose layers are target and source.
template <Role role, typename Face>
Argument<role, Face> ArgumentOf(Face target, Face source, std::int32_t value, const CallTables& tables,
                                Leftovers& words) {
  if constexpr (role == Role::Target) return target;
  else if constexpr (role == Role::Source) return source;
  else if constexpr (role == Role::Pattern) return &words.pattern;
  else if constexpr (role == Role::Accumulator) return &words.accumulator;
  else if constexpr (role == Role::Step) return static_cast<std::uint16_t>(value);
  else if constexpr (role == Role::ByteMap) return tables.byteMap();
  else if constexpr (role == Role::RowNumbers) return tables.rowNumbers();
  else if constexpr (role == Role::ByteOffsets) return tables.byteOffsets();
  else if constexpr (role == Role::Points) return tables.points();
  else if constexpr (role == Role::ColoredPoints) return tables.coloredPoints();
  else return value;
}

// Calls routine(arguments...) with the arguments the roles make, the result kept.
template <typename Face, Role... roles, typename Routine, std::size_t... I>
Leftovers CallWith(Routine routine, Face target, Face source, const RoleCall& call, const CallTables& tables,
                   std::index_sequence<I...>) {
  static constexpr std::array<Role, sizeof...(roles)> Roles{roles...};
  Leftovers left = StartingWords(Roles, call);
  auto run = [&] { return routine(ArgumentOf<roles, Face>(target, source, call.args[I], tables, left)...); };
  if constexpr (std::is_void_v<decltype(run())>)
    run();
  else
    left.result = run();
  return left;
}

}  // namespace detail

// A Routine entry's call on the face of its first argument: unclipped on
// RowTables, clipped on Layers.
template <typename Result, Role... roles>
Leftovers Invoke(const skelvane::catalogue::Routine<Result, roles...>& entry, skelvane::RowTable target,
                 skelvane::RowTable source, const RoleCall& call, const CallTables& tables) {
  return detail::CallWith<skelvane::RowTable, roles...>(entry.unclipped, target, source, call, tables,
                                                        std::make_index_sequence<sizeof...(roles)>{});
}
template <typename Result, Role... roles>
Leftovers Invoke(const skelvane::catalogue::Routine<Result, roles...>& entry, const skelvane::Layer& target,
                 const skelvane::Layer& source, const RoleCall& call, const CallTables& tables) {
  return detail::CallWith<const skelvane::Layer&, roles...>(entry.clipped, target, source, call, tables,
                                                            std::make_index_sequence<sizeof...(roles)>{});
}

// A LayerRoutine entry's clipped call on a layer, or its counted form on a
// RowTable; its roles follow the layer.
template <Role... roles>
Leftovers Invoke(const skelvane::catalogue::LayerRoutine<roles...>& entry, const skelvane::Layer& layer,
                 const RoleCall& call, const CallTables& tables) {
  auto clipped = [&](auto... arguments) { entry.clipped(layer, arguments...); };
  return detail::CallWith<const skelvane::Layer&, roles...>(clipped, layer, layer, call, tables,
                                                            std::make_index_sequence<sizeof...(roles)>{});
}
template <Role... roles>
Leftovers Invoke(const skelvane::catalogue::LayerRoutine<roles...>& entry, skelvane::RowTable rows,
                 const RoleCall& call, const CallTables& tables) {
  auto counted = [&](auto... arguments) { entry.countForm(rows, arguments...); };
  return detail::CallWith<skelvane::RowTable, roles...>(counted, rows, rows, call, tables,
                                                        std::make_index_sequence<sizeof...(roles)>{});
}

// Whether an entry's roles include one.
template <typename Entry>
bool HasRole(const Entry& entry, Role role) {
  for (const Role r : entry.Roles)
    if (r == role) return true;
  return false;
}

}  // namespace roles
