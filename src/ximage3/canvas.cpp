// SPDX-License-Identifier: MIT
#include <skelvane/canvas.h>

#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace skelvane {

namespace {

// Qt's font weights share the 1..1000 scale of the description; 0 means any weight.
constexpr int LightestWeight = 1;
constexpr int HeaviestWeight = 1000;

// The magnitude of the height is taken as the pixel size; 0 keeps Qt's default size.
QFont QFontFrom(const FontDescription& font) {
  const auto nameEnd = std::find(font.FaceName.begin(), font.FaceName.end(), '\0');
  QFont qfont(QString::fromLatin1(font.FaceName.data(), nameEnd - font.FaceName.begin()));
  if (font.Height != 0) qfont.setPixelSize(std::abs(font.Height));
  qfont.setWeight(font.Weight == 0
                      ? QFont::Normal
                      : static_cast<QFont::Weight>(std::clamp(font.Weight, LightestWeight, HeaviestWeight)));
  qfont.setItalic(font.Italic != 0);
  qfont.setUnderline(font.Underline != 0);
  qfont.setStrikeOut(font.StrikeOut != 0);
  return qfont;
}

}  // namespace

Canvas::Canvas(QPaintDevice& device) : device_(device) { SetFont(DefaultCanvasFont); }

void Canvas::SetFont(const FontDescription& font) {
  font_ = font;
  qfont_ = QFontFrom(font);
}

void Canvas::TextOut(int x, int y, const QString& text) {
  QPainter painter(&device_);
  painter.setFont(qfont_);
  painter.setPen(Qt::black);
  painter.translate(x, y);
  // Qt turns clockwise with y downward; the escapement counts counter-clockwise.
  painter.rotate(-font_.Escapement / 10.0);
  painter.drawText(0, painter.fontMetrics().ascent(), text);
}

}  // namespace skelvane
