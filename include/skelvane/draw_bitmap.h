// SPDX-License-Identifier: MIT
/// @file
/// Turning an IndexedBitmap into picture pixels: what TXImage3 shows its layers
/// with, open to programs that make pictures of their own.
#pragma once

#include <skelvane/indexed_bitmap.h>

#include <QImage>
#include <QRect>

#include <cstdint>
#include <vector>

#pragma GCC visibility push(default)  // the library's interface

namespace skelvane {

/// Draws `bitmap` onto `canvas` with its top-left corner at (x, y), each index
/// shown in the colour of the bitmap's palette and the bottom row of the block
/// at the bottom. Any position is safe: parts outside the canvas are clipped.
///
/// The canvas is Format_RGB32, Format_ARGB32 or Format_ARGB32_Premultiplied:
/// formats of 32-bit 0xAARRGGBB pixels, in which the palette's opaque colours
/// are the same words. Any other format throws std::invalid_argument, naming
/// the function and the format, before a byte is written. A null canvas has no
/// pixels: nothing is drawn.
void DrawBitmap(QImage& canvas, int x, int y, const IndexedBitmap& bitmap);

/// Brings a canvas that shows `bitmap` at (0, 0) up to date within `area`
/// (canvas coordinates; an empty one, an inverted one included, holds no
/// pixel). It converts only the pixels of `area` in runs (8 or 64 from the
/// start of a row, by what the processor offers, cut to `area`) whose indices
/// differ from `shown`: the bitmap's block as the canvas last showed it, which
/// the call keeps up to date. An empty `shown` (or one of another size) stands
/// for a canvas that shows nothing yet: the whole bitmap is drawn.
/// Clear `shown` whenever the canvas or the bitmap's palette changes otherwise.
/// A change of megabytes to a canvas whose rows start on 64-byte lines is
/// written past the caches, as TXImage3's picture is.
/// The canvas takes the formats DrawBitmap takes; any other throws
/// std::invalid_argument as there, with `shown` left as it was.
/// Returns the bounding rectangle of the pixels drawn, empty when nothing changed.
QRect DrawBitmapChanges(QImage& canvas, const IndexedBitmap& bitmap, std::vector<std::uint8_t>& shown, QRect area);

/// How DrawBitmapChanges converts on this processor: "avx512vbmi" (runs of 64
/// by byte permutes) where the remaps take that path too (see RemapPath(), which
/// also tells how SKELVANE_DISABLE turns paths off), else "generic" (runs of 8,
/// pixel by pixel). For tests and reports.
const char* DrawBitmapChangesPath();

}  // namespace skelvane

#pragma GCC visibility pop
