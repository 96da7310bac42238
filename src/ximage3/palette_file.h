// SPDX-License-Identifier: MIT
// Palette files without Qt: 1024 raw bytes, 256 entries of red, green, blue and
// one ignored byte. TXImage3 reads them through ReadPaletteFile, the Python
// module through these directly, so that both follow one reading rule. Not installed.
#pragma once

#include <array>
#include <cstdint>

namespace skelvane {

// ReadPaletteFile's rule on a file name in the system's encoding.
void ReadPaletteBytes(const char* name, std::array<std::uint8_t, 1024>& buffer);

// Writes the 1024 bytes to the file `name`, created or truncated. Returns 0, or
// the errno of the step that failed.
int WritePaletteBytes(const char* name, const std::array<std::uint8_t, 1024>& bytes);

}  // namespace skelvane
