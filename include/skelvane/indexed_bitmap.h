// SPDX-License-Identifier: MIT
/// @file
/// The small platform layer under TXImage3: a logical palette, the palette
/// object made from it, and an 8-bit indexed bitmap that owns its palette object.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#pragma GCC visibility push(default)  // the library's interface

namespace skelvane {

/// One colour of a LogicalPalette.
struct PaletteEntry {
  std::uint8_t Red;    ///< Red, 0 to 255.
  std::uint8_t Green;  ///< Green, 0 to 255.
  std::uint8_t Blue;   ///< Blue, 0 to 255.
  std::uint8_t Flags;  ///< How the platform treats the entry; no colour depends on it.
};

/// A 256-colour logical palette: version, entry count, then the entries.
struct LogicalPalette {
  static constexpr std::uint16_t CurrentVersion = 0x300;  ///< The version a new palette carries.
  static constexpr std::uint16_t ColorCount = 256;        ///< The number of entries.

  std::uint16_t Version = CurrentVersion;          ///< The layout's version: CurrentVersion.
  std::uint16_t EntryCount = ColorCount;           ///< The number of entries: ColorCount.
  std::array<PaletteEntry, ColorCount> Entries{};  ///< The colours, index by index.
};
static_assert(sizeof(LogicalPalette) == 1028, "a logical palette is 4 header bytes and 256 four-byte entries");

/// The palette object a bitmap shows its indices through: one 0xFFRRGGBB colour per index.
struct ColorPalette {
  std::array<std::uint32_t, 256> Colors{};  ///< Index i's colour as 0xFFRRGGBB.
};

/// A new palette object with the colours of `logical`'s entries, fully opaque.
std::unique_ptr<ColorPalette> CreatePalette(const LogicalPalette& logical);

/// An 8-bit palette-indexed image. Its pixels are one block of width x height
/// bytes, bottom row (as displayed) first, rows back to back.
class IndexedBitmap {
 public:
  /// The width in pixels, which is also the distance from one row to the next.
  std::int32_t Width() const { return width_; }
  /// The height in rows.
  std::int32_t Height() const { return height_; }

  /// Re-creates the pixel store at the new width, all pixels 0. The width is not
  /// negative. Addresses into the old store dangle. Memory that cannot be had
  /// throws std::bad_alloc and leaves the bitmap as it was, size and pixels.
  void SetWidth(std::int32_t width);
  /// As SetWidth, for the height.
  void SetHeight(std::int32_t height);
  /// As SetWidth, for both at once; neither is negative.
  void SetSize(std::int32_t width, std::int32_t height);

  /// Address of a row counted from the top as displayed.
  std::uint8_t* ScanLine(std::int32_t rowFromTop);
  /// The block: the bottom row as displayed comes first.
  const std::uint8_t* Pixels() const { return pixels_.data(); }

  /// Takes ownership of `palette` and releases the one held before.
  void AttachPalette(std::unique_ptr<ColorPalette> palette) { palette_ = std::move(palette); }
  /// The palette object the indices are shown through; a new bitmap's is all black.
  const ColorPalette& Palette() const { return *palette_; }

 private:
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::vector<std::uint8_t> pixels_;
  std::unique_ptr<ColorPalette> palette_ = std::make_unique<ColorPalette>();
};

}  // namespace skelvane

#pragma GCC visibility pop
