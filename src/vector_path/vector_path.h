// SPDX-License-Identifier: MIT
// The one place that picks the vector path, for the raster library and the
// picture conversion alike: each library links a copy (hidden, never exported)
// and takes its kernels from ChosenPath(). Not installed.
#pragma once

#include <string_view>

namespace skelvane::vector_path {

// From the fastest down; every processor can take Generic.
enum class Path { Avx512Vbmi, Avx2, Sse2, Generic };

// The processor features the paths need, as bits of a set.
using Features = unsigned;
inline constexpr Features Sse2 = 1, Avx2 = 2, Avx512Bw = 4, Avx512Vbmi = 8;

// The path's name in the reports: "avx512vbmi", "avx2", "sse2" or "generic".
const char* Name(Path path);

// The fastest path whose features are all among `offered`.
Path Fastest(Features offered);

// What a SKELVANE_DISABLE value turns off. Each name in its comma-separated
// list is a path's and turns off the processor feature of the same name, so
// that "avx512vbmi" leaves a processor with AVX-512BW but without VBMI.
struct Disabled {
  Features features = 0;
  std::string_view unknown;  // the first name that turns nothing off, if any
};
Disabled DisabledBy(std::string_view list);

// The path of this process: the processor's features less those that
// SKELVANE_DISABLE turns off, read once. A name that turns nothing off is
// reported on standard error and ignored.
Path ChosenPath();

}  // namespace skelvane::vector_path
