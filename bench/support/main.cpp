// SPDX-License-Identifier: MIT
#include "comparisons.h"

// Benchmarks and comparisons register themselves during static initialisation, before this runs
// them.
int main(int argc, char** argv) { return skelvane_bench::RunBenchmarks(argc, argv); }
