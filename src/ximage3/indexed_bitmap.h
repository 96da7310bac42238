// SPDX-License-Identifier: MIT
// The small platform layer under TXImage3: a logical palette, the palette
// object made from it, and an 8-bit indexed bitmap that owns its palette object.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#pragma GCC visibility push(default)  // the library's interface

namespace skelvane {

struct PaletteEntry {
  std::uint8_t Red;
  std::uint8_t Green;
  std::uint8_t Blue;
  std::uint8_t Flags;
};

// A 256-colour logical palette: version, entry count, then the entries.
struct LogicalPalette {
  static constexpr std::uint16_t CurrentVersion = 0x300;
  static constexpr std::uint16_t ColorCount = 256;

  std::uint16_t Version = CurrentVersion;
  std::uint16_t EntryCount = ColorCount;
  std::array<PaletteEntry, ColorCount> Entries{};
};
static_assert(sizeof(LogicalPalette) == 1028, "a logical palette is 4 header bytes and 256 four-byte entries");

// The palette object a bitmap shows its indices through: one 0xFFRRGGBB colour per index.
struct ColorPalette {
  std::array<std::uint32_t, 256> Colors{};
};

std::unique_ptr<ColorPalette> CreatePalette(const LogicalPalette& logical);

// An 8-bit palette-indexed image. Its pixels are one block of width x height
// bytes, bottom row (as displayed) first, rows back to back.
class IndexedBitmap {
 public:
  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }

  // Each re-creates the pixel store at the new size, all pixels 0.
  void SetWidth(std::int32_t width);
  void SetHeight(std::int32_t height);

  // Address of a row counted from the top as displayed.
  std::uint8_t* ScanLine(std::int32_t rowFromTop);
  // The block: the bottom row as displayed comes first.
  const std::uint8_t* Pixels() const { return pixels_.data(); }

  // Takes ownership of `palette` and releases the one held before.
  void AttachPalette(std::unique_ptr<ColorPalette> palette) { palette_ = std::move(palette); }
  const ColorPalette& Palette() const { return *palette_; }

 private:
  void Reallocate();

  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::vector<std::uint8_t> pixels_;
  std::unique_ptr<ColorPalette> palette_ = std::make_unique<ColorPalette>();
};

}  // namespace skelvane

#pragma GCC visibility pop
