// SPDX-License-Identifier: MIT
#include "role_arguments.h"

#include "fenced.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <sstream>

namespace roles {

namespace {

using skelvane::ColoredPoint;
using skelvane::Point;

constexpr int FewEntries = 12;
constexpr std::int32_t ByteMapEntries = 256;
// The marker that reaches farthest from its anchor (a 6-pixel block, a 9-pixel ring).
constexpr int MarkerExtent = 5;

// The bytes from `rowsBeyond` rows below entry 0 to as many above the layer's top.
struct ByteWindow {
  std::int64_t first;
  std::int64_t last;
};

// Both ends are included and the products are taken in 64 bits. A height of 10, a stride of 16 and
// 3 rows beyond give -48 to 207.
ByteWindow WindowOf(const Reach& reach) {
  return {-std::int64_t{reach.rowsBeyond} * reach.stride,
          (std::int64_t{reach.height} + reach.rowsBeyond) * reach.stride - 1};
}

std::int32_t Narrowed(std::int64_t value) { return static_cast<std::int32_t>(value); }

std::int32_t AnyValue(Numbers& numbers) {
  return numbers.OneIn(4) ? HostileValues[numbers.Below(std::size(HostileValues))] : numbers.Any();
}

// Either range yields 0 to 0xFFFF, so the later casts to 16 bits lose nothing; near words are just
// more often all zeros or all ones.
std::int32_t Word(Numbers& numbers, Range range) {
  return range == Range::Near ? numbers.Pattern() : static_cast<std::int32_t>(numbers.Bits() & 0xFFFF);
}

// A coordinate on an axis of `extent` pixels, up to `beyond` past either edge; a quarter just at an edge.
std::int32_t Coordinate(Numbers& numbers, int extent, int beyond) {
  // With an extent of 10 the edge values are -1, 0, 9 and 10; with 4 beyond, the general draw
  // below runs from -4 to 13.
  if (numbers.OneIn(4)) {
    const std::int32_t edges[] = {-1, 0, extent - 1, extent};
    return edges[numbers.Below(4)];
  }
  return numbers.Between(-beyond, extent - 1 + beyond);
}

// A radius, count or size: mostly from 1 up to `most`, now and then 0 or -1.
std::int32_t Amount(Numbers& numbers, std::int32_t most) {
  // The inner min keeps the range in order when `most` is 0 or less, where a lower bound of 1
  // would exceed the upper one.
  return numbers.OneIn(8) ? numbers.Between(-1, 0) : numbers.Between(std::min(1, most), most);
}

std::int32_t EntryCount(Numbers& numbers, std::int32_t most) { return numbers.Between(0, std::min(FewEntries, most)); }

// The table role before position i (a Count counts it).
std::int32_t SizeOfTableBefore(std::span<const Role> roles, std::size_t i, const RoleCall& call) {
  // Walks back to the nearest table. Its argument is a number of entries, not of stored numbers: 5
  // coloured points give 5, though call.table holds 15.
  while (i-- > 0)
    if (IsTable(roles[i])) return call.args[i];
  return 0;
}

// A Count: its table's size, or anything below it.
std::int32_t CountOf(Numbers& numbers, std::int32_t size, Range range) {
  // Half the counts use the whole table. No count exceeds the size, because the routine may read
  // as many entries as the count says.
  if (numbers.OneIn(2)) return size;
  if (range == Range::Near) return numbers.Between(-1, size);
  return numbers.OneIn(4) ? INT32_MIN : numbers.Between(INT32_MIN, size);
}

// The largest i + source[i] of a scatter's table: how far past the offset it selects.
std::int64_t ScatterSpan(const RoleCall& call) {
  // For entries {0, 5, 2} the sums are 0, 6 and 4, so the span is 6. The entries must already be
  // in call.table when this runs; an empty table gives 0.
  std::int64_t span = 0;
  for (std::size_t i = 0; i < call.table.size(); ++i) span = std::max<std::int64_t>(span, i + call.table[i]);
  return span;
}

// The table of a role: its entries in call.table, their number returned.
std::int32_t MakeTable(Role role, Numbers& numbers, const Reach& reach, Range range, RoleCall& call) {
  // Entries are appended to call.table, and the returned number counts entries: a point adds two
  // numbers and a coloured point three.
  const bool near = range == Range::Near;
  auto x = [&] { return near ? Coordinate(numbers, reach.width, reach.beyond) : AnyValue(numbers); };
  auto y = [&] { return near ? Coordinate(numbers, reach.height, reach.beyond) : AnyValue(numbers); };
  switch (role) {
    case Role::ByteMap:
      for (int i = 0; i < ByteMapEntries; ++i) call.table.push_back(numbers.Byte());
      return ByteMapEntries;
    case Role::RowNumbers: {
      const std::int32_t n = EntryCount(numbers, FewEntries);
      for (int i = 0; i < n; ++i) call.table.push_back(y());
      return n;
    }
    case Role::ByteOffsets: {
      // Near, every selected byte lies in the window of bytes the canvas holds.
      const ByteWindow window = WindowOf(reach);
      const std::int64_t room = window.last - window.first + 1;
      const std::int32_t n = EntryCount(numbers, Narrowed(std::min<std::int64_t>(room, FewEntries)));
      for (std::int32_t i = 0; i < n; ++i) {
        // Capping entry i at room - 1 - i keeps i plus the entry within room - 1, so that at least
        // one offset is left that holds the whole scatter inside the window. With a room of 256,
        // entry 3 is at most 252.
        const std::int64_t most = std::min<std::int64_t>(0xFFFF, room - 1 - i);
        call.table.push_back(near ? (numbers.OneIn(4) ? 0 : numbers.Between(0, Narrowed(most)))
                                  : static_cast<std::int32_t>(numbers.Bits() & 0xFFFF));
      }
      return n;
    }
    case Role::Points:
    case Role::ColoredPoints: {
      const std::int32_t n = EntryCount(numbers, FewEntries);
      const int b = reach.beyond;
      // Near, a path through the layer and the band around it, mostly of single steps.
      std::vector<std::int32_t> path = RandomPath(numbers, reach.width + 2 * b, reach.height + 2 * b, n);
      for (std::int32_t i = 0; i < n; ++i) {
        // The path was drawn from 0 in an area wider by b on each side; subtracting b moves it
        // back around the layer. For a width of 10 and b = 4, 0 to 17 becomes -4 to 13.
        call.table.push_back(near ? path[2 * i] - b : x());
        call.table.push_back(near ? path[2 * i + 1] - b : y());
        if (role == Role::ColoredPoints) call.table.push_back(numbers.Value());
      }
      return n;
    }
    default:
      return 0;
  }
}

// Works in two stages: the first switch takes the roles that handle the range themselves or ignore
// it, then the others get any value unless the range is near, and the second switch bounds the
// near ones. Counts, block heights and offsets depend on what was made before them, so call must
// already hold the arguments and table of the roles before i.
std::int32_t MakeArgument(std::span<const Role> roles, std::size_t i, Numbers& numbers, const Reach& reach,
                          Range range, RoleCall& call) {
  const Role role = roles[i];
  const bool near = range == Range::Near;
  const ByteWindow window = WindowOf(reach);
  switch (role) {
    case Role::Target:
    case Role::Source:
      return 0;
    case Role::Colour:
      return numbers.Value();
    case Role::Flag:
      return numbers.OneIn(2) ? 0 : numbers.Any();
    case Role::Pattern:
    case Role::Accumulator:
    case Role::Step:
      return Word(numbers, range);
    case Role::Count:
      return CountOf(numbers, SizeOfTableBefore(roles, i, call), range);
    case Role::ByteMap:
    case Role::RowNumbers:
    case Role::ByteOffsets:
    case Role::Points:
    case Role::ColoredPoints:
      return MakeTable(role, numbers, reach, range, call);
    default:
      break;
  }
  // From here on the range is near.
  if (!near) return AnyValue(numbers);
  const std::int64_t bytes = window.last + 1;  // from entry 0 to the window's end
  switch (role) {
    case Role::X:
      return Coordinate(numbers, reach.width, reach.beyond);
    case Role::Y:
      return Coordinate(numbers, reach.height, reach.beyond);
    case Role::Radius:
      return Amount(numbers, reach.beyond);
    case Role::BlockWidth:
      // Whole rows, or any run of bytes.
      return numbers.OneIn(3) ? reach.stride : Amount(numbers, Narrowed(bytes));
    case Role::BlockHeight: {
      // Reads the argument just before, so a BlockHeight role must directly follow its BlockWidth.
      const std::int32_t width = call.args[i - 1];
      // Dividing keeps width * height within the bytes up to the window's end: 208 bytes at a
      // width of 16 allow 13 rows. A width below 1 must not reach the division; such a block
      // covers nothing, so the height can be large.
      return Amount(numbers, width < 1 ? 1 << 20 : Narrowed(bytes / width));
    }
    case Role::RowCount:
      return Amount(numbers, reach.height + reach.rowsBeyond);
    case Role::Offset:
      // The upper bound leaves room for the farthest byte the table selects: with a window ending
      // at 207 and a span of 6, the offset is at most 201. The table must therefore come before
      // the offset in the roles.
      return numbers.Between(Narrowed(window.first), Narrowed(window.last - ScatterSpan(call)));
    default:
      return numbers.Any();
  }
}

}  // namespace

RoleCall MakeCall(std::span<const Role> roles, Numbers& numbers, const Reach& reach, Range range) {
  RoleCall call;
  // Arguments are made strictly in role order, and each is appended before the next is made, so
  // args[i] belongs to roles[i] and later roles can look back.
  for (std::size_t i = 0; i < roles.size(); ++i) {
    const std::int32_t value = MakeArgument(roles, i, numbers, reach, range, call);
    call.args.push_back(value);
  }
  return call;
}

bool IsTable(Role role) {
  switch (role) {
    case Role::ByteMap:
    case Role::RowNumbers:
    case Role::ByteOffsets:
    case Role::Points:
    case Role::ColoredPoints:
      return true;
    default:
      return false;
  }
}

bool MakesNothing(Role role, std::int32_t value) {
  switch (role) {
    case Role::Radius:
    case Role::BlockWidth:
    case Role::BlockHeight:
    case Role::RowCount:
    case Role::Count:
      return value < 1;
    default:
      return false;
  }
}

// One such role is enough, whatever the other arguments are. The call needs an argument for each
// role.
bool MakesNothing(std::span<const Role> roles, const RoleCall& call) {
  for (std::size_t i = 0; i < roles.size(); ++i)
    if (MakesNothing(roles[i], call.args[i])) return true;
  return false;
}

bool CountsBytes(std::span<const Role> roles) {
  return std::any_of(roles.begin(), roles.end(), [](Role r) {
    return r == Role::BlockWidth || r == Role::BlockHeight || r == Role::RowCount || r == Role::Offset;
  });
}

// With 4 pixels beyond, this is 9 without a radius and 4 + 4 + 5 = 13 with one, for a circle
// centred at the farthest coordinate.
int NearExtent(std::span<const Role> roles, const Reach& reach) {
  const bool radius = std::find(roles.begin(), roles.end(), Role::Radius) != roles.end();
  return reach.beyond + (radius ? reach.beyond : 0) + MarkerExtent;
}

// The entries in plain memory, or on a block fenced right after the last one.
struct CallTables::Storage {
  // Point tables are lists of pointers. The points they lead to live here, so the pointers hold as
  // long as the CallTables does; only the list itself goes on the fenced block.
  std::vector<Point> points;
  std::vector<ColoredPoint> coloredPoints;
  std::vector<std::byte> plain;
  std::unique_ptr<FencedBlock> fenced;

  const void* Place(const void* entries, std::size_t bytes, bool fence) {
    void* place = nullptr;
    if (fence) {
      // The block ends against the fence, so a read just past the last entry faults. With no
      // entries the pointer is at the fence itself, and reading even one entry faults.
      fenced = std::make_unique<FencedBlock>(bytes);
      place = fenced->data();
    } else {
      // At least one byte, so that an empty table still has a non-null address.
      plain.resize(std::max<std::size_t>(bytes, 1));
      place = plain.data();
    }
    // An empty vector may give a null data pointer, which memcpy must not be handed even for zero
    // bytes.
    if (bytes > 0) std::memcpy(place, entries, bytes);
    return place;
  }
};

CallTables::CallTables(std::span<const Role> roles, const RoleCall& call, bool fenced)
    : storage_(std::make_unique<Storage>()) {
  // Only the first table role is placed, as a call carries one table. Without one, entries_ stays
  // null.
  const auto table = std::find_if(roles.begin(), roles.end(), IsTable);
  if (table == roles.end()) return;
  const std::vector<std::int32_t>& t = call.table;
  auto place = [&](const auto& entries) {
    // Copies the entries, so the temporary vectors passed in may die afterwards. The byte size is
    // a multiple of the entry size, which keeps entries aligned on a block that ends at a page
    // boundary.
    entries_ = storage_->Place(entries.data(), entries.size() * sizeof(entries[0]), fenced);
  };
  switch (*table) {
    case Role::ByteMap: place(std::vector<std::uint8_t>(t.begin(), t.end())); break;
    case Role::RowNumbers: place(t); break;
    case Role::ByteOffsets: place(std::vector<std::uint16_t>(t.begin(), t.end())); break;
    case Role::Points: {
      for (std::size_t i = 0; i + 1 < t.size(); i += 2) storage_->points.push_back({t[i], t[i + 1]});
      std::vector<const Point*> list;
      // Addresses are taken only once all points are in, since a growing vector moves its elements
      // and would leave earlier pointers dangling.
      for (const Point& p : storage_->points) list.push_back(&p);
      place(list);
      break;
    }
    default: {
      for (std::size_t i = 0; i + 2 < t.size(); i += 3) storage_->coloredPoints.push_back({t[i], t[i + 1], t[i + 2]});
      std::vector<const ColoredPoint*> list;
      for (const ColoredPoint& p : storage_->coloredPoints) list.push_back(&p);
      place(list);
      break;
    }
  }
}

// Defined here because unique_ptr needs the complete Storage type to delete it, and the header
// only declares that type.
CallTables::~CallTables() = default;

void PrintTo(const Leftovers& leftovers, std::ostream* os) {
  *os << "{result " << leftovers.result << ", pattern " << leftovers.pattern << ", accumulator "
      << leftovers.accumulator << "}";
}

// A word whose role is absent stays 0, as does the result.
Leftovers StartingWords(std::span<const Role> roles, const RoleCall& call) {
  Leftovers words;
  for (std::size_t i = 0; i < roles.size(); ++i) {
    if (roles[i] == Role::Pattern) words.pattern = static_cast<std::uint16_t>(call.args[i]);
    if (roles[i] == Role::Accumulator) words.accumulator = static_cast<std::uint16_t>(call.args[i]);
  }
  return words;
}

std::string Describe(std::string_view name, std::span<const Role> roles, std::span<const std::string_view> names,
                     const RoleCall& call) {
  std::ostringstream text;
  // Without a Target role the text opens with "layer" and each name follows a comma; with one, the
  // first name opens the list. Layers print as a bare name, since their argument is only a
  // placeholder 0.
  const bool layerFirst = std::find(roles.begin(), roles.end(), Role::Target) == roles.end();
  text << name << "(" << (layerFirst ? "layer" : "");
  for (std::size_t i = 0; i < names.size(); ++i) {
    text << (i == 0 && !layerFirst ? "" : ", ") << names[i];
    if (roles[i] != Role::Target && roles[i] != Role::Source) text << " = " << call.args[i];
  }
  text << ")";
  if (!call.table.empty()) {
    text << " with table {";
    for (std::size_t i = 0; i < call.table.size(); ++i) text << (i == 0 ? "" : ", ") << call.table[i];
    text << "}";
  }
  return text.str();
}

}  // namespace roles
