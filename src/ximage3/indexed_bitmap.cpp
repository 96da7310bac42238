// SPDX-License-Identifier: MIT
#include <skelvane/indexed_bitmap.h>

#include "prefault.h"

namespace skelvane {

// Each colour is packed as 0xFFRRGGBB with the Flags byte ignored, so red 1, green 2, blue 3
// becomes 0xFF010203.
std::unique_ptr<ColorPalette> CreatePalette(const LogicalPalette& logical) {
  auto palette = std::make_unique<ColorPalette>();
  for (std::size_t i = 0; i < logical.Entries.size(); ++i) {
    const PaletteEntry& e = logical.Entries[i];
    palette->Colors[i] = 0xFF000000u | (std::uint32_t{e.Red} << 16) | (std::uint32_t{e.Green} << 8) | e.Blue;
  }
  return palette;
}

void IndexedBitmap::SetWidth(std::int32_t width) { SetSize(width, height_); }

void IndexedBitmap::SetHeight(std::int32_t height) { SetSize(width_, height); }

// The store first: if it cannot be had, the old one stays and the size with it.
void IndexedBitmap::SetSize(std::int32_t width, std::int32_t height) {
  // Both factors are widened before multiplying, so 65536 x 65536 does not overflow 32 bits.
  const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  ReservePrefaulted(pixels_, bytes);
  // The room is already reserved, so this cannot reallocate; it also clears old pixels when the
  // store is reused.
  pixels_.assign(bytes, 0);
  width_ = width;
  height_ = height;
}

std::uint8_t* IndexedBitmap::ScanLine(std::int32_t rowFromTop) {
  // With height 4, row 0 from the top starts at 3 * width.
  return pixels_.data() + static_cast<std::size_t>(height_ - 1 - rowFromTop) * static_cast<std::size_t>(width_);
}

}  // namespace skelvane
