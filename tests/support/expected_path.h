// SPDX-License-Identifier: MIT
// The vector path a dispatch must take in this run: the one a CI step names in
// an environment variable when it runs the tests on an emulated processor
// model, else the fastest that the processor running the tests offers once the
// features SKELVANE_DISABLE names are turned off. Worked out here from the
// processor, apart from the libraries' own choice, so that a dispatch asking
// for the wrong feature (AVX-512BW for the kernels that need VBMI) fails.
#pragma once

#include <cstdlib>
#include <string>
#include <string_view>

// Whether SKELVANE_DISABLE names `path` in its comma-separated list.
inline bool TurnedOff(std::string_view path) {
  const char* list = std::getenv("SKELVANE_DISABLE");
  std::string_view rest = list != nullptr ? list : "";
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    std::string_view name = rest.substr(0, comma);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    if (name == path) return true;
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
  }
  return false;
}

// The fastest path of the remaps and MapLayer here.
inline std::string DetectedPath() {
#if defined(__x86_64__)
  const bool vbmi = __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi");
  if (vbmi && !TurnedOff("avx512vbmi")) return "avx512vbmi";
  if (__builtin_cpu_supports("avx2") && !TurnedOff("avx2")) return "avx2";
  if (!TurnedOff("sse2")) return "sse2";
#endif
  return "generic";
}

inline std::string ExpectedPath(const char* variable, const std::string& detected) {
  const char* named = std::getenv(variable);
  return named != nullptr ? named : detected;
}
