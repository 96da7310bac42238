// SPDX-License-Identifier: MIT
// A first program with Skelvane. The form (layers.ui, made in Qt Designer)
// holds a TXImage3; we give its first layer a palette of our own, draw into it
// with the raster routines and show it.
//   layers            shows the window
//   layers --save F   saves the image control as it shows the layer to F, and exits
#include "ui_layers.h"

#include <skelvane/raster.h>
#include <skelvane/ximage3.h>

#include <QApplication>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

namespace sk = skelvane;

constexpr std::int32_t LayerIndex = 0;
constexpr std::int32_t Size = 400;
constexpr std::int32_t Centre = Size / 2;

// Our colour indices; 16 to 255 are a grey ramp for the gradient.
enum Colour : std::int32_t { Background, Border, Fill, Dash, Marker, RampStart = 16 };

void SetColour(sk::TXImage3& image, int index, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  image.PaletteBuffer[4 * index] = red;
  image.PaletteBuffer[4 * index + 1] = green;
  image.PaletteBuffer[4 * index + 2] = blue;
}

void MakePalette(sk::TXImage3& image) {
  SetColour(image, Background, 16, 24, 48);
  SetColour(image, Border, 255, 255, 255);
  SetColour(image, Fill, 0, 128, 128);
  SetColour(image, Dash, 255, 220, 0);
  SetColour(image, Marker, 230, 40, 40);
  for (int i = RampStart; i < 256; ++i) SetColour(image, i, i, i, i);
}

constexpr std::int32_t RingRadius = 150;

// A dashed ring about the centre, from the circle tables.
void DrawDashedRing(sk::RowTable rows) {
  std::array<sk::Point, sk::QuadrantPointCount(RingRadius)> quadrant;
  std::int32_t count = 0;
  sk::BuildCircleQuadrant(RingRadius, quadrant.data(), &count);
  std::vector<sk::Point> ring(4 * count - 3);
  sk::MirrorCircleQuadrant(quadrant.data(), ring.data(), count);
  std::vector<const sk::Point*> list;
  for (sk::Point& p : ring) {
    p = {Centre + p.x, Centre + p.y};  // the tables hold offsets from the centre
    list.push_back(&p);
  }
  std::uint16_t pattern = 0x0F0F, accumulator = 0;  // dashes of four, gaps of four
  sk::PlotPointListPattern(rows, list.data(), static_cast<std::int32_t>(list.size()), Dash, &pattern, &accumulator);
}

// y grows upward: row 0 is the bottom of the picture. What lies inside the
// layer goes through the RowTable, the fast path that leaves clipping to us.
void Draw(sk::RowTable rows) {
  sk::FillLayer(rows, Size, Size, Background);
  sk::FillDiscBordered(rows, Centre, Centre, 60, Border, Fill);
  DrawDashedRing(rows);
  sk::DrawRing7(rows, 60, 340, Marker);
  sk::DrawPlus(rows, 100, 340, Marker);
  sk::DrawBlock4(rows, 140, 338, Marker);
  sk::DrawGradientHLine(rows, 40, 40, 360, RampStart, 255);
}

// Shapes over the layer's edges go through the clipped view: any coordinates
// are safe, and it draws the part on the layer, pixel for pixel as the shape.
void DrawAcrossTheEdges(const sk::Layer& layer) {
  sk::FillDiscBordered(layer, Size, 0, 70, Border, Fill);  // a quarter in the bottom-right corner
  sk::DrawLine(layer, -100, 250, 500, 390, Dash);          // a beam from beyond one side to beyond the other
  sk::DrawRing9(layer, 2, 200, Marker);                    // half a marker on the left edge
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  Ui::LayersForm form;
  form.setupUi(&window);

  sk::TXImage3& image = *form.xmg;
  MakePalette(image);
  image.AssignPalette(LayerIndex);
  image.ResizeBmp(LayerIndex, Size, Size);  // all pixels 0 and a new RowTable: draw after it
  Draw(image.Rows(LayerIndex));
  DrawAcrossTheEdges(image.View(LayerIndex));
  image.ShowLayer(LayerIndex, {0, 0, Size - 1, Size - 1});

  window.show();
  if (argc == 3 && std::strcmp(argv[1], "--save") == 0) return image.grab().save(argv[2]) ? 0 : 1;
  return application.exec();
}
