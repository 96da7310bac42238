// The main window of the radar display and the sweep's module state.
#pragma once

#include "raster.h"
#include "ximage3.h"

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

// Layers of xmg.
constexpr std::int32_t DisplayLayer = 0;
constexpr std::int32_t TerrainLayer = 1;
constexpr std::int32_t LegendLayer = 2;

class TForm1 : public QMainWindow {
 public:
  explicit TForm1(QWidget* parent = nullptr);

  TXImage3* xmg;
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
  void CreateControls(QWidget* client);
  void CreateMenu();
  void CenterOnScreen();
};
