// SPDX-License-Identifier: MIT
#include <skelvane/raster.h>
#include <skelvane/version.h>
#include <skelvane/ximage3.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// The header's parts spell its string, and each library was built from the same version.
TEST(Version, HeaderAndBothLibrariesAgree) {
  const std::string parts = std::to_string(SKELVANE_VERSION_MAJOR) + "." + std::to_string(SKELVANE_VERSION_MINOR) +
                            "." + std::to_string(SKELVANE_VERSION_PATCH);
  EXPECT_EQ(parts, SKELVANE_VERSION_STRING);
  EXPECT_STREQ(skelvane::raster::Version(), SKELVANE_VERSION_STRING);
  EXPECT_STREQ(skelvane::ximage3::Version(), SKELVANE_VERSION_STRING);
}

}  // namespace
