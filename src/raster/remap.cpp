// SPDX-License-Identifier: MIT
#include "expects.h"
#include "raster.h"

#include <cstddef>
#include <cstring>
#include <type_traits>

namespace skelvane {

namespace {

using ColourTable = std::array<std::uint8_t, 256>;

constexpr unsigned FixedColourCount = 16;  // overlay colours, which no decay touches
constexpr unsigned FirstBandIndex = 32;    // base of band 1; 16..31 below it clear at once
constexpr unsigned BandLevels = 32;
constexpr unsigned HalfBandLevels = 16;

// One decay step of index i for bands of `levels` brightness steps from 32 up.
// keepBases holds the band bases above 32 where they are.
constexpr std::uint8_t DecayedIndex(unsigned i, unsigned levels, bool keepBases) {
  if (i < FixedColourCount) return static_cast<std::uint8_t>(i);
  if (i < FirstBandIndex) return 0;
  if (i % levels != 0) return static_cast<std::uint8_t>(i - 1);
  return keepBases && i > FirstBandIndex ? static_cast<std::uint8_t>(i) : 0;
}

// FadeLayerKeepBase's rule: a step down that never clears, leaving 0..31 and all bases alone.
constexpr std::uint8_t KeepBaseFadedIndex(unsigned i) {
  return static_cast<std::uint8_t>(i < FirstBandIndex || i % BandLevels == 0 ? i : i - 1);
}

constexpr ColourTable BuildDecayTable(unsigned levels, bool keepBases) {
  ColourTable table{};
  for (unsigned i = 0; i < table.size(); ++i) table[i] = DecayedIndex(i, levels, keepBases);
  return table;
}

constexpr ColourTable BuildKeepBaseFadeTable() {
  ColourTable table{};
  for (unsigned i = 0; i < table.size(); ++i) table[i] = KeepBaseFadedIndex(i);
  return table;
}

constexpr ColourTable KeepBaseFadeTable = BuildKeepBaseFadeTable();

// ---- The decays as byte lanes ------------------------------------------------
// Every decay rule sorts the bytes in two. From band 1 up, a byte that is not a
// band base steps down by one; the others rest, and a resting byte is kept, or
// becomes 0 when it lies in the rule's clearing range. With per-byte masks of 0xFF
// and 0x00 that is (v - 1 - rests) & ~cleared. One template serves a lone byte and
// byte vectors alike, so the static_asserts that hold the lone-byte form to the
// tables on every index speak for every vector lane too.

struct LaneRule {
  std::uint8_t levelBits;   // from band 1 up, a byte with none of them set is a band base
  std::uint8_t clearFrom;   // the clearing range: clearCount resting values from clearFrom
  std::uint8_t clearCount;
};

// The low colours and every base from band 1 up become 0.
constexpr LaneRule BlackLanes{BandLevels - 1, FixedColourCount, 256 - FixedColourCount};
// The low colours and band 1's base become 0; the higher bases rest where they are.
constexpr LaneRule BaseLanes{BandLevels - 1, FixedColourCount, FirstBandIndex + 1 - FixedColourCount};
constexpr LaneRule Black16Lanes{HalfBandLevels - 1, FixedColourCount, 256 - FixedColourCount};
// Nothing is ever cleared.
constexpr LaneRule KeepBaseLanes{BandLevels - 1, 0, 0};

// GCC's generic vectors (clang has them too): the same source becomes SSE2, AVX2
// or AVX-512 code on x86-64 and NEON on aarch64, which make test runs under qemu;
// on a processor without vectors GCC splits them into words and bytes (not built
// here). The lane helpers are always inlined into their loops, so no vector
// crosses a call and GCC's note on the vector ABI (given at the end of the file,
// hence not scoped) never applies.
#pragma GCC diagnostic ignored "-Wpsabi"
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
using Bytes32 = std::uint8_t __attribute__((vector_size(32)));
using Bytes64 = std::uint8_t __attribute__((vector_size(64)));

// A comparison's outcome as a byte mask: 0xFF where it holds, 0x00 where not.
template <typename Bytes, typename Outcome>
[[gnu::always_inline]] constexpr Bytes Lanes(Outcome outcome) {
  if constexpr (std::is_same_v<Outcome, bool>) {
    return outcome ? 0xFF : 0x00;
  } else {
    return Bytes(outcome);
  }
}

template <LaneRule rule, typename Bytes>
[[gnu::always_inline]] constexpr Bytes DecayLanes(Bytes v) {
  const Bytes rests = Bytes(Lanes<Bytes>(v < FirstBandIndex) | Lanes<Bytes>(Bytes(v & rule.levelBits) == 0));
  const Bytes cleared = Bytes(rests & Lanes<Bytes>(Bytes(v - rule.clearFrom) < rule.clearCount));
  return Bytes(Bytes(v - 1 - rests) & ~cleared);
}

// Decays the whole vectors among the n bytes from p; returns how many bytes that was.
template <LaneRule rule, typename Bytes>
[[gnu::always_inline]] inline std::size_t DecayVectors(std::uint8_t* p, std::size_t n) {
  std::size_t done = 0;
  for (; n - done >= sizeof(Bytes); done += sizeof(Bytes)) {
    Bytes v;
    std::memcpy(&v, p + done, sizeof v);
    v = DecayLanes<rule>(v);
    std::memcpy(p + done, &v, sizeof v);
  }
  return done;
}

#if defined(__x86_64__)
template <LaneRule rule>
[[gnu::target("avx512bw")]] std::size_t DecayVectorsAvx512(std::uint8_t* p, std::size_t n) {
  return DecayVectors<rule, Bytes64>(p, n);
}

template <LaneRule rule>
[[gnu::target("avx2")]] std::size_t DecayVectorsAvx2(std::uint8_t* p, std::size_t n) {
  return DecayVectors<rule, Bytes32>(p, n);
}
#endif

enum class VectorWidth { Avx512, Avx2, Base };

// The widest vectors the processor offers; the base is SSE2 on every x86-64.
VectorWidth WidestVectors() {
#if defined(__x86_64__)
  if (__builtin_cpu_supports("avx512bw")) return VectorWidth::Avx512;
  if (__builtin_cpu_supports("avx2")) return VectorWidth::Avx2;
#endif
  return VectorWidth::Base;
}

template <LaneRule rule>
std::size_t DecayWholeVectors(std::uint8_t* p, std::size_t n) {
  switch (WidestVectors()) {
#if defined(__x86_64__)
    case VectorWidth::Avx512: return DecayVectorsAvx512<rule>(p, n);
    case VectorWidth::Avx2: return DecayVectorsAvx2<rule>(p, n);
#endif
    default: return DecayVectors<rule, Bytes16>(p, n);
  }
}

template <LaneRule rule>
constexpr bool LanesFollowTable(const ColourTable& table) {
  for (unsigned i = 0; i < table.size(); ++i)
    if (DecayLanes<rule>(static_cast<std::uint8_t>(i)) != table[i]) return false;
  return true;
}

// The remap's core: every whole 32-bit word of rowCount rows from entry 0, in
// vectors and then byte by byte; a partial last word is left alone.
template <LaneRule rule>
void RemapWords(RowTable rows, std::int32_t rowCount) {
  RASTER_EXPECTS(rowCount >= 0);
  const auto stride = static_cast<std::uint32_t>(rows[1] - rows[0]);
  const std::size_t bytes = stride * static_cast<std::uint32_t>(rowCount) / 4 * 4;
  std::uint8_t* const p = rows[0];
  for (std::size_t i = DecayWholeVectors<rule>(p, bytes); i < bytes; ++i) p[i] = DecayLanes<rule>(p[i]);
}

// Applies rule to each of width * height bytes from entry 0.
template <typename ByteRule>
void MapBytes(RowTable rows, std::int32_t width, std::int32_t height, ByteRule rule) {
  RASTER_EXPECTS(width >= 0 && height >= 0);
  const std::uint32_t count = static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(height);
  std::uint8_t* p = rows[0];
  for (std::uint32_t i = 0; i < count; ++i) p[i] = rule(p[i]);
}

// A byte with none of levelMask's bits set is a band base and becomes 0; others step down.
void FadeToBlack(RowTable rows, std::int32_t width, std::int32_t height, std::uint8_t levelMask) {
  MapBytes(rows, width, height,
           [levelMask](std::uint8_t v) { return static_cast<std::uint8_t>((v & levelMask) != 0 ? v - 1 : 0); });
}

}  // namespace

constexpr std::array<std::uint8_t, 256> DecayToBlackTable = BuildDecayTable(BandLevels, false);
constexpr std::array<std::uint8_t, 256> DecayToBaseTable = BuildDecayTable(BandLevels, true);
constexpr std::array<std::uint8_t, 256> DecayToBlack16Table = BuildDecayTable(HalfBandLevels, false);

// Overlay colours survive every decay; the range below band 1 clears in one step.
static_assert(DecayToBaseTable[3] == 3 && DecayToBaseTable[16] == 0 && DecayToBaseTable[31] == 0);
// Band bases clear under the black decay and hold under the base decay, except band 1's.
static_assert(DecayToBlackTable[64] == 0 && DecayToBaseTable[64] == 64 && DecayToBaseTable[224] == 224 &&
              DecayToBaseTable[32] == 0);
// Sixteen-level bands put an extra base in the middle of each 32-level band.
static_assert(DecayToBlack16Table[48] == 0 && DecayToBlackTable[48] == 47 && DecayToBlack16Table[49] == 48);
// The keep-base fade differs from the base decay only below 33.
static_assert(KeepBaseFadeTable[32] == 32 && KeepBaseFadeTable[31] == 31 && KeepBaseFadeTable[33] == 32);
// The lane forms that the remaps run are these tables, index for index.
static_assert(LanesFollowTable<BlackLanes>(DecayToBlackTable) && LanesFollowTable<BaseLanes>(DecayToBaseTable) &&
              LanesFollowTable<Black16Lanes>(DecayToBlack16Table) && LanesFollowTable<KeepBaseLanes>(KeepBaseFadeTable));

void RemapLayer(RowTable rows, std::int32_t rowCount, std::int32_t flag) {
  if (flag == 0) return RemapWords<BlackLanes>(rows, rowCount);
  RemapWords<BaseLanes>(rows, rowCount);
}

void RemapLayer16(RowTable rows, std::int32_t rowCount) { RemapWords<Black16Lanes>(rows, rowCount); }

void FadeLayerKeepBase(RowTable rows, std::int32_t rowCount) { RemapWords<KeepBaseLanes>(rows, rowCount); }

const char* RemapPath() {
  switch (WidestVectors()) {
    case VectorWidth::Avx512: return "avx512bw";
    case VectorWidth::Avx2: return "avx2";
    default:
#if defined(__x86_64__)
      return "sse2";
#else
      return "generic";
#endif
  }
}

void FadeLayer32(RowTable rows, std::int32_t width, std::int32_t height) { FadeToBlack(rows, width, height, 0x1F); }

void FadeLayer64(RowTable rows, std::int32_t width, std::int32_t height) { FadeToBlack(rows, width, height, 0x3F); }

void SubtractLayerSat(RowTable rows, std::int32_t width, std::int32_t height, std::int32_t amount) {
  const auto a = static_cast<std::uint8_t>(amount);
  MapBytes(rows, width, height, [a](std::uint8_t v) { return static_cast<std::uint8_t>(v >= a ? v - a : 0); });
}

}  // namespace skelvane
