#include "draw_bitmap.h"

#include <algorithm>

void DrawBitmap(QImage& canvas, int x, int y, const IndexedBitmap& bitmap) {
  const int width = bitmap.Width();
  const int height = bitmap.Height();
  const int left = std::max(0, -x);
  const int right = std::min(width, canvas.width() - x);
  const int top = std::max(0, -y);
  const int bottom = std::min(height, canvas.height() - y);
  const auto& colors = bitmap.Palette().Colors;
  for (int row = top; row < bottom; ++row) {
    // Display row `row` (from the top) is block row height - 1 - row.
    const std::uint8_t* source = bitmap.Pixels() + static_cast<std::size_t>(height - 1 - row) * width;
    auto* target = reinterpret_cast<QRgb*>(canvas.scanLine(y + row)) + x;
    for (int column = left; column < right; ++column) target[column] = colors[source[column]];
  }
}
