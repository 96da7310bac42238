// SPDX-License-Identifier: MIT
#include <skelvane/ximage3.h>

#include <skelvane/canvas.h>
#include <skelvane/draw_bitmap.h>
#include "palette_file.h"
#include "prefault.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>

namespace skelvane {

namespace {

// Room a layer's RowTable has before its first ResizeBmp; none of it is usable.
constexpr std::size_t PlaceholderRows = 8;

// "TXImage3::ResizeBmp: width -8 is negative": the method, then the argument and what is wrong with it.
std::string ArgumentError(const char* method, const char* argument, std::int32_t value, const QString& problem) {
  return QStringLiteral("TXImage3::%1: %2 %3 %4").arg(method, argument).arg(value).arg(problem).toStdString();
}

void CheckLayer(const char* method, std::int32_t layer, std::int32_t layerCount) {
  if (layer < 0 || layer >= layerCount)
    throw std::out_of_range(
        ArgumentError(method, "layer", layer, QStringLiteral("is out of range for %1 layers").arg(layerCount)));
}

std::int32_t CheckedLayerCount(std::int32_t layerCount) {
  if (layerCount < 0) throw std::invalid_argument(ArgumentError("TXImage3", "layerCount", layerCount, "is negative"));
  return layerCount;
}

// A ResizeBmp size rounded up to a multiple of `multiple`, which must not carry it past the largest int32.
std::int32_t RoundedSize(const char* argument, std::int32_t size, std::int32_t multiple) {
  if (size < 0) throw std::invalid_argument(ArgumentError("ResizeBmp", argument, size, "is negative"));
  if (size > std::numeric_limits<std::int32_t>::max() - (multiple - 1))
    throw std::invalid_argument(ArgumentError("ResizeBmp", argument, size, "is too large to round up"));
  return (size + (multiple - 1)) / multiple * multiple;
}

// The picture rectangle of a layer area: layer row y is picture row height - 1 - y.
// Each coordinate is first held to at most one pixel outside the layer, which
// keeps what lies inside and lets no arithmetic overflow. An empty area is an
// empty rectangle: QRect would read an inverted one as the one between its corners.
QRect PictureArea(const LayerArea& area, const IndexedBitmap& layer) {
  if (area.left > area.right || area.bottom > area.top) return QRect();
  const auto column = [&layer](std::int32_t x) { return std::clamp(x, -1, layer.Width()); };
  const auto row = [&layer](std::int32_t y) { return layer.Height() - 1 - std::clamp(y, -1, layer.Height()); };
  return QRect(QPoint(column(area.left), row(area.top)), QPoint(column(area.right), row(area.bottom)));
}

// A picture whose rows start on cache lines where its width allows, so that a
// large change can be written to it past the caches, and whose pages are mapped
// at once. Failing that, or for an empty size, it is a picture of Qt's own.
QImage NewPicture(QSize size) {
  const qsizetype bytesPerLine = qsizetype{size.width()} * 4;
  const qsizetype bytes = (bytesPerLine * size.height() + 63) / 64 * 64;  // aligned_alloc takes whole alignments
  void* data = size.isEmpty() ? nullptr : std::aligned_alloc(64, static_cast<std::size_t>(bytes));
  if (!data) return QImage(size, QImage::Format_RGB32);
  PrefaultPages(data, static_cast<std::size_t>(bytes));
  return QImage(static_cast<uchar*>(data), size.width(), size.height(), bytesPerLine, QImage::Format_RGB32,
                [](void* block) { std::free(block); }, data);
}

QString ExecOpenDialog(QFileDialog& dialog) {
  return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                  : QString();
}

}  // namespace

void ReadPaletteFile(const QString& name, PaletteBytes& buffer) {
  ReadPaletteBytes(QFile::encodeName(name).constData(), buffer);
}

TXImage3::TXImage3(QWidget* owner) : TXImage3(owner, DefaultLayerCount) {}

TXImage3::TXImage3(QWidget* owner, std::int32_t layerCount)
    : QWidget(owner),
      RunOpenDialog(ExecOpenDialog),
      LayerCount(CheckedLayerCount(layerCount)), Bitmaps(layerCount), LogPalettes(layerCount), RowTables(layerCount),
      askedSizes_(layerCount, QSize(0, 0)) {
  for (std::int32_t i = 0; i < LayerCount; ++i) {
    Bitmaps[i] = std::make_unique<IndexedBitmap>();
    RowTables[i].assign(PlaceholderRows, nullptr);
    LogPalettes[i] = std::make_unique<LogicalPalette>();
    Bitmaps[i]->AttachPalette(CreatePalette(*LogPalettes[i]));
  }
}

// Layer by layer, each layer's bitmap, RowTable and logical palette together.
TXImage3::~TXImage3() {
  for (std::int32_t i = 0; i < LayerCount; ++i) {
    Bitmaps[i].reset();
    RowTables[i] = {};
    LogPalettes[i].reset();
  }
}

// Everything that can throw comes before the layer changes: room for the new
// table, then the new pixels. The room is not written until the pixels are had,
// so pixels too large for memory fail without gigabytes of table touched first.
void TXImage3::ResizeBmp(std::int32_t layer, std::int32_t width, std::int32_t height) {
  CheckLayer("ResizeBmp", layer, LayerCount);
  const std::int32_t stride = RoundedSize("width", width, 8);
  const std::int32_t rows = RoundedSize("height", height, 2);
  std::vector<std::uint8_t*> table;
  table.reserve(static_cast<std::size_t>(rows));
  IndexedBitmap& bitmap = *Bitmaps[layer];
  bitmap.SetSize(stride, rows);
  for (std::int32_t i = 0; i < rows; ++i) table.push_back(bitmap.ScanLine(rows - 1 - i));
  RowTables[layer] = std::move(table);
  askedSizes_[layer] = QSize(width, height);
  ForgetShown(layer);
}

RowTable TXImage3::Rows(std::int32_t layer) const {
  CheckLayer("Rows", layer, LayerCount);
  return RowTables[layer].data();
}

Layer TXImage3::View(std::int32_t layer) const {
  CheckLayer("View", layer, LayerCount);
  const QSize asked = askedSizes_[layer];
  return Layer(RowTables[layer].data(), asked.width(), asked.height(), Bitmaps[layer]->Width());
}

void TXImage3::LoadPalette() {
  QFileDialog dialog(this, "Open Palette File", QDir::currentPath());
  dialog.setOption(QFileDialog::DontUseNativeDialog);  // its filters ignore case, so *.pal lists GEO4.PAL too
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter("Palette files (*.pal)");
  dialog.selectFile(PaletteFileName.isEmpty() ? QStringLiteral("color1.pal") : PaletteFileName);
  const QString chosen = RunOpenDialog(dialog);
  if (chosen.isEmpty()) return;
  PaletteFileName = chosen;
  ReadPaletteFile(chosen, PaletteBuffer);
}

// The new palette object is made from a copy: if it cannot be had, the logical palette stays as it was.
void TXImage3::AssignPalette(std::int32_t layer) {
  CheckLayer("AssignPalette", layer, LayerCount);
  LogicalPalette logical = *LogPalettes[layer];
  for (std::size_t j = 0; j < logical.Entries.size(); ++j)
    logical.Entries[j] = {PaletteBuffer[4 * j], PaletteBuffer[4 * j + 1], PaletteBuffer[4 * j + 2], 0};
  Bitmaps[layer]->AttachPalette(CreatePalette(logical));
  *LogPalettes[layer] = logical;
  ForgetShown(layer);
}

void TXImage3::SetFontAngle(Canvas& canvas, std::int32_t angle) {
  FontDescription font = canvas.Font();
  font.Escapement = angle;
  font.Orientation = angle;
  font.OutPrecision = OutPrecisionTrueTypeOnly;
  canvas.SetFont(font);
}

void TXImage3::ShowLayer(std::int32_t layer, const LayerArea& area) {
  CheckLayer("ShowLayer", layer, LayerCount);
  if (layer != shownLayer_) {
    shownLayer_ = layer;
    shownPixels_.clear();
  }
  FitPicture();
  update(DrawShownLayer(PictureArea(area, *Bitmaps[layer])));
}

void TXImage3::InvalidateLayer(std::int32_t layer) {
  CheckLayer("InvalidateLayer", layer, LayerCount);
  ForgetShown(layer);
}

// New colours or a new pixel store: the next showing converts the whole layer.
void TXImage3::ForgetShown(std::int32_t layer) {
  if (layer == shownLayer_) shownPixels_.clear();
}

// A picture of another size than the control's is replaced by one of its size,
// which shows nothing yet. Returns whether it was replaced.
bool TXImage3::FitPicture() {
  if (picture_.size() == size()) return false;
  picture_ = NewPicture(size());
  shownPixels_.clear();
  return true;
}

// Brings the picture up to date with the shown layer within `area` (picture
// coordinates) and returns the rectangle to repaint. A picture that shows
// nothing yet is whitened and gets the whole layer.
QRect TXImage3::DrawShownLayer(QRect area) {
  const bool fresh = shownPixels_.empty();
  if (fresh) picture_.fill(Qt::white);
  QRect drawn;
  if (shownLayer_ >= 0) drawn = DrawBitmapChanges(picture_, *Bitmaps[shownLayer_], shownPixels_, area);
  return fresh ? picture_.rect() : drawn;
}

// Only the part to be repainted: ShowLayer updates just what it changed. A
// resize since the last showing is caught up with here.
void TXImage3::paintEvent(QPaintEvent* event) {
  if (FitPicture()) DrawShownLayer(picture_.rect());
  QPainter painter(this);
  const QRect part = event->rect();
  painter.drawImage(part.topLeft(), picture_, part);
}

}  // namespace skelvane
