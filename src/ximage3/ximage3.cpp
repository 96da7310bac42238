// SPDX-License-Identifier: MIT
#include "ximage3.h"

#include "canvas.h"
#include "draw_bitmap.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPaintEvent>
#include <QPainter>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace skelvane {

namespace {

// Room a layer's RowTable has before its first ResizeBmp; none of it is usable.
constexpr std::size_t PlaceholderRows = 8;

QString ExecOpenDialog(QFileDialog& dialog) {
  return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                  : QString();
}

// A descriptor for reading `name` without ever waiting, or -1. Only regular
// files and devices count: a FIFO or a socket is treated as unreadable. It stays
// non-blocking, so a terminal gives what it already holds and no more (nobody
// types at start-up), and it never becomes the program's controlling terminal.
int OpenPaletteFile(const QString& name) {
  const int fd = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  struct stat status {};
  if (fd >= 0 && ::fstat(fd, &status) == 0 &&
      (S_ISREG(status.st_mode) || S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)))
    return fd;
  if (fd >= 0) ::close(fd);
  return -1;
}

}  // namespace

void ReadPaletteFile(const QString& name, PaletteBytes& buffer) {
  const int fd = OpenPaletteFile(name);
  if (fd < 0) return;
  // Bytes go straight into the buffer, so a short file leaves the rest of it;
  // a read that would wait ends the data as the end of the file does.
  std::size_t filled = 0;
  ssize_t got = 0;
  while (filled < buffer.size() && (got = ::read(fd, buffer.data() + filled, buffer.size() - filled)) > 0)
    filled += static_cast<std::size_t>(got);
  ::close(fd);
}

TXImage3::TXImage3(QWidget* owner) : TXImage3(owner, DefaultLayerCount) {}

TXImage3::TXImage3(QWidget* owner, std::int32_t layerCount)
    : QWidget(owner),
      RunOpenDialog(ExecOpenDialog),
      LayerCount(layerCount), Bitmaps(layerCount), LogPalettes(layerCount), RowTables(layerCount) {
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

void TXImage3::ResizeBmp(std::int32_t layer, std::int32_t width, std::int32_t height) {
  IndexedBitmap& bitmap = *Bitmaps[layer];
  bitmap.SetWidth((width + 7) & ~7);
  bitmap.SetHeight((height + 1) & ~1);
  const std::int32_t rows = bitmap.Height();
  std::vector<std::uint8_t*>& table = RowTables[layer];
  table.assign(rows, nullptr);
  for (std::int32_t i = 0; i < rows; ++i) table[i] = bitmap.ScanLine(rows - 1 - i);
  ForgetShown(layer);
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

void TXImage3::AssignPalette(std::int32_t layer) {
  LogicalPalette& logical = *LogPalettes[layer];
  for (std::size_t j = 0; j < logical.Entries.size(); ++j)
    logical.Entries[j] = {PaletteBuffer[4 * j], PaletteBuffer[4 * j + 1], PaletteBuffer[4 * j + 2], 0};
  Bitmaps[layer]->AttachPalette(CreatePalette(logical));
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
  if (layer != shownLayer_) {
    shownLayer_ = layer;
    shownPixels_.clear();
  }
  FitPicture();
  // Layer row y is picture row height - 1 - y.
  const std::int32_t height = Bitmaps[layer]->Height();
  update(DrawShownLayer(QRect(QPoint(area.left, height - 1 - area.top), QPoint(area.right, height - 1 - area.bottom))));
}

// New colours or a new pixel store: the next showing converts the whole layer.
void TXImage3::ForgetShown(std::int32_t layer) {
  if (layer == shownLayer_) shownPixels_.clear();
}

// A picture of another size than the control's is replaced by one of its size,
// which shows nothing yet. Returns whether it was replaced.
bool TXImage3::FitPicture() {
  if (picture_.size() == size()) return false;
  picture_ = QImage(size(), QImage::Format_RGB32);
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
