// TXImage3: an image control holding a fixed number of layers. A layer is an
// 8-bit indexed bitmap, the logical palette its colours are made from, and its
// RowTable for the raster routines. The control shows its own picture; the
// owner draws layers into that picture (DrawBitmap) and the control draws nothing itself.
#pragma once

#include "indexed_bitmap.h"
#include "raster.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TXImage3 : public QWidget {
 public:
  static constexpr std::int32_t kDefaultLayerCount = 3;

  explicit TXImage3(QWidget* owner);
  TXImage3(QWidget* owner, std::int32_t layerCount);
  ~TXImage3() override;

  // Sizes a layer (width rounded up to a multiple of 8, height to a multiple
  // of 2) and builds its RowTable: entry 0 is the bottom row as displayed.
  void ResizeBmp(std::int32_t layer, std::int32_t width, std::int32_t height);

  RowTable Rows(std::int32_t layer) const { return RowTables[layer].data(); }

  // The picture the control shows; it takes the control's size when first used.
  QImage& Picture();

  const std::int32_t LayerCount;
  QString PaletteFileName;
  std::vector<std::unique_ptr<IndexedBitmap>> Bitmaps;
  std::vector<std::unique_ptr<LogicalPalette>> LogPalettes;
  std::vector<std::vector<std::uint8_t*>> RowTables;
  std::array<std::uint8_t, 1024> PaletteBuffer{};

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
};
