// SPDX-License-Identifier: MIT
// The entry of benchmarks that need an application object: the window is built
// offscreen unless a platform is named.
#include "comparisons.h"

#include <QApplication>

#include <cstdlib>

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  return skelvane_bench::RunBenchmarks(argc, argv);
}
