// SPDX-License-Identifier: MIT
// GoogleTest entry for tests that need an application object. Test discovery
// runs the binary without ctest's environment, so default to the offscreen
// platform here, before the application is created.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

template <class Application>
int RunTestsIn(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Application application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
