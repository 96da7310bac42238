// SPDX-License-Identifier: MIT
#include "program.h"

int main(int argc, char** argv) { return RunProgram(argc, argv); }
