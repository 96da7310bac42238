// SPDX-License-Identifier: MIT
#include "clip_bytes.h"
#include "expects.h"
#include <skelvane/raster.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace skelvane {

namespace {

// Fills layers and draws pixels and straight lines in one-byte colours. The forms taking a
// RowTable use their coordinates as given, while those taking a Layer clip first. Clipped pixels
// and horizontal lines then call the row-table form, and both vertical forms meet in StoreColumn.
// Fills differ: the row-table ones store four-byte words through StoreWords, the layer ones pass
// StoreRun to the clip code, which calls it for each run of bytes.
std::uint32_t Replicate4(std::int32_t colour) {
  // The mask keeps the low byte, so the product cannot carry between bytes: 0x1A2 becomes 0xA2,
  // then 0xA2A2A2A2.
  return (static_cast<std::uint32_t>(colour) & 0xFFu) * 0x01010101u;
}

// The bytes of a width x height block, in size_t: a layer may hold 4 GiB or more.
std::size_t BlockBytes(std::int32_t width, std::int32_t height) {
  RASTER_EXPECTS(width >= 0 && height >= 0);
  return std::size_t{static_cast<std::uint32_t>(width)} * static_cast<std::uint32_t>(height);
}

void StoreWords(RowTable rows, std::int32_t width, std::int32_t height, std::uint32_t word) {
  // Whole words only: a 5 x 3 block has 15 bytes, so 3 words are stored and the last 3 bytes stay
  // as they were. All are written onward from rows[0], so the rows must lie back to back.
  const std::size_t count = BlockBytes(width, height) / 4;
  std::uint8_t* p = rows[0];
  for (std::size_t i = 0; i < count; ++i, p += 4) std::memcpy(p, &word, 4);
}

// The bytes FillLayer sets, counted exactly: none for a width or height below 1.
std::int64_t FilledBytes(std::int32_t width, std::int32_t height) {
  // Rounds down to a multiple of 4 to agree with StoreWords: 5 x 3 gives 12. Widening comes before
  // the multiplication, which could overflow 32 bits.
  return width < 1 || height < 1 ? 0 : std::int64_t{width} * height / 4 * 4;
}

auto StoreRun(std::int32_t colour) {
  return [colour](std::uint8_t* first, std::int64_t n) {
    std::memset(first, static_cast<std::uint8_t>(colour), static_cast<std::size_t>(n));
  };
}

// count pixels of a column from `bottom` upward.
void StoreColumn(std::uint8_t* bottom, std::ptrdiff_t stride, std::int32_t count, std::int32_t colour) {
  // Indexed from the bottom pixel: a pointer stepped after the top row would leave the block.
  for (std::int32_t k = 0; k < count; ++k) bottom[k * stride] = static_cast<std::uint8_t>(colour);
}

}  // namespace

void PutPixel(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour) {
  rows[y][x] = static_cast<std::uint8_t>(colour);
}

void PutPixel(const Layer& layer, std::int32_t x, std::int32_t y, std::int32_t colour) {
  if (clip::Inside(layer.Clip(), x, y) && clip::Usable(layer)) PutPixel(layer.Rows(), x, y, colour);
}

void FillLayer(RowTable rows, std::int32_t width, std::int32_t height, std::int32_t colour) {
  StoreWords(rows, width, height, Replicate4(colour));
}

void ClearLayer(RowTable rows, std::int32_t width, std::int32_t height) {
  StoreWords(rows, width, height, 0);
}

void FillLayer(const Layer& layer, std::int32_t width, std::int32_t height, std::int32_t colour) {
  // Width and height arrive only as a byte count, so 5 x 3 and 3 x 5 set the same pixels.
  clip::ForEachRunInside(clip::Checked(layer), FilledBytes(width, height), StoreRun(colour));
}

void FillLayer(const Layer& layer, std::int32_t colour) { clip::ForEachRunOfClip(clip::Checked(layer), StoreRun(colour)); }

void ClearLayer(const Layer& layer, std::int32_t width, std::int32_t height) { FillLayer(layer, width, height, 0); }

void ClearLayer(const Layer& layer) { FillLayer(layer, 0); }

void DrawHLine(RowTable rows, std::int32_t x1, std::int32_t y, std::int32_t x2, std::int32_t colour) {
  if (x2 < x1) std::swap(x1, x2);
  std::uint8_t* p = rows[y] + x1;
  // Both ends are drawn: x1 = 7 and x2 = 4 are swapped and give 4 pixels.
  for (std::int32_t n = x2 - x1 + 1; n > 0; --n) *p++ = static_cast<std::uint8_t>(colour);
}

void DrawHLine(const Layer& unchecked, std::int32_t x1, std::int32_t y, std::int32_t x2, std::int32_t colour) {
  const Layer layer = clip::Checked(unchecked);
  const LayerArea& clip = layer.Clip();
  const std::int32_t left = std::max(std::min(x1, x2), clip.left);
  const std::int32_t right = std::min(std::max(x1, x2), clip.right);
  // The left <= right test is essential. With a clip of 0 to 9, a line from 12 to 15 gives left 12
  // and right 9, which the row-table form would swap and draw.
  if (y >= clip.bottom && y <= clip.top && left <= right) DrawHLine(layer.Rows(), left, y, right, colour);
}

void DrawVLine(RowTable rows, std::int32_t x, std::int32_t y1, std::int32_t y2, std::int32_t colour) {
  if (y2 < y1) std::swap(y1, y2);
  // The stride is the distance between the first two rows, so the table needs at least two
  // entries, even for a single pixel, and evenly spaced rows.
  StoreColumn(rows[y1] + x, rows[1] - rows[0], y2 - y1 + 1, colour);
}

void DrawVLine(const Layer& unchecked, std::int32_t x, std::int32_t y1, std::int32_t y2, std::int32_t colour) {
  const Layer layer = clip::Checked(unchecked);
  const LayerArea& clip = layer.Clip();
  const std::int32_t bottom = std::max(std::min(y1, y2), clip.bottom);
  const std::int32_t top = std::min(std::max(y1, y2), clip.top);
  // The pixel's address is formed only once the column and the clipped range are known to lie
  // inside. The stride comes from the layer, so one row is enough here.
  if (x >= clip.left && x <= clip.right && bottom <= top)
    StoreColumn(&clip::PixelOf(layer, x, bottom), layer.Stride(), top - bottom + 1, colour);
}

}  // namespace skelvane
