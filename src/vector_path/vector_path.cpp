// SPDX-License-Identifier: MIT
#include "vector_path.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace skelvane::vector_path {

namespace {

struct PathNeeds {
  Path path;
  const char* name;
  Features needs;  // what its kernels' target attributes ask of the processor
};

// From the fastest down; the first whose features the processor offers wins.
constexpr std::array<PathNeeds, 4> Paths{{
    {Path::Avx512Vbmi, "avx512vbmi", Avx512Bw | Avx512Vbmi},
    {Path::Avx2, "avx2", Avx2},
    {Path::Sse2, "sse2", Sse2},
    {Path::Generic, "generic", 0},
}};
static_assert(Paths[0].path == Path::Avx512Vbmi && Paths[1].path == Path::Avx2 && Paths[2].path == Path::Sse2 &&
              Paths[3].path == Path::Generic);  // Name() indexes by the path

// The feature each name of SKELVANE_DISABLE turns off: the one its path is named after.
struct NamedFeature {
  std::string_view name;
  Features feature;
};
constexpr std::array<NamedFeature, 3> Switches{{{"avx512vbmi", Avx512Vbmi}, {"avx2", Avx2}, {"sse2", Sse2}}};

Features ProcessorFeatures() {
#if defined(__x86_64__)
  Features offered = Sse2;  // every x86-64 processor has it
  if (__builtin_cpu_supports("avx2")) offered |= Avx2;
  if (__builtin_cpu_supports("avx512bw")) offered |= Avx512Bw;
  if (__builtin_cpu_supports("avx512vbmi")) offered |= Avx512Vbmi;
  return offered;
#else
  return 0;
#endif
}

std::string_view Trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The feature `name` turns off, or none.
Features FeatureNamed(std::string_view name) {
  for (const NamedFeature& entry : Switches)
    if (entry.name == name) return entry.feature;
  return 0;
}

Path Choose() {
  const char* list = std::getenv("SKELVANE_DISABLE");
  const Disabled disabled = DisabledBy(list != nullptr ? list : "");
  if (!disabled.unknown.empty())
    std::fprintf(stderr, "skelvane: SKELVANE_DISABLE=%s: \"%.*s\" turns no path off (avx512vbmi, avx2 and sse2 do)\n",
                 list, static_cast<int>(disabled.unknown.size()), disabled.unknown.data());
  return Fastest(ProcessorFeatures() & ~disabled.features);
}

}  // namespace

const char* Name(Path path) { return Paths[static_cast<std::size_t>(path)].name; }

Path Fastest(Features offered) {
  for (const PathNeeds& entry : Paths)
    if ((entry.needs & offered) == entry.needs) return entry.path;
  return Path::Generic;
}

Disabled DisabledBy(std::string_view list) {
  Disabled disabled;
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    const std::string_view name = Trimmed(list.substr(0, comma));
    list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    if (name.empty()) continue;
    const Features feature = FeatureNamed(name);
    disabled.features |= feature;
    if (feature == 0 && disabled.unknown.empty()) disabled.unknown = name;
  }
  return disabled;
}

Path ChosenPath() {
  static const Path chosen = Choose();
  return chosen;
}

}  // namespace skelvane::vector_path
