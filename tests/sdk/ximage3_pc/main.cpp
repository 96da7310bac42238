// SPDX-License-Identifier: MIT
// A TXImage3 program built through skelvane-ximage3.pc alone: shows a filled
// layer offscreen and exits 0 when the picture has the layer's colour.
#include <skelvane/raster.h>
#include <skelvane/ximage3.h>

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  skelvane::TXImage3 image(nullptr);
  image.resize(16, 16);
  image.PaletteBuffer[4 * 7 + 1] = 200;  // index 7: green 200
  image.AssignPalette(0);
  image.ResizeBmp(0, 16, 16);
  skelvane::FillLayer(image.Rows(0), 16, 16, 7);
  image.ShowLayer(0, {0, 0, 15, 15});
  const bool right = image.Picture().pixel(3, 3) == 0xFF00C800u;
  std::puts(right ? "ximage3_pc: the layer is shown" : "ximage3_pc: wrong picture");
  return right ? 0 : 1;
}
