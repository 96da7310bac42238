// SPDX-License-Identifier: MIT
#include "random_calls.h"

#include <cstdlib>
#include <iterator>
#include <sstream>

std::uint32_t BaseSeed() {
  const char* chosen = std::getenv("SKELVANE_DIFFERENTIAL_SEED");
  // Base 0 takes decimal, 0x hex or, after a leading 0, octal: "010" is seed 8. Text without a
  // number gives seed 0, not the fixed one.
  return chosen != nullptr ? static_cast<std::uint32_t>(std::strtoul(chosen, nullptr, 0)) : 20240611u;
}

// FNV-1a of the name.
std::uint32_t SeedFor(const char* name, std::uint32_t base) {
  std::uint32_t hash = 2166136261u;
  // The cast keeps a char above 0x7F from sign-extending into the upper 24 bits of the hash.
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
