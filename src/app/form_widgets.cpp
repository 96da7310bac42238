// SPDX-License-Identifier: MIT
#include "form_widgets.h"

#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <algorithm>

namespace skelvane {

namespace {

constexpr int ClientWidth = 525;
constexpr int ClientHeight = 449;

// Qt takes the first family installed. Sizing in pixels, not points, keeps the text in step with
// the fixed pixel geometry whatever the screen's DPI.
QFont WindowFont() {
  QFont font;
  font.setFamilies({"MS Sans Serif", "DejaVu Sans"});
  font.setPixelSize(11);
  return font;
}

QFont LabelFont() {
  QFont font;
  font.setFamilies({"Math1", "DejaVu Sans"});
  font.setPixelSize(11);
  return font;
}

// Captions start in ascending order downwards; PlaceLegendLabels later moves them but keeps the
// sizes set here.
std::array<QLabel*, 7> CreateLabels(QWidget* client) {
  struct LabelPlace {
    const char* caption;
    int top, width;
  };
  static constexpr LabelPlace LabelPlaces[] = {{"0", 72, 6},     {"2000", 96, 24},   {"4000", 120, 24}, {"6000", 144, 24},
                                           {"8000", 168, 24}, {"10000", 192, 30}, {"12000", 216, 30}};
  std::array<QLabel*, 7> labels{};
  for (std::size_t i = 0; i < labels.size(); ++i) {
    QLabel* label = new QLabel(LabelPlaces[i].caption, client);
    // Must precede sizeHint(), which measures the caption in the label's current font.
    label->setFont(LabelFont());
    label->setForegroundRole(QPalette::WindowText);
    // The layout's widths suit the original face; never clip the caption in ours.
    label->setGeometry(488, LabelPlaces[i].top, std::max(LabelPlaces[i].width, label->sizeHint().width()), 12);
    labels[i] = label;
  }
  return labels;
}

}  // namespace

FormWidgets BuildFormWidgets(QMainWindow& window, QWidget* client, QWidget* display) {
  window.setWindowTitle("Skelvane");
  // CustomizeWindowHint drops the default decorations, so only those listed appear and there is no
  // maximize button.
  window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  window.setFont(WindowFont());

  client->setFixedSize(ClientWidth, ClientHeight);
  client->setAutoFillBackground(true);
  client->setBackgroundRole(QPalette::Button);
  window.setCentralWidget(client);
  // Ties the window to its size hint, so the user cannot resize it around the fixed client area.
  window.layout()->setSizeConstraint(QLayout::SetFixedSize);

  display->setGeometry(8, 8, 105, 105);
  // Its picture, always its size, covers it: a repaint of the display need not
  // paint the client area (and the legend) beneath it first.
  display->setAttribute(Qt::WA_OpaquePaintEvent);

  // Holds plain pointers: the widgets belong to their Qt parents and die with the window.
  FormWidgets widgets{};
  widgets.labels = CreateLabels(client);
  widgets.button = new QPushButton("&Start/Stop", client);
  widgets.button->setGeometry(176, 416, 75, 25);
  widgets.button->setFocus();

  widgets.file = window.menuBar()->addMenu("&File");
  widgets.exit = widgets.file->addAction("E&xit");
  return widgets;
}

void PlaceLegendLabels(const std::array<QLabel*, 7>& labels) {
  // Row r of the legend, drawn at y = 50 and 256 high, shows at 305 - r. For k = 1 the label's top
  // is 268 and its middle, 6 lower, is 274: row 31, the top of band 0.
  for (std::size_t k = 1; k <= labels.size(); ++k) labels[k - 1]->move(472, 300 - 32 * static_cast<int>(k));
}

}  // namespace skelvane
