// SPDX-License-Identifier: MIT
// TXImage3: an image control holding a fixed number of layers. A layer is an
// 8-bit indexed bitmap, the logical palette its colours are made from, and its
// RowTable for the raster routines. The owner draws into the layers; the
// control shows one of them in its picture (ShowLayer) and keeps that picture
// up to date with what the owner says changed.
#pragma once

#include "indexed_bitmap.h"
#include "raster.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QFileDialog;

#pragma GCC visibility push(default)  // the library's interface

namespace skelvane {

class Canvas;

// A rectangle of layer pixels, y upward as in the RowTable, both corners included.
struct LayerArea {
  std::int32_t left, bottom, right, top;
};

// A raw palette: 256 entries of red, green, blue and one ignored byte.
using PaletteBytes = std::array<std::uint8_t, 1024>;

// Reads the file `name` as raw bytes into buffer[0..1023], in order. A byte is
// stored only when one was read: a missing, unreadable or short file leaves the
// rest of the buffer as it was; bytes past 1024 are ignored. Nothing is reported.
void ReadPaletteFile(const QString& name, PaletteBytes& buffer);

class TXImage3 : public QWidget {
  Q_OBJECT
  // The name of the palette file, as Designer's property editor shows it.
  Q_PROPERTY(QString PaletteFileName MEMBER PaletteFileName)

 public:
  static constexpr std::int32_t DefaultLayerCount = 3;

  explicit TXImage3(QWidget* owner);
  TXImage3(QWidget* owner, std::int32_t layerCount);
  ~TXImage3() override;

  // Sizes a layer (width rounded up to a multiple of 8, height to a multiple
  // of 2) and builds its RowTable: entry 0 is the bottom row as displayed.
  void ResizeBmp(std::int32_t layer, std::int32_t width, std::int32_t height);

  RowTable Rows(std::int32_t layer) const { return RowTables[layer].data(); }

  // Lets the user pick a palette file and reads it into PaletteBuffer. The
  // chosen name is kept even when reading fails; cancelling changes nothing.
  // No layer changes until AssignPalette.
  void LoadPalette();

  // Gives a layer the 256 colours of PaletteBuffer through a new palette object.
  // Its pixels and its RowTable stay as they are.
  void AssignPalette(std::int32_t layer);

  // Shows `layer` with its bottom row at the bottom of the control, its
  // top-left pixel at the control's. Converts only the pixels inside `area`
  // that changed since the layer was last shown and repaints just those. The
  // first showing, one after another layer was shown, and the first after the
  // layer's AssignPalette or ResizeBmp or a resize of the control convert the
  // whole layer; the rest of the picture is white.
  void ShowLayer(std::int32_t layer, const LayerArea& area);

  // Turns the canvas's font to `angle` tenths of a degree counter-clockwise
  // (escapement and orientation) and lets it use outline fonts only; every other
  // field stays. Text drawn on the canvas afterwards runs at that angle.
  static void SetFontAngle(Canvas& canvas, std::int32_t angle);

  // Runs the configured palette dialog and returns the chosen file name, or an
  // empty string when the user cancels. Tests replace it to answer the dialog.
  std::function<QString(QFileDialog&)> RunOpenDialog;

  // The picture the control shows, as the last ShowLayer or paint left it.
  const QImage& Picture() const { return picture_; }

  const std::int32_t LayerCount;
  QString PaletteFileName;
  std::vector<std::unique_ptr<IndexedBitmap>> Bitmaps;
  std::vector<std::unique_ptr<LogicalPalette>> LogPalettes;
  std::vector<std::vector<std::uint8_t*>> RowTables;
  PaletteBytes PaletteBuffer{};

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void ForgetShown(std::int32_t layer);
  bool FitPicture();
  QRect DrawShownLayer(QRect area);

  QImage picture_;
  std::int32_t shownLayer_ = -1;           // the layer the picture shows, -1 for none
  std::vector<std::uint8_t> shownPixels_;  // its pixels as the picture shows them; empty: shows nothing yet
};

namespace ximage3 {
/// The version of the image library the program runs with, "major.minor.patch".
/// SKELVANE_VERSION_STRING (skelvane/version.h) is that of the headers it was built with.
const char* Version();
}  // namespace ximage3

}  // namespace skelvane

#pragma GCC visibility pop
