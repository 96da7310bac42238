// SPDX-License-Identifier: MIT
// Plain C++ against the installed raster library: a disc in a block of our
// own, addressed through a RowTable. Exits 0 when its pixels are right.
#include <skelvane/raster.h>

#include <array>
#include <cstdint>
#include <cstdio>

int main() {
  constexpr int Width = 16, Height = 16;
  std::array<std::uint8_t, Width * Height> block{};
  std::array<std::uint8_t*, Height> rows;
  for (int y = 0; y < Height; ++y) rows[y] = block.data() + y * Width;  // bottom row first

  skelvane::FillDiscBordered(rows.data(), 8, 8, 5, 1, 2);
  const bool right = skelvane::GetPixel(rows.data(), 8, 8) == 2 && skelvane::GetPixel(rows.data(), 13, 8) == 1 &&
                     skelvane::GetPixel(rows.data(), 8, 13) == 1 && skelvane::GetPixel(rows.data(), 14, 8) == 0 &&
                     skelvane::GetPixel(rows.data(), 0, 0) == 0;
  std::puts(right ? "raster_only: disc drawn" : "raster_only: wrong pixels");
  return right ? 0 : 1;
}
