// SPDX-License-Identifier: MIT
#include "numbers.h"

#include <algorithm>
#include <iterator>

namespace {

// Values at the edges of the rules: saturation, the fixed colours, band bases and their neighbours.
constexpr std::uint8_t TellingBytes[] = {0,  1,  2,  3,  15, 16,  17,  18,  31,  32,  33,
                                          47, 48, 63, 64, 65, 127, 128, 129, 224, 254, 255};

}  // namespace

// One draw serves both choices: bits 8 and 9 pick the table one time in four, and the bits from 10
// up pick its entry, so the index does not depend on the bits that chose the table.
std::uint8_t Numbers::Byte() {
  const std::uint32_t bits = Bits();
  if ((bits >> 8) % 4 != 0) return static_cast<std::uint8_t>(bits);
  return TellingBytes[(bits >> 10) % std::size(TellingBytes)];
}

// Half the values are a bare byte from 0 to 255.
std::int32_t Numbers::Value() {
  const std::uint32_t upper = OneIn(2) ? 0 : Bits() & ~0xFFu;
  return static_cast<std::int32_t>(upper | Byte());
}

std::int32_t Numbers::Pattern() {
  if (OneIn(8)) return OneIn(2) ? 0 : 0xFFFF;
  return static_cast<std::int32_t>(Bits() & 0xFFFF);
}

// Returns 2 * count numbers. Width and height must be at least 1 even for a count of 0, since the
// starting point is drawn first.
std::vector<std::int32_t> RandomPath(Numbers& random, int width, int height, int count) {
  std::vector<std::int32_t> table;
  int x = random.Below(width), y = random.Below(height);
  for (int i = 0; i < count; ++i) {
    if (random.OneIn(10)) {
      x = random.Below(width), y = random.Below(height);
    } else {
      // The clamp keeps a step at the border inside: at x = 0 a step of -1 stays at 0.
      x = std::clamp(x + random.Between(-1, 1), 0, width - 1);
      y = std::clamp(y + random.Between(-1, 1), 0, height - 1);
    }
    table.insert(table.end(), {x, y});
  }
  return table;
}
