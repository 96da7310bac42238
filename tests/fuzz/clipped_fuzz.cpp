// SPDX-License-Identifier: MIT
// Fuzzes every entry of the catalogue through its clipped face. The bytes
// become a layer on fenced memory (1 to 40 pixels a side, rows up to 8 bytes
// wider than its pixels), the Layer a call is given (its true size, or a
// width, height or stride from anywhere in 32 bits where the memory stays
// honest, or a clip rectangle forged past its size), a clip rectangle, and a
// sequence of calls: each chooses an entry by its index in the catalogue (so
// that a new entry is fuzzed without a change here) and every argument by its
// role, near the layer or anywhere in 32 bits, counts included.
//
// After every call: no byte outside the part of the layer the call was
// honestly given changes, and nothing beside the block, the RowTable or the
// tables is touched (a touch past them faults on an inaccessible page). For a
// near call on the layer's true size, the crop oracle too: the unclipped call
// on a padded canvas, cropped, with the same result, pattern word and
// accumulator; a whole-layer routine against its counted form.
#include "catalogue.h"
#include "catalogue_oracle.h"
#include "fenced.h"
#include "role_arguments.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

using namespace skelvane;
using roles::Range;
using roles::RoleCall;

namespace {

constexpr int MaxSide = 40;
constexpr int MaxPadding = 8;  // bytes between a row's width and its stride
// Near coordinates reach this far beyond the layer, near radii up to it.
constexpr int Beyond = 12;
constexpr LayerArea Nothing{0, 0, -1, -1};

// The fuzzer's input as a source of numbers; 0 (or lo) once it runs out.
class FuzzedNumbers final : public Numbers {
 public:
  explicit FuzzedNumbers(FuzzedDataProvider& data) : data_(data) {}
  std::uint32_t Bits() override { return data_.ConsumeIntegral<std::uint32_t>(); }
  std::int32_t Between(std::int32_t lo, std::int32_t hi) override { return data_.ConsumeIntegralInRange(lo, hi); }

 private:
  FuzzedDataProvider& data_;
};

// The number of entries of a tuple of the catalogue, known at compile time.
template <typename Entries>
constexpr std::size_t CountOf = std::tuple_size_v<std::remove_cvref_t<Entries>>;
constexpr std::size_t RoutineCount = CountOf<decltype(catalogue::Routines)>;
constexpr std::size_t LayerRoutineCount = CountOf<decltype(catalogue::LayerRoutines)>;
constexpr std::size_t EntryCount = RoutineCount + LayerRoutineCount + catalogue::TableRoutines.size();

// Calls visit(entry) for entry i of a tuple.
template <typename Entries, typename Visit>
void VisitAt(const Entries& entries, std::size_t i, Visit visit) {
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    ((I == i ? visit(std::get<I>(entries)) : void()), ...);
  }(std::make_index_sequence<CountOf<Entries>>{});
}

// The Layer's bytes as its inline constructor lays them out, to copy a forged clip rectangle in.
struct LayerBytes {
  RowTable rows;
  std::int32_t width, height, stride;
  LayerArea clip;
};
static_assert(sizeof(LayerBytes) == sizeof(Layer) && std::is_trivially_copyable_v<Layer>);

// The Layer a call is given over a fenced layer, and the pixels it may change.
struct GivenLayer {
  Layer layer;
  LayerArea allowed;
  bool trueSize;
};

// A size from anywhere, or one of the hostile values, or the true one.
std::int32_t DeclaredSize(Numbers& numbers, std::int32_t truth) {
  switch (numbers.Below(4)) {
    case 0: return roles::HostileValues[numbers.Below(static_cast<std::int32_t>(std::size(roles::HostileValues)))];
    case 1: return numbers.Any();
    default: return numbers.Between(0, truth);
  }
}

GivenLayer Given(Numbers& numbers, const FencedLayer& memory, const LayerArea& clip) {
  const Layer truth(memory.rows(), memory.width(), memory.height(), memory.stride());
  switch (numbers.Below(8)) {
    case 0: {
      // A width, height and stride that claim no more memory than there is; any other size is refused.
      const std::int32_t width = DeclaredSize(numbers, memory.width()), height = DeclaredSize(numbers, memory.height());
      const std::int32_t stride = numbers.OneIn(2) ? memory.stride() : DeclaredSize(numbers, memory.stride());
      const bool refused = width < 1 || height < 1 || stride < width;
      const bool honest = width <= memory.width() && height <= memory.height() &&
                          (stride == memory.stride() || height == 1);
      if (!refused && !honest) break;
      const Layer declared = Layer(memory.rows(), width, height, stride).Narrowed(clip);
      return {declared, refused ? Nothing : declared.Clip(), false};
    }
    case 1: {
      LayerBytes bytes{memory.rows(), memory.width(), memory.height(), memory.stride(),
                       {numbers.Any(), numbers.Any(), numbers.Any(), numbers.Any()}};
      const LayerArea& c = bytes.clip;
      const bool inside = c.left >= 0 && c.bottom >= 0 && c.right < memory.width() && c.top < memory.height();
      if (inside) break;  // a rectangle inside the layer is no forgery
      Layer forged = truth;
      std::memcpy(static_cast<void*>(&forged), &bytes, sizeof bytes);
      return {forged, Nothing, false};
    }
    default:
      break;
  }
  const Layer narrowed = truth.Narrowed(clip);
  return {narrowed, narrowed.Clip(), true};
}

LayerArea RandomClip(Numbers& numbers, int width, int height) {
  if (numbers.OneIn(2)) return {0, 0, width - 1, height - 1};
  if (numbers.OneIn(8)) return {numbers.Any(), numbers.Any(), numbers.Any(), numbers.Any()};
  return {numbers.Between(-4, width + 4), numbers.Between(-4, height + 4), numbers.Between(-4, width + 4),
          numbers.Between(-4, height + 4)};
}

TestLayer CopyOf(const FencedLayer& memory) {
  TestLayer copy(memory.width(), memory.height(), memory.stride(), 0);
  std::memcpy(copy.rows()[0], memory.bytes(), memory.size());
  return copy;
}

[[noreturn]] void Fail(const std::string& call, Range range, const std::string& why) {
  std::fprintf(stderr, "clipped_fuzz: %s %s: %s\n", call.c_str(), range == Range::Near ? "near" : "anywhere",
               why.c_str());
  std::abort();
}

// Whether only pixels of `allowed` differ between the two copies.
std::string ChangesOutside(const TestLayer& before, const TestLayer& after, const LayerArea& allowed) {
  for (int y = 0; y < after.height(); ++y)
    for (int x = 0; x < after.stride(); ++x) {
      const bool inside = x < after.width() && x >= allowed.left && x <= allowed.right && y >= allowed.bottom &&
                          y <= allowed.top;
      if (!inside && after.rows()[y][x] != before.rows()[y][x])
        return "byte (" + std::to_string(x) + ", " + std::to_string(y) + ") outside what the call was given changed";
    }
  return "";
}

class Session {
 public:
  explicit Session(Numbers& numbers)
      : numbers_(numbers),
        width_(numbers.Between(1, MaxSide)),
        height_(numbers.Between(1, MaxSide)),
        stride_(width_ + numbers.Between(0, MaxPadding)),
        random_(numbers.Bits()),
        target_(width_, height_, stride_),
        source_(width_, height_, stride_),
        clip_(RandomClip(numbers, width_, height_)) {
    for (FencedLayer* layer : {&target_, &source_})
      for (std::size_t i = 0; i < layer->size(); ++i) layer->bytes()[i] = static_cast<std::uint8_t>(random_());
  }

  void Call(std::size_t index) {
    const Range range = numbers_.OneIn(8) ? Range::Anywhere : Range::Near;
    if (index < RoutineCount)
      VisitAt(catalogue::Routines, index, [&](const auto& entry) { CallRoutine(entry, range); });
    else if (index < RoutineCount + LayerRoutineCount)
      VisitAt(catalogue::LayerRoutines, index - RoutineCount,
              [&](const auto& entry) { CallLayerRoutine(entry, range); });
    else
      catalogue::TableRoutines[index - RoutineCount - LayerRoutineCount].probe(
          range == Range::Near ? numbers_.Between(-2, 2 * MaxSide) : numbers_.Any());
  }

 private:
  roles::Reach Reach() const { return {width_, height_, stride_, Beyond, 3}; }

  void CheckFences(const std::string& call, Range range) const {
    if (!target_.slackIntact() || !source_.slackIntact()) Fail(call, range, "a byte beside a block changed");
  }

  template <typename Entry>
  void CallRoutine(const Entry& entry, Range range) {
    const GivenLayer target = Given(numbers_, target_, clip_);
    const LayerArea sourceClip = RandomClip(numbers_, width_, height_);
    const Layer source = source_.layer().Narrowed(sourceClip);
    const RoleCall call = roles::MakeCall(entry.Roles, numbers_, Reach(), range);
    const roles::CallTables tables(entry.Roles, call, true);
    const TestLayer before = CopyOf(target_), sourceBefore = CopyOf(source_);
    const roles::Leftovers left = roles::Invoke(entry, target.layer, source, call, tables);
    const TestLayer after = CopyOf(target_), sourceAfter = CopyOf(source_);
    const std::string described = roles::Describe(entry, call);
    CheckFences(described, range);
    if (!(sourceAfter == sourceBefore)) Fail(described, range, "the source changed");
    if (const std::string outside = ChangesOutside(before, after, target.allowed); !outside.empty())
      Fail(described, range, outside);
    if (range != Range::Near || !target.trueSize) return;
    const testing::AssertionResult same = roles::MatchesCropOracle(
        entry, call, tables, {before, after, clip_, sourceBefore, sourceAfter, sourceClip, left}, Reach(), random_);
    if (!same) Fail(described, range, same.message());
  }

  template <typename Entry>
  void CallLayerRoutine(const Entry& entry, Range range) {
    const GivenLayer target = Given(numbers_, target_, clip_);
    const RoleCall call = roles::MakeCall(entry.Roles, numbers_, Reach(), range);
    const roles::CallTables tables(entry.Roles, call, true);
    const TestLayer before = CopyOf(target_);
    roles::Invoke(entry, target.layer, call, tables);
    const TestLayer after = CopyOf(target_);
    const std::string described = roles::Describe(entry, call);
    CheckFences(described, range);
    if (const std::string outside = ChangesOutside(before, after, target.allowed); !outside.empty())
      Fail(described, range, outside);
    if (!target.trueSize) return;
    const testing::AssertionResult same =
        roles::MatchesCountForm(entry, call, tables, {before, after, clip_, before, before, clip_, {}});
    if (!same) Fail(described, range, same.message());
  }

  Numbers& numbers_;
  int width_, height_, stride_;
  std::mt19937 random_;
  FencedLayer target_, source_;
  LayerArea clip_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  FuzzedNumbers numbers(data);
  Session session(numbers);
  while (data.remaining_bytes() > 0) session.Call(data.ConsumeIntegralInRange<std::size_t>(0, EntryCount - 1));
  return 0;
}
