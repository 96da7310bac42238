// SPDX-License-Identifier: MIT
#include "clip.h"
#include "raster.h"

#include <cstring>
#include <utility>

namespace skelvane {

namespace {

std::uint32_t Replicate4(std::int32_t colour) {
  return (static_cast<std::uint32_t>(colour) & 0xFFu) * 0x01010101u;
}

void StoreWords(RowTable rows, std::int32_t width, std::int32_t height, std::uint32_t word) {
  const std::uint32_t count = static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(height) / 4;
  std::uint8_t* p = rows[0];
  for (std::uint32_t i = 0; i < count; ++i, p += 4) std::memcpy(p, &word, 4);
}

}  // namespace

void PutPixel(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour) {
  rows[y][x] = static_cast<std::uint8_t>(colour);
}

void PutPixel(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour) {
  if (clip::Inside(layer.Clip(), x, y)) PutPixel(layer.Rows(), x, y, colour);
}

void FillLayer(RowTable rows, std::int32_t width, std::int32_t height, std::int32_t colour) {
  StoreWords(rows, width, height, Replicate4(colour));
}

void ClearLayer(RowTable rows, std::int32_t width, std::int32_t height) {
  StoreWords(rows, width, height, 0);
}

void DrawHLine(RowTable rows, std::int32_t x1, std::int32_t y, std::int32_t x2, std::int32_t colour) {
  if (x2 < x1) std::swap(x1, x2);
  std::uint8_t* p = rows[y] + x1;
  for (std::int32_t n = x2 - x1 + 1; n > 0; --n) *p++ = static_cast<std::uint8_t>(colour);
}

void DrawVLine(RowTable rows, std::int32_t x, std::int32_t y1, std::int32_t y2, std::int32_t colour) {
  if (y2 < y1) std::swap(y1, y2);
  const std::ptrdiff_t stride = rows[1] - rows[0];
  std::uint8_t* const bottom = rows[y1] + x;
  // Indexed from the bottom pixel: a pointer stepped after the top row would leave the block.
  for (std::int32_t k = 0; k <= y2 - y1; ++k) bottom[k * stride] = static_cast<std::uint8_t>(colour);
}

}  // namespace skelvane
