// SPDX-License-Identifier: MIT
// Plain C++ against the installed raster library: a disc in a block of our
// own, addressed through a RowTable. Exits 0 when its pixels are right and the
// library is the version of the headers.
#include <skelvane/raster.h>
#include <skelvane/version.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

int main() {
  constexpr int Width = 16, Height = 16;
  std::array<std::uint8_t, Width * Height> block{};
  std::array<std::uint8_t*, Height> rows;
  for (int y = 0; y < Height; ++y) rows[y] = block.data() + y * Width;  // bottom row first

  skelvane::FillDiscBordered(rows.data(), 8, 8, 5, 1, 2);
  const bool right = skelvane::GetPixel(rows.data(), 8, 8) == 2 && skelvane::GetPixel(rows.data(), 13, 8) == 1 &&
                     skelvane::GetPixel(rows.data(), 8, 13) == 1 && skelvane::GetPixel(rows.data(), 14, 8) == 0 &&
                     skelvane::GetPixel(rows.data(), 0, 0) == 0;
  const bool sameVersion = std::strcmp(skelvane::raster::Version(), SKELVANE_VERSION_STRING) == 0;
  std::printf("raster_only: %s, library %s, headers %s\n", right ? "disc drawn" : "wrong pixels",
              skelvane::raster::Version(), SKELVANE_VERSION_STRING);
  return right && sameVersion ? 0 : 1;
}
