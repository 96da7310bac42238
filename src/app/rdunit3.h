// SPDX-License-Identifier: MIT
// The main window of the radar display and the sweep's module state.
#pragma once

#include <skelvane/raster.h>
#include <skelvane/ximage3.h>

#include <QMainWindow>

#include <array>
#include <cstdint>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPainter;
class QPushButton;
class QTimer;

// The sweep's module state, set up by ResetSweep and shared by BuildMap and
// Timer1Timer for the whole run. Points are offsets from the display centre, y upward.
extern std::array<skelvane::Point, 250> SweepQuadrant;  // first quadrant of the sweep circle
extern std::int32_t QuadrantCount;            // points in SweepQuadrant
extern std::array<skelvane::Point, 2000> SweepPath;     // the closed sweep circle, SweepPathLength() + 1 points
extern std::int32_t SweepIndex;               // index in SweepPath of the point the line last aimed at
extern std::int32_t SweepBudget;              // step budget, -13..0 between ticks
extern std::int32_t SweepTicks;               // ticks handled so far, never reset

// Tabulates the sweep circle into SweepQuadrant and SweepPath and puts the
// line back at its start with no budget. SweepTicks goes on counting.
void ResetSweep();

// The points of the closed SweepPath before it repeats its first.
std::int32_t SweepPathLength();

// One tick of the sweep without showing it: counts the tick, fades the display
// every fourth tick, then turns the line by the tick's budget, copying the
// terrain under each new line into the display. Returns an area outside which
// the display did not change: the whole layer when it faded.
skelvane::LayerArea AdvanceSweep(skelvane::RowTable terrain, skelvane::RowTable display);

// The terrain's hills, in the order their terms are summed: centre, 1 / scale
// and weight of w * exp(-((x - cx)^2 + (y - cy)^2) / s^2).
struct Hill {
  double x, y, inverseScale, weight;
};
constexpr Hill Hills[] = {{330, 270, 1.0 / 80, 200}, {50, 200, 1.0 / 120, 91}, {130, 70, 1.0 / 80, 175},
                           {250, 220, 1.0 / 140, 71}, {170, 240, 1.0 / 40, 131}, {230, 155, 1.0 / 210, 23}};

// The terrain of six hills into all 400 x 400 pixels, in eight elevation bands.
void SynthesizeTerrain(skelvane::RowTable terrain);

// Range rings, axes, the ring of the sweep path and the tick marks on one
// 400 x 400 layer, in the order that decides which colour wins where they
// meet. Needs the SweepPath.
void DrawMapOverlays(skelvane::RowTable layer);

// The eight bands of the elevation scale into the 48 x 256 legend layer.
void DrawLegendBands(skelvane::RowTable legend);

// Layers of xmg.
constexpr std::int32_t DisplayLayer = 0;
constexpr std::int32_t TerrainLayer = 1;
constexpr std::int32_t LegendLayer = 2;

class TForm1 : public QMainWindow {
 public:
  explicit TForm1(QWidget* parent = nullptr);

  skelvane::TXImage3* xmg;
  QTimer* Timer1;
  QPushButton* Button2;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label6;
  QLabel* Label7;
  QMenuBar* MainMenu1;
  QMenu* File1;
  QAction* Exit1;

  void FormCreate();
  void FormPaint(QPainter& canvas);
  void Timer1Timer();
  void Button2Click();
  void File1Click();
  void Exit1Click();

  // Label1 .. Label7, "0" .. "12000".
  std::array<QLabel*, 7> Labels() const;

 private:
  void CenterOnScreen();
  void ShowDisplay(const skelvane::LayerArea& changed);
  void BuildMap();
  void DrawLegend(QPainter& canvas);

  QImage legendPicture_;
};
