// SPDX-License-Identifier: MIT
#include "qt_test_main.h"

#include <QApplication>

// Passes the arguments to RunTestsIn for QApplication; its result is the exit status.
int main(int argc, char** argv) { return RunTestsIn<QApplication>(argc, argv); }
