#include "raster.h"

#include <cstring>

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

std::uint32_t RemapWord(std::uint32_t word, const ColourTable& table) {
  auto remapByte = [&](int shift) { return std::uint32_t{table[(word >> shift) & 0xFFu]} << shift; };
  return remapByte(0) | remapByte(8) | remapByte(16) | remapByte(24);
}

// The remap's core: every whole 32-bit word of rowCount rows from entry 0,
// four look-ups per word; a partial last word is left alone.
void RemapWords(RowTable rows, std::int32_t rowCount, const ColourTable& table) {
  RASTER_EXPECTS(rowCount >= 0);
  const auto stride = static_cast<std::uint32_t>(rows[1] - rows[0]);
  const std::uint32_t words = stride * static_cast<std::uint32_t>(rowCount) / 4;
  std::uint8_t* p = rows[0];
  for (std::uint32_t i = 0; i < words; ++i, p += 4) {
    std::uint32_t word;
    std::memcpy(&word, p, 4);
    word = RemapWord(word, table);
    std::memcpy(p, &word, 4);
  }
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

void RemapLayer(RowTable rows, std::int32_t rowCount, std::int32_t flag) {
  RemapWords(rows, rowCount, flag == 0 ? DecayToBlackTable : DecayToBaseTable);
}

void RemapLayer16(RowTable rows, std::int32_t rowCount) { RemapWords(rows, rowCount, DecayToBlack16Table); }

void FadeLayerKeepBase(RowTable rows, std::int32_t rowCount) { RemapWords(rows, rowCount, KeepBaseFadeTable); }

void FadeLayer32(RowTable rows, std::int32_t width, std::int32_t height) { FadeToBlack(rows, width, height, 0x1F); }

void FadeLayer64(RowTable rows, std::int32_t width, std::int32_t height) { FadeToBlack(rows, width, height, 0x3F); }

void SubtractLayerSat(RowTable rows, std::int32_t width, std::int32_t height, std::int32_t amount) {
  const auto a = static_cast<std::uint8_t>(amount);
  MapBytes(rows, width, height, [a](std::uint8_t v) { return static_cast<std::uint8_t>(v >= a ? v - a : 0); });
}
