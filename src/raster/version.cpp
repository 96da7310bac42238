// SPDX-License-Identifier: MIT
#include <skelvane/raster.h>
#include <skelvane/version.h>

namespace skelvane::raster {

// Compiled into the library: a program built against other headers still learns what it runs with.
const char* Version() { return SKELVANE_VERSION_STRING; }

}  // namespace skelvane::raster
