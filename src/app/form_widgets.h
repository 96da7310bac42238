// SPDX-License-Identifier: MIT
// The main window's widgets as the user sees them before anything is drawn:
// client area, display place, legend labels, button and menu, with their
// places, captions and fonts. The program's form builds them here, and so does
// the benchmark window that measures what Qt alone costs for the same window.
#pragma once

#include <QMainWindow>

#include <array>

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace skelvane {

// The display's side once the form is prepared.
constexpr int FormDisplaySide = 400;

struct FormWidgets {
  std::array<QLabel*, 7> labels;  // "0" .. "12000"
  QPushButton* button;
  QMenu* file;
  QAction* exit;
};

// Captions, fonts and flags of `window`, with `client` as its fixed-size client
// area and `display`, a child of `client`, placed in it at its design-time size.
FormWidgets BuildFormWidgets(QMainWindow& window, QWidget* client, QWidget* display);

// Beside the legend: label k is level with the top row of band k - 1.
void PlaceLegendLabels(const std::array<QLabel*, 7>& labels);

}  // namespace skelvane
