// SPDX-License-Identifier: MIT
#include "clip.h"
#include "raster.h"

#include <algorithm>
#include <cstdlib>

namespace skelvane {

namespace {

// DrawGlowPlus's arms sit this many levels below its centre, modulo 256.
constexpr std::uint8_t GlowArmDrop = 18;

// The four direct neighbours of a plus, as offsets from its centre.
constexpr Point PlusArms[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

std::uint8_t LowByte(std::int32_t value) { return static_cast<std::uint8_t>(value); }

std::uint8_t& PixelAt(RowTable rows, std::int32_t x, std::int32_t y) { return rows[y][x]; }

// Adds modulo 256; a carry means the true sum passed 255, which is stored instead.
void AddSat(std::uint8_t& pixel, std::uint8_t amount) {
  const auto sum = static_cast<std::uint8_t>(pixel + amount);
  pixel = sum < amount ? 0xFF : sum;
}

// Subtracts; a borrow means the true difference fell below 0, which is stored instead.
void SubSat(std::uint8_t& pixel, std::uint8_t amount) {
  pixel = pixel < amount ? 0 : static_cast<std::uint8_t>(pixel - amount);
}

// Element i, last to first, operates on the byte at offset + i + source[i] of the block.
template <typename ByteOperation>
void Scatter(RowTable rows, const std::uint16_t* source, std::int32_t offset, std::int32_t count,
             ByteOperation operate) {
  // Indexed from entry 0: offset alone need not name a byte of the block.
  std::uint8_t* const block = rows[0];
  for (std::int32_t i = count - 1; i >= 0; --i) operate(block[offset + i + source[i]]);
}

}  // namespace

std::int32_t GetPixel(RowTable rows, std::int32_t x, std::int32_t y) { return PixelAt(rows, x, y); }

std::int32_t GetPixel(const Layer& layer, std::int32_t x, std::int32_t y) {
  return clip::Inside(layer.Clip(), x, y) ? clip::PixelOf(layer, x, y) : -1;
}

void IncPixelSat(RowTable rows, std::int32_t x, std::int32_t y) { AddSat(PixelAt(rows, x, y), 1); }

void DecPixelSat(RowTable rows, std::int32_t x, std::int32_t y) { SubSat(PixelAt(rows, x, y), 1); }

void AddPixelSat(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t value) {
  AddSat(PixelAt(rows, x, y), LowByte(value));
}

void SubPixelSat(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t value) {
  SubSat(PixelAt(rows, x, y), LowByte(value));
}

void XorPixel(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t value) {
  PixelAt(rows, x, y) ^= LowByte(value);
}

void NegatePixel(RowTable rows, std::int32_t x, std::int32_t y) {
  std::uint8_t& pixel = PixelAt(rows, x, y);
  pixel = static_cast<std::uint8_t>(-pixel);
}

void MapPixel(RowTable rows, std::int32_t x, std::int32_t y, const std::uint8_t* table) {
  std::uint8_t& pixel = PixelAt(rows, x, y);
  pixel = table[pixel];
}

void HalvePixelFloor(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t floor) {
  std::uint8_t& pixel = PixelAt(rows, x, y);
  pixel = std::max(static_cast<std::uint8_t>(pixel / 2), LowByte(floor));
}

void DoublePixelCeil(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t ceiling) {
  std::uint8_t& pixel = PixelAt(rows, x, y);
  pixel = static_cast<std::uint8_t>(std::min(2 * pixel, static_cast<int>(LowByte(ceiling))));
}

void AddBlock2Sat(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t amount) {
  for (std::int32_t dy = 0; dy <= 1; ++dy)
    for (std::int32_t dx = 0; dx <= 1; ++dx) AddSat(PixelAt(rows, x + dx, y + dy), LowByte(amount));
}

void AddPlusSat(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t amount) {
  AddSat(PixelAt(rows, x, y), LowByte(amount));
  for (const Point& arm : PlusArms) AddSat(PixelAt(rows, x + arm.x, y + arm.y), LowByte(amount));
}

void AddGlow3(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t amount) {
  const std::int32_t centreX = x + 1;
  // Each step away from the centre, straight or round a corner, halves the amount.
  for (std::int32_t dy = -1; dy <= 1; ++dy)
    for (std::int32_t dx = -1; dx <= 1; ++dx)
      AddSat(PixelAt(rows, centreX + dx, y + dy), LowByte(amount) >> (std::abs(dx) + std::abs(dy)));
}

void DrawGlowPlus(RowTable rows, std::int32_t x, std::int32_t y, std::int32_t colour) {
  const std::int32_t centreX = x + 1;
  const auto armLevel = static_cast<std::uint8_t>(colour - GlowArmDrop);
  PixelAt(rows, centreX, y) = LowByte(colour);
  for (const Point& arm : PlusArms) {
    std::uint8_t& pixel = PixelAt(rows, centreX + arm.x, y + arm.y);
    pixel = std::max(pixel, armLevel);
  }
}

void AddVBar4Sat(RowTable rows, std::int32_t x, std::int32_t y1, std::int32_t y2, std::int32_t amount) {
  std::int32_t y = y2;
  std::int32_t count = y2 - y1 + 1;
  do {
    for (std::int32_t dx = 0; dx < 4; ++dx) AddSat(PixelAt(rows, x + dx, y), LowByte(amount));
    --y;
  } while (--count > 0);
}

void ScatterIncSat(RowTable rows, const std::uint16_t* source, std::int32_t offset, std::int32_t count) {
  Scatter(rows, source, offset, count, [](std::uint8_t& pixel) { AddSat(pixel, 1); });
}

void ScatterDecSat(RowTable rows, const std::uint16_t* source, std::int32_t offset, std::int32_t count) {
  Scatter(rows, source, offset, count, [](std::uint8_t& pixel) { SubSat(pixel, 1); });
}

void ScatterAddSat(RowTable rows, const std::uint16_t* source, std::int32_t offset, std::int32_t count,
                   std::int32_t amount) {
  Scatter(rows, source, offset, count, [a = LowByte(amount)](std::uint8_t& pixel) { AddSat(pixel, a); });
}

void ScatterSubSat(RowTable rows, const std::uint16_t* source, std::int32_t offset, std::int32_t count,
                   std::int32_t amount) {
  Scatter(rows, source, offset, count, [a = LowByte(amount)](std::uint8_t& pixel) { SubSat(pixel, a); });
}

}  // namespace skelvane
