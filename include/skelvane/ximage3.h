// SPDX-License-Identifier: MIT
/// @file
/// TXImage3, the layered image control, and the palette file it reads.
#pragma once

#include <skelvane/indexed_bitmap.h>
#include <skelvane/raster.h>

#include <QImage>
#include <QRect>
#include <QSize>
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

/// A raw palette: 256 entries of red, green, blue and one ignored byte.
using PaletteBytes = std::array<std::uint8_t, 1024>;

/// Reads the file `name` as raw bytes into buffer[0..1023], in order, and never
/// waits: a FIFO, a socket or a folder counts as unreadable, and a device (a
/// terminal, say) gives only the bytes it holds at that moment; the file never
/// becomes the program's controlling terminal. A byte is stored only when one
/// was read: a missing, unreadable or short file leaves the rest of the buffer
/// as it was; bytes past 1024 are ignored. Nothing is reported.
void ReadPaletteFile(const QString& name, PaletteBytes& buffer);

/// An image control holding a fixed number of layers. A layer is an
/// 8-bit indexed bitmap, the logical palette its colours are made from, and its
/// RowTable for the raster routines. The owner draws into the layers; the
/// control shows one of them in its picture (ShowLayer) and keeps that picture
/// up to date with what the owner says changed.
///
/// A widget, it lives on the GUI thread, and its methods are called there. The
/// raster routines may draw into its layers on other threads, each on its own
/// layer, but not into a layer the GUI thread is showing or resizing meanwhile.
///
/// Its methods check their arguments: a layer outside 0 to LayerCount - 1 throws
/// std::out_of_range, a negative or unroundable size or a negative layer count
/// std::invalid_argument, each naming the method and the argument in what().
/// Nothing changes when one is thrown.
///
/// The public members are the layers' state, there to be read. The picture
/// notices only what the methods change: see each member for what changing it
/// directly takes.
class TXImage3 : public QWidget {
  Q_OBJECT
  /// The palette file LoadPalette's dialog preselects (color1.pal when empty),
  /// and after a choice the file chosen. That is all it does: setting it, in
  /// code or in Designer's property editor, reads no file and changes no colour.
  Q_PROPERTY(QString PaletteFileName MEMBER PaletteFileName)

 public:
  /// The number of layers the one-argument constructor makes, as Designer's forms get.
  static constexpr std::int32_t DefaultLayerCount = 3;

  /// A control of DefaultLayerCount layers, parented to (and so owned by) `owner` unless it is null.
  explicit TXImage3(QWidget* owner);
  /// A control of `layerCount` layers, none of them sized yet: each is 0 x 0 with
  /// a black palette and a RowTable of null entries. A negative count throws
  /// std::invalid_argument.
  TXImage3(QWidget* owner, std::int32_t layerCount);
  /// Frees the layers one by one, each bitmap with its RowTable and logical palette.
  ~TXImage3() override;

  /// Sizes a layer to `width` x `height` pixels and builds its RowTable: entry 0
  /// is the bottom row as displayed. All its pixels become 0; its colours stay.
  /// A RowTable kept from before dangles.
  ///
  /// The bitmap is rounded up: its width to a multiple of 8, which is the stride
  /// (the distance of the rows in bytes), and its height to a multiple of 2;
  /// Bitmaps[layer]->Width() and Height() are the rounded sizes. View gives the
  /// size asked for here with the stride. The pixels that rounding adds stay 0
  /// unless drawn through Rows, and ShowLayer shows them with the rest: a row
  /// added to an odd height is the picture's top row. The routines that count
  /// bytes from entry 0 (FillLayer, ClearLayer, FadeLayer32, FadeLayer64,
  /// SubtractLayerSat given a width and a height) treat width * height bytes,
  /// not rows: give them the stride and the rounded height to cover whole rows,
  /// or use their whole-layer forms on View.
  ///
  /// Throws std::out_of_range for a layer outside 0 to LayerCount - 1, and
  /// std::invalid_argument for a negative width or height, a width over
  /// 2147483640 or a height over 2147483646 (they would round up past the
  /// largest std::int32_t). Memory that cannot be had throws std::bad_alloc; the
  /// layer stays as it was.
  void ResizeBmp(std::int32_t layer, std::int32_t width, std::int32_t height);

  /// The layer's RowTable, for the raster routines: an entry for each row of
  /// the bitmap (the height rounded up), each the stride after the one before.
  /// Before the layer's first ResizeBmp it holds null entries: there is nothing
  /// to draw into yet. A layer of height 0 has an empty table, which no routine
  /// may be given. Each ResizeBmp of the layer replaces the table and the
  /// pixels: a RowTable kept from before dangles. Throws std::out_of_range for a
  /// layer outside 0 to LayerCount - 1.
  RowTable Rows(std::int32_t layer) const;

  /// The layer for the clipped routines: its rows, the width and height its
  /// last ResizeBmp was asked for, the stride (that width rounded up to a
  /// multiple of 8) and a clip rectangle of all the pixels asked for; empty
  /// before the first ResizeBmp. So the whole-layer forms, such as
  /// FillLayer(View(layer), colour), change exactly those pixels. A Layer made
  /// from Rows by hand needs the stride as well, as Layer(Rows(layer), width,
  /// height, Bitmaps[layer]->Width()): without it the rows are taken to be the
  /// width apart, and it draws skewed. It dangles after the next ResizeBmp, as
  /// Rows does. Throws std::out_of_range for a layer outside 0 to LayerCount - 1.
  Layer View(std::int32_t layer) const;

  /// Lets the user pick a palette file and reads it into PaletteBuffer. The
  /// chosen name is kept even when reading fails; cancelling changes nothing.
  /// No layer changes until AssignPalette.
  void LoadPalette();

  /// Gives a layer the 256 colours of PaletteBuffer through a new palette object.
  /// Its pixels and its RowTable stay as they are. The picture keeps the old
  /// colours until the next ShowLayer of the layer, which converts all of it.
  /// Throws std::out_of_range for a layer outside 0 to LayerCount - 1; memory
  /// that cannot be had throws std::bad_alloc and leaves the logical palette
  /// and the palette object as they were.
  void AssignPalette(std::int32_t layer);

  /// Shows `layer` hanging from the control's top-left corner: the layer's top
  /// row (y = height - 1) is the control's top row, its left column the
  /// control's left column. Parts beyond the control's right or bottom edge
  /// are not shown. Converts only the pixels inside `area` that changed since
  /// the layer was last shown and repaints just those; parts of `area` outside
  /// the layer are ignored, and an empty area (left > right or bottom > top)
  /// holds no pixel. The first showing, one after another layer was
  /// shown, and the first after the layer's AssignPalette, ResizeBmp or
  /// InvalidateLayer or a resize of the control convert the whole layer; the
  /// rest of the picture is white. Until a layer is shown again the picture
  /// keeps its old pixels and colours. Throws std::out_of_range for a layer
  /// outside 0 to LayerCount - 1.
  void ShowLayer(std::int32_t layer, const LayerArea& area);

  /// Makes the next ShowLayer of `layer` convert and repaint the whole layer,
  /// whatever area it is given, without touching its pixels or colours: for
  /// changes the control cannot see, such as a palette object attached to
  /// Bitmaps[layer] directly. Throws std::out_of_range for a layer outside 0
  /// to LayerCount - 1.
  void InvalidateLayer(std::int32_t layer);

  /// Turns the canvas's font to `angle` tenths of a degree counter-clockwise
  /// (escapement and orientation) and lets it use outline fonts only; every other
  /// field stays. Text drawn on the canvas afterwards runs at that angle.
  static void SetFontAngle(Canvas& canvas, std::int32_t angle);

  /// The seam through which LoadPalette runs its dialog: given the configured
  /// dialog, it returns the chosen file name, or an empty string when the user
  /// cancels. It runs the dialog modally unless replaced; tests replace it to
  /// answer the dialog.
  std::function<QString(QFileDialog&)> RunOpenDialog;

  /// The picture the control shows, as the last ShowLayer or paint left it.
  const QImage& Picture() const { return picture_; }

  /// The number of layers, fixed when the control is made.
  const std::int32_t LayerCount;

  /// The value of the property PaletteFileName: only LoadPalette's dialog reads it.
  QString PaletteFileName;

  /// Each layer's bitmap, LayerCount of them: read them freely (DrawBitmap,
  /// Width, Palette). The picture does not notice a palette object attached
  /// here directly: call InvalidateLayer after it. Size a layer only with
  /// ResizeBmp: SetWidth and SetHeight leave its RowTable dangling. The
  /// entries must neither be replaced nor removed.
  std::vector<std::unique_ptr<IndexedBitmap>> Bitmaps;

  /// Each layer's logical palette, as its AssignPalette last filled it. Editing
  /// one changes no colour until a palette object made from it (CreatePalette)
  /// is attached to the layer's bitmap, and the picture shows it after
  /// InvalidateLayer and ShowLayer. The entries must neither be replaced nor removed.
  std::vector<std::unique_ptr<LogicalPalette>> LogPalettes;

  /// Each layer's RowTable as ResizeBmp built it, which Rows gives. Not to be
  /// written: a changed entry misleads the routines, never the bitmap.
  std::vector<std::vector<std::uint8_t*>> RowTables;

  /// The colours AssignPalette gives a layer next. LoadPalette reads a file
  /// into it; a program may fill it itself. No layer changes until AssignPalette.
  PaletteBytes PaletteBuffer{};

 protected:
  /// Paints the part the event asks for from the picture; a resize of the
  /// control since the last showing is caught up with here.
  void paintEvent(QPaintEvent* event) override;

 private:
  void ForgetShown(std::int32_t layer);
  bool FitPicture();
  QRect DrawShownLayer(QRect area);

  std::vector<QSize> askedSizes_;          // each layer's size as its last ResizeBmp was asked for it
  QImage picture_;
  std::int32_t shownLayer_ = -1;           // the layer the picture shows, -1 for none
  std::vector<std::uint8_t> shownPixels_;  // its pixels as the picture shows them; empty: shows nothing yet
};

/// The image library's own version.
namespace ximage3 {
/// The version of the image library the program runs with, "major.minor.patch".
/// SKELVANE_VERSION_STRING (skelvane/version.h) is that of the headers it was built with.
const char* Version();
}  // namespace ximage3

}  // namespace skelvane

#pragma GCC visibility pop
