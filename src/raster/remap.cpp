// SPDX-License-Identifier: MIT
#include "clip_bytes.h"
#include "expects.h"
#include "vector_path.h"
#include <skelvane/raster.h>

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

// GCC's generic vectors (clang has them too): the same source becomes SSE2 or
// AVX2 code on x86-64 and NEON on aarch64, which make test runs under qemu;
// on a processor without vectors GCC splits them into words and bytes (not built
// here).
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
using Bytes32 = std::uint8_t __attribute__((vector_size(32)));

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

// The rule's lone-byte form on every index.
template <LaneRule rule>
constexpr ColourTable LaneTable() {
  ColourTable table{};
  for (unsigned i = 0; i < table.size(); ++i) table[i] = DecayLanes<rule>(static_cast<std::uint8_t>(i));
  return table;
}

// The rule's table, for the kernels that look it up.
template <LaneRule rule>
constexpr ColourTable RuleTable = LaneTable<rule>();

// ---- Runs of bytes in vectors ------------------------------------------------

template <typename Bytes>
[[gnu::always_inline]] inline Bytes Load(const std::uint8_t* p) {
  Bytes v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

template <typename Bytes>
[[gnu::always_inline]] inline void Store(std::uint8_t* p, Bytes v) {
  std::memcpy(p, &v, sizeof v);
}

// Lane i holds i.
template <typename Bytes>
constexpr Bytes LaneIndices = []<std::size_t... I>(std::index_sequence<I...>) {
  return Bytes{static_cast<std::uint8_t>(I)...};
}(std::make_index_sequence<sizeof(Bytes)>{});

// `mapped` in the lanes from `from` on, `v` in those before.
template <typename Bytes>
[[gnu::always_inline]] inline Bytes Blend(Bytes v, Bytes mapped, unsigned from) {
  const Bytes fresh = Lanes<Bytes>(LaneIndices<Bytes> >= static_cast<std::uint8_t>(from));
  return Bytes((mapped & fresh) | (v & ~fresh));
}

// A byte map for InVectors: Vector<Bytes>(p, from) maps the lanes from `from`
// on of the vector at p, Byte(v) a lone byte. Vectors go through memory, never
// as arguments: clang refuses to pass one between functions of different
// targets, and a map may need a target of its own (AVX2).

// A decay rule, worked out lane by lane in vectors of any width.
template <LaneRule rule>
struct Decay {
  template <typename Bytes>
  [[gnu::always_inline]] void Vector(std::uint8_t* p, unsigned from) const {
    const Bytes v = Load<Bytes>(p);
    Store(p, Blend(v, DecayLanes<rule>(v), from));
  }
  std::uint8_t Byte(std::uint8_t v) const { return DecayLanes<rule>(v); }
};

// `map` applied to the n bytes from p: whole vectors of Bytes, then the last
// few in one more that overlaps the run's end (its lanes before them, done
// already, keep their value). A run shorter than one vector goes to the
// Narrower vectors in turn, the shortest byte by byte: a clipped run can be
// narrower than a wide vector.
template <typename Bytes, typename... Narrower, typename ByteMap>
[[gnu::always_inline]] inline void InVectors(std::uint8_t* p, std::size_t n, const ByteMap& map) {
  if (n < sizeof(Bytes)) {
    if constexpr (sizeof...(Narrower) > 0) return InVectors<Narrower...>(p, n, map);
    for (std::size_t i = 0; i < n; ++i) p[i] = map.Byte(p[i]);
    return;
  }
  std::size_t done = 0;
  for (; n - done >= sizeof(Bytes); done += sizeof(Bytes)) map.template Vector<Bytes>(p + done, 0);
  if (done < n) map.template Vector<Bytes>(p + n - sizeof(Bytes), sizeof(Bytes) - (n - done));
}

// A table of the caller's, byte by byte.
void LookUpByteByByte(std::uint8_t* p, std::size_t n, const std::uint8_t* table) {
  for (std::size_t i = 0; i < n; ++i) p[i] = table[p[i]];
}

#if defined(__x86_64__)
// Where the processor has byte permutes (AVX-512 VBMI), a table is looked up
// in four instructions a vector, and the remaps look their rules up rather
// than work them out (a dozen): the table is four 64-byte vectors, and a
// permute across two of them looks 64 bytes up in one half of it. The run's
// last bytes go in a masked vector, which touches no byte past the run.
#define SKELVANE_VBMI [[gnu::target("avx512bw,avx512vbmi")]]

SKELVANE_VBMI [[gnu::always_inline]] inline __m512i LookUp64(const __m512i (&quarter)[4], __m512i v) {
  // Bytes with the top bit set are looked up in the upper half, then the
  // others, still as they were, in the lower.
  const __mmask64 upper = _mm512_movepi8_mask(v);
  const __m512i half = _mm512_mask2_permutex2var_epi8(quarter[2], v, upper, quarter[3]);
  return _mm512_mask2_permutex2var_epi8(quarter[0], half, ~upper, quarter[1]);
}

SKELVANE_VBMI void LookUpVbmi(std::uint8_t* p, std::size_t n, const std::uint8_t* table) {
  __m512i quarter[4];
  for (int q = 0; q < 4; ++q) quarter[q] = _mm512_loadu_si512(table + 64 * q);
  std::size_t done = 0;
  for (; n - done >= 64; done += 64) _mm512_storeu_si512(p + done, LookUp64(quarter, _mm512_loadu_si512(p + done)));
  if (done == n) return;
  const __mmask64 rest = (__mmask64{1} << (n - done)) - 1;
  _mm512_mask_storeu_epi8(p + done, rest, LookUp64(quarter, _mm512_maskz_loadu_epi8(rest, p + done)));
}
#undef SKELVANE_VBMI

// Where the processor has AVX2 but no byte permutes, a table is looked up by
// byte shuffles of 16-entry slices. A shuffle gives 0 for an index with the
// top bit set, and slice k's entry for its low four bits otherwise. Indices
// v - 16 k, saturated, are positive for exactly slices 0 to j of an index in
// slice j < 8: with each slice held as its entries XOR those of the slice
// before, the XOR of the shuffles is slice j's entry. The upper eight slices
// take the indices with their top bit flipped in the same way.
struct ShuffleLookUp {
  const std::uint8_t* table;  // for the bytes that fill no vector
  __m256i slices[16];

  [[gnu::target("avx2")]] explicit ShuffleLookUp(const std::uint8_t* t) : table(t) {
    const auto slice = [t](int k) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + 16 * k)); };
    for (int k = 0; k < 16; ++k)
      slices[k] = _mm256_broadcastsi128_si256(k % 8 == 0 ? slice(k) : _mm_xor_si128(slice(k), slice(k - 1)));
  }

  template <typename Bytes>
  [[gnu::target("avx2")]] void Vector(std::uint8_t* p, unsigned from) const {
    static_assert(sizeof(Bytes) == sizeof(__m256i));
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i flipped = _mm256_xor_si256(v, _mm256_set1_epi8(-128));
    __m256i lower = _mm256_setzero_si256(), upper = lower;
#pragma GCC unroll 8
    for (int k = 0; k < 8; ++k) {
      const __m256i step = _mm256_set1_epi8(static_cast<char>(16 * k));
      lower = _mm256_xor_si256(lower, _mm256_shuffle_epi8(slices[k], _mm256_subs_epi8(v, step)));
      upper = _mm256_xor_si256(upper, _mm256_shuffle_epi8(slices[k + 8], _mm256_subs_epi8(flipped, step)));
    }
    // Blend's rule in intrinsics: no vector may cross into a function of another target.
    const __m256i index = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&LaneIndices<Bytes32>));
    const __m256i fresh = _mm256_cmpeq_epi8(_mm256_max_epu8(index, _mm256_set1_epi8(static_cast<char>(from))), index);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), _mm256_blendv_epi8(v, _mm256_xor_si256(lower, upper), fresh));
  }

  std::uint8_t Byte(std::uint8_t v) const { return table[v]; }
};

// Flattened: its shuffles, which carry the target, are inlined into the loop.
[[gnu::target("avx2"), gnu::flatten]] void LookUpAvx2(std::uint8_t* p, std::size_t n, const std::uint8_t* table) {
  InVectors<Bytes32>(p, n, ShuffleLookUp(table));
}

template <LaneRule rule>
[[gnu::target("avx2")]] void DecayAvx2(std::uint8_t* p, std::size_t n) {
  InVectors<Bytes32, Bytes16>(p, n, Decay<rule>{});
}
#endif

using vector_path::ChosenPath;
using vector_path::Path;

// The remaps' kernel: the rule applied to the n bytes from p, on the chosen path.
template <LaneRule rule>
void DecayBytes(std::uint8_t* p, std::size_t n) {
  switch (ChosenPath()) {
#if defined(__x86_64__)
    case Path::Avx512Vbmi: return LookUpVbmi(p, n, RuleTable<rule>.data());
    case Path::Avx2: return DecayAvx2<rule>(p, n);
#endif
    default: return InVectors<Bytes16>(p, n, Decay<rule>{});
  }
}

// The remap's core: every whole 32-bit word of rowCount rows from entry 0; a
// partial last word is left alone.
template <LaneRule rule>
void RemapWords(RowTable rows, std::int32_t rowCount) {
  RASTER_EXPECTS(rowCount >= 0);
  const auto stride = static_cast<std::size_t>(rows[1] - rows[0]);
  DecayBytes<rule>(rows[0], stride * static_cast<std::size_t>(rowCount) / 4 * 4);
}

// RemapWords's bytes inside the clip rectangle, counted exactly.
template <LaneRule rule>
void RemapWords(const Layer& unchecked, std::int32_t rowCount) {
  const Layer layer = clip::Checked(unchecked);
  const std::int64_t bytes = rowCount < 1 ? 0 : std::int64_t{layer.Stride()} * rowCount / 4 * 4;
  clip::ForEachRunInside(layer, bytes, [](std::uint8_t* first, std::int64_t n) { DecayBytes<rule>(first, n); });
}

// Every pixel inside the clip rectangle.
template <LaneRule rule>
void RemapClip(const Layer& layer) {
  clip::ForEachRunOfClip(clip::Checked(layer), [](std::uint8_t* first, std::int64_t n) { DecayBytes<rule>(first, n); });
}

// MapLayer's kernel: the caller's table looked up for the n bytes from p, on
// the chosen path. Below AVX2 there are no byte shuffles (SSE2 has none) and
// the 16-byte ones of SSSE3 were no faster than the byte loop.
void LookUpBytes(std::uint8_t* p, std::size_t n, const std::uint8_t* table) {
  switch (ChosenPath()) {
#if defined(__x86_64__)
    case Path::Avx512Vbmi: return LookUpVbmi(p, n, table);
    case Path::Avx2: return LookUpAvx2(p, n, table);
#endif
    default: return LookUpByteByByte(p, n, table);
  }
}

auto LookUpRun(const std::uint8_t* table) {
  return [table](std::uint8_t* first, std::int64_t n) { LookUpBytes(first, static_cast<std::size_t>(n), table); };
}

// The byte-count forms' kernel: rule applied to each of n bytes from p.
template <typename ByteRule>
void MapRun(std::uint8_t* p, std::size_t n, ByteRule rule) {
  for (std::size_t i = 0; i < n; ++i) p[i] = rule(p[i]);
}

// Applies rule to each of width * height bytes from entry 0.
template <typename ByteRule>
void MapBytes(RowTable rows, std::int32_t width, std::int32_t height, ByteRule rule) {
  RASTER_EXPECTS(width >= 0 && height >= 0);
  MapRun(rows[0], std::size_t{static_cast<std::uint32_t>(width)} * static_cast<std::uint32_t>(height), rule);
}

// MapBytes's bytes inside the clip rectangle, counted exactly.
template <typename ByteRule>
void MapBytes(const Layer& layer, std::int32_t width, std::int32_t height, ByteRule rule) {
  const std::int64_t bytes = width < 1 || height < 1 ? 0 : std::int64_t{width} * height;
  clip::ForEachRunInside(clip::Checked(layer), bytes, [rule](std::uint8_t* first, std::int64_t n) { MapRun(first, n, rule); });
}

// The rule applied to every pixel inside the clip rectangle.
template <typename ByteRule>
void MapClip(const Layer& layer, ByteRule rule) {
  clip::ForEachRunOfClip(clip::Checked(layer), [rule](std::uint8_t* first, std::int64_t n) { MapRun(first, n, rule); });
}

// A byte with none of levelMask's bits set is a band base and becomes 0; others step down.
auto FadeToBlack(std::uint8_t levelMask) {
  return [levelMask](std::uint8_t v) { return static_cast<std::uint8_t>((v & levelMask) != 0 ? v - 1 : 0); };
}

// v - a, or 0 below a.
auto SubtractSat(std::int32_t amount) {
  return [a = static_cast<std::uint8_t>(amount)](std::uint8_t v) {
    return static_cast<std::uint8_t>(v >= a ? v - a : 0);
  };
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
// The lane forms that the remaps run (and look up) are these tables, index for index.
static_assert(LaneTable<BlackLanes>() == DecayToBlackTable && LaneTable<BaseLanes>() == DecayToBaseTable &&
              LaneTable<Black16Lanes>() == DecayToBlack16Table && LaneTable<KeepBaseLanes>() == KeepBaseFadeTable);

void RemapLayer(RowTable rows, std::int32_t rowCount, std::int32_t flag) {
  if (flag == 0) return RemapWords<BlackLanes>(rows, rowCount);
  RemapWords<BaseLanes>(rows, rowCount);
}

void RemapLayer16(RowTable rows, std::int32_t rowCount) { RemapWords<Black16Lanes>(rows, rowCount); }

void FadeLayerKeepBase(RowTable rows, std::int32_t rowCount) { RemapWords<KeepBaseLanes>(rows, rowCount); }

void RemapLayer(const Layer& layer, std::int32_t rowCount, std::int32_t flag) {
  if (flag == 0) return RemapWords<BlackLanes>(layer, rowCount);
  RemapWords<BaseLanes>(layer, rowCount);
}

void RemapLayer16(const Layer& layer, std::int32_t rowCount) { RemapWords<Black16Lanes>(layer, rowCount); }

void FadeLayerKeepBase(const Layer& layer, std::int32_t rowCount) { RemapWords<KeepBaseLanes>(layer, rowCount); }

void RemapLayer(const Layer& layer, std::int32_t flag) {
  if (flag == 0) return RemapClip<BlackLanes>(layer);
  RemapClip<BaseLanes>(layer);
}

void RemapLayer16(const Layer& layer) { RemapClip<Black16Lanes>(layer); }

void FadeLayerKeepBase(const Layer& layer) { RemapClip<KeepBaseLanes>(layer); }

void MapLayer(RowTable rows, std::int32_t rowCount, const std::uint8_t* table) {
  RASTER_EXPECTS(rowCount >= 0);
  LookUpBytes(rows[0], static_cast<std::size_t>(rows[1] - rows[0]) * static_cast<std::size_t>(rowCount), table);
}

void MapLayer(const Layer& unchecked, std::int32_t rowCount, const std::uint8_t* table) {
  const Layer layer = clip::Checked(unchecked);
  const std::int64_t bytes = rowCount < 1 ? 0 : std::int64_t{layer.Stride()} * rowCount;
  clip::ForEachRunInside(layer, bytes, LookUpRun(table));
}

void MapLayer(const Layer& layer, const std::uint8_t* table) {
  clip::ForEachRunOfClip(clip::Checked(layer), LookUpRun(table));
}

const char* RemapPath() { return vector_path::Name(ChosenPath()); }

void FadeLayer32(RowTable rows, std::int32_t width, std::int32_t height) {
  MapBytes(rows, width, height, FadeToBlack(0x1F));
}

void FadeLayer64(RowTable rows, std::int32_t width, std::int32_t height) {
  MapBytes(rows, width, height, FadeToBlack(0x3F));
}

void SubtractLayerSat(RowTable rows, std::int32_t width, std::int32_t height, std::int32_t amount) {
  MapBytes(rows, width, height, SubtractSat(amount));
}

void FadeLayer32(const Layer& layer, std::int32_t width, std::int32_t height) {
  MapBytes(layer, width, height, FadeToBlack(0x1F));
}

void FadeLayer64(const Layer& layer, std::int32_t width, std::int32_t height) {
  MapBytes(layer, width, height, FadeToBlack(0x3F));
}

void SubtractLayerSat(const Layer& layer, std::int32_t width, std::int32_t height, std::int32_t amount) {
  MapBytes(layer, width, height, SubtractSat(amount));
}

void FadeLayer32(const Layer& layer) { MapClip(layer, FadeToBlack(0x1F)); }

void FadeLayer64(const Layer& layer) { MapClip(layer, FadeToBlack(0x3F)); }

void SubtractLayerSat(const Layer& layer, std::int32_t amount) { MapClip(layer, SubtractSat(amount)); }

}  // namespace skelvane
