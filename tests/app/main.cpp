// SPDX-License-Identifier: MIT
#include "program.h"
#include "qt_test_main.h"

// Runs the tests under TApplication, the type ProgramEntry casts qApp to.
int main(int argc, char** argv) { return RunTestsIn<TApplication>(argc, argv); }
