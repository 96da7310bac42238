// SPDX-License-Identifier: MIT
#include "random_calls.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <sstream>

namespace {

// Values at the edges of the rules: saturation, the fixed colours, band bases and their neighbours.
constexpr std::uint8_t TellingBytes[] = {0,  1,  2,  3,  15, 16,  17,  18,  31,  32,  33,
                                          47, 48, 63, 64, 65, 127, 128, 129, 224, 254, 255};

}  // namespace

std::uint8_t Random::Byte() {
  const std::uint32_t bits = Bits();
  if ((bits >> 8) % 4 != 0) return static_cast<std::uint8_t>(bits);
  return TellingBytes[(bits >> 10) % std::size(TellingBytes)];
}

std::int32_t Random::Value() {
  const std::uint32_t upper = OneIn(2) ? 0 : Bits() & ~0xFFu;
  return static_cast<std::int32_t>(upper | Byte());
}

std::int32_t Random::Pattern() {
  if (OneIn(8)) return OneIn(2) ? 0 : 0xFFFF;
  return static_cast<std::int32_t>(Bits() & 0xFFFF);
}

std::vector<std::int32_t> RandomPath(Random& random, int width, int height, int count) {
  std::vector<std::int32_t> table;
  int x = random.Below(width), y = random.Below(height);
  for (int i = 0; i < count; ++i) {
    if (random.OneIn(10)) {
      x = random.Below(width), y = random.Below(height);
    } else {
      x = std::clamp(x + random.Between(-1, 1), 0, width - 1);
      y = std::clamp(y + random.Between(-1, 1), 0, height - 1);
    }
    table.insert(table.end(), {x, y});
  }
  return table;
}

std::uint32_t BaseSeed() {
  const char* chosen = std::getenv("SKELVANE_DIFFERENTIAL_SEED");
  return chosen != nullptr ? static_cast<std::uint32_t>(std::strtoul(chosen, nullptr, 0)) : 20240611u;
}

// FNV-1a of the name.
std::uint32_t SeedFor(const char* name, std::uint32_t base) {
  std::uint32_t hash = 2166136261u;
  for (const char* c = name; *c != '\0'; ++c) hash = (hash ^ static_cast<std::uint8_t>(*c)) * 16777619u;
  return hash ^ base;
}

std::string Describe(const char* name, const Call& call) {
  std::ostringstream text;
  text << name << "(rows";
  for (std::int32_t a : call.args) text << ", " << a;
  text << ")";
  if (!call.table.empty()) {
    text << " with table {";
    for (std::size_t i = 0; i < call.table.size(); ++i) text << (i == 0 ? "" : ", ") << call.table[i];
    text << "}";
  }
  return text.str();
}
