#pragma once

#include "indexed_bitmap.h"

#include <QImage>

// Draws `bitmap` onto `canvas` (Format_RGB32) with its top-left corner at
// (x, y), each index shown in the colour of the bitmap's palette and the
// bottom row of the block at the bottom. Parts outside the canvas are clipped.
void DrawBitmap(QImage& canvas, int x, int y, const IndexedBitmap& bitmap);
