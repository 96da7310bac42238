// SPDX-License-Identifier: MIT
#include <skelvane/version.h>
#include <skelvane/ximage3.h>

namespace skelvane::ximage3 {

// Compiled into the library: a program built against other headers still learns what it runs with.
const char* Version() { return SKELVANE_VERSION_STRING; }

}  // namespace skelvane::ximage3
