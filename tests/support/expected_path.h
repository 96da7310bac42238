// SPDX-License-Identifier: MIT
// The code path a dispatch must take in this run: the one a CI step names in an
// environment variable when it runs the tests on an emulated processor model,
// else the one the processor running the tests reports.
#pragma once

#include <cstdlib>
#include <string>

inline std::string ExpectedPath(const char* variable, const char* detected) {
  const char* named = std::getenv(variable);
  return named != nullptr ? named : detected;
}
