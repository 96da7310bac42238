// SPDX-License-Identifier: MIT
// Contract checks at a routine's entry, for debug builds; release builds
// (NDEBUG) compile them away. Not part of the installed interface.
#pragma once

#include <cassert>

#define RASTER_EXPECTS(condition) assert(condition)
