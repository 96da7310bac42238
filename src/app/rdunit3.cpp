// SPDX-License-Identifier: MIT
#include "rdunit3.h"

#include <skelvane/draw_bitmap.h>
#include "form_widgets.h"
#include "program.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

using namespace skelvane;

std::array<Point, 250> SweepQuadrant{};
std::int32_t QuadrantCount = 0;
std::array<Point, 2000> SweepPath{};
std::int32_t SweepIndex = 0;
std::int32_t SweepBudget = 0;
std::int32_t SweepTicks = 0;

namespace {

constexpr int TickMilliseconds = 20;

constexpr std::int32_t SweepRadius = 150;
constexpr std::int32_t Centre = 200;
constexpr std::int32_t LayerSize = 400;
constexpr LayerArea WholeLayer{0, 0, LayerSize - 1, LayerSize - 1};

// The fixed tables must hold the sweep circle: radius 177 would need 251 quadrant points.
static_assert(QuadrantPointCount(SweepRadius) <= std::tuple_size_v<decltype(SweepQuadrant)>);
static_assert(4 * QuadrantPointCount(SweepRadius) - 3 <= std::tuple_size_v<decltype(SweepPath)>);

// Where the overlays lie, in pixels from the centre: range rings every
// RingSpacing out to OutermostRing, axes from the innermost ring to the sweep
// circle, and tick marks across the axes every TickSpacing between the rings.
constexpr std::int32_t RingSpacing = 30;
constexpr std::int32_t OutermostRing = 120;
constexpr std::int32_t TickSpacing = 10;
constexpr std::int32_t TickHalfLength = 4;

// All the sweep can light: its lines' blocks reach from the centre to the
// ring, and one pixel beyond it on the right and above.
constexpr LayerArea SweepDisc{Centre - SweepRadius, Centre - SweepRadius, Centre + SweepRadius + 1,
                              Centre + SweepRadius + 1};

// The sweep's pace: a straight step costs 10 and a diagonal one 14, about ten
// times their lengths, so the tip moves at one speed in every direction.
constexpr std::int32_t BudgetPerTick = 42;
constexpr std::int32_t StraightStepCost = 10;
constexpr std::int32_t DiagonalStepCost = 14;
constexpr std::int32_t TicksPerFade = 4;

constexpr std::int32_t OverlayColour = 2;     // rings, axes, ticks
constexpr std::int32_t SweepRingColour = 3;

// The brightest colour of the elevation band that n (0..255) lies in.
constexpr std::int32_t BandColour(std::int32_t n) { return (n & 0xE0) | 0x1F; }

// A hill's term along one axis: exp(-d^2), d the scaled distance of each
// coordinate from the hill's centre on that axis.
using HillProfile = std::array<double, LayerSize>;
HillProfile Profile(double centre, double inverseScale) {
  HillProfile profile{};
  for (std::int32_t i = 0; i < LayerSize; ++i) {
    const double d = (i - centre) * inverseScale;
    profile[i] = std::exp(-(d * d));
  }
  return profile;
}

// Code that ran before (parts of Qt) may leave the upper halves of the vector
// registers in use; then every call from our SSE code into the C library's
// AVX-coded exp pays a state transition, some thirty times the exponential
// itself. VZEROUPPER, on processors that have it, releases them.
#if defined(__x86_64__)
[[gnu::target("avx")]] void ReleaseUpperVectorHalves() { _mm256_zeroupper(); }
void PrepareForLibraryMaths() {
  if (__builtin_cpu_supports("avx")) ReleaseUpperVectorHalves();
}
#else
void PrepareForLibraryMaths() {}
#endif

// Grows `area` to hold a line from the centre to (x, y): CopyLine's blocks
// reach one pixel right of and above the points of its walk.
void IncludeLineFromCentre(LayerArea& area, std::int32_t x, std::int32_t y) {
  area.left = std::min(area.left, x);
  area.bottom = std::min(area.bottom, y);
  area.right = std::max(area.right, x + 1);
  area.top = std::max(area.top, y + 1);
}

// The part of `area` that lies within `bounds`.
LayerArea Within(const LayerArea& area, const LayerArea& bounds) {
  return {std::max(area.left, bounds.left), std::max(area.bottom, bounds.bottom), std::min(area.right, bounds.right),
          std::min(area.top, bounds.top)};
}

// The window's client area: its paints go to the form's paint handler.
class ClientArea : public QWidget {
 public:
  ClientArea(QWidget* parent, std::function<void(QPainter&)> onPaint)
      : QWidget(parent), onPaint_(std::move(onPaint)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    onPaint_(painter);
  }

 private:
  std::function<void(QPainter&)> onPaint_;
};

// The slot that runs one of the form's handlers, so that what it throws stops
// short of Qt's signal-slot frames.
auto HandlerSlot(TForm1* form, void (TForm1::*handler)()) {
  return [form, handler] { TApplication::CallHandler([form, handler] { (form->*handler)(); }); };
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  auto* client = new ClientArea(this, [this](QPainter& canvas) { FormPaint(canvas); });
  xmg = new TXImage3(client);
  const FormWidgets widgets = BuildFormWidgets(*this, client, xmg);
  QLabel** members[] = {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label7};
  for (std::size_t i = 0; i < widgets.labels.size(); ++i) *members[i] = widgets.labels[i];
  Button2 = widgets.button;
  connect(Button2, &QPushButton::clicked, this, HandlerSlot(this, &TForm1::Button2Click));

  Timer1 = new QTimer(this);
  Timer1->setInterval(TickMilliseconds);
  connect(Timer1, &QTimer::timeout, this, HandlerSlot(this, &TForm1::Timer1Timer));

  MainMenu1 = menuBar();
  File1 = widgets.file;
  connect(File1, &QMenu::aboutToShow, this, HandlerSlot(this, &TForm1::File1Click));
  Exit1 = widgets.exit;
  connect(Exit1, &QAction::triggered, this, HandlerSlot(this, &TForm1::Exit1Click));

  FormCreate();
  CenterOnScreen();
}

void TForm1::CenterOnScreen() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    adjustSize();
    move(screen->availableGeometry().center() - rect().center());
  }
}

std::array<QLabel*, 7> TForm1::Labels() const { return {Label1, Label2, Label3, Label4, Label5, Label6, Label7}; }

// Prepares the scene before the window first shows. Each layer gets its palette,
// then its size and with it the RowTable the drawing below goes through.
void TForm1::FormCreate() {
  xmg->PaletteFileName = "geo4.pal";
  xmg->resize(FormDisplaySide, FormDisplaySide);
  ReadPaletteFile("geo4.pal", xmg->PaletteBuffer);

  struct LayerShape {
    std::int32_t layer, width, height;
  };
  for (const LayerShape& s : {LayerShape{DisplayLayer, 400, 400}, LayerShape{TerrainLayer, 400, 400},
                             LayerShape{LegendLayer, 48, 256}}) {
    xmg->AssignPalette(s.layer);
    xmg->ResizeBmp(s.layer, s.width, s.height);
  }

  ResetSweep();
  Timer1->stop();

  FillLayer(xmg->Rows(TerrainLayer), LayerSize, LayerSize, 191);
  PlaceLegendLabels(Labels());

  BuildMap();
  ShowDisplay(WholeLayer);
}

void ResetSweep() {
  QuadrantCount = 0;
  BuildCircleQuadrant(SweepRadius, SweepQuadrant.data(), &QuadrantCount);
  MirrorCircleQuadrant(SweepQuadrant.data(), SweepPath.data(), QuadrantCount);
  SweepBudget = 0;
  SweepIndex = 0;
}

std::int32_t SweepPathLength() { return 4 * (QuadrantCount - 1); }

LayerArea AdvanceSweep(RowTable terrain, RowTable display) {
  // Counted in unsigned so the tick count wraps instead of overflowing; the
  // fade rhythm, its low two bits, goes on unchanged.
  SweepTicks = static_cast<std::int32_t>(static_cast<std::uint32_t>(SweepTicks) + 1);
  const bool fades = SweepTicks % TicksPerFade == 0;
  if (fades) RemapLayer(display, LayerSize, 1);

  LayerArea lines{Centre, Centre, Centre + 1, Centre + 1};
  const std::int32_t length = SweepPathLength();
  SweepBudget += BudgetPerTick;
  while (SweepBudget > 0) {
    const Point from = SweepPath[SweepIndex];
    if (++SweepIndex >= length) SweepIndex = 0;
    const Point to = SweepPath[SweepIndex];
    SweepBudget -= (from.x == to.x || from.y == to.y) ? StraightStepCost : DiagonalStepCost;
    CopyLine(terrain, display, Centre, Centre, Centre + to.x, Centre + to.y);
    IncludeLineFromCentre(lines, Centre + to.x, Centre + to.y);
  }
  return fades ? WholeLayer : lines;
}

// exp(-(dx^2 + dy^2)) = exp(-dx^2) * exp(-dy^2): 4,800 exponentials instead of
// 960,000, the bulk of the start-up. Row by row, each hill's weight and row
// factor become one number and a row's sums are plain vector arithmetic along
// its profile. The sums differ from the direct form in their last bits only; a
// test checks that no pixel changes band.
void SynthesizeTerrain(RowTable terrain) {
  constexpr std::size_t HillCount = std::size(Hills);
  PrepareForLibraryMaths();
  std::array<HillProfile, HillCount> alongX, alongY;
  for (std::size_t i = 0; i < HillCount; ++i) {
    alongX[i] = Profile(Hills[i].x, Hills[i].inverseScale);
    alongY[i] = Profile(Hills[i].y, Hills[i].inverseScale);
  }
  for (std::int32_t y = 0; y < LayerSize; ++y) {
    std::array<double, LayerSize> h{};
    for (std::size_t i = 0; i < HillCount; ++i) {
      const double rowWeight = Hills[i].weight * alongY[i][y];
      for (std::int32_t x = 0; x < LayerSize; ++x) h[x] = h[x] + rowWeight * alongX[i][x];
    }
    std::uint8_t* const row = terrain[y];
    for (std::int32_t x = 0; x < LayerSize; ++x)
      row[x] = static_cast<std::uint8_t>(BandColour(static_cast<std::int32_t>(std::min(h[x], 255.0) + 0.5)));
  }
}

void DrawMapOverlays(RowTable layer) {
  for (std::int32_t r = RingSpacing; r <= OutermostRing; r += RingSpacing)
    DrawCircle(layer, Centre, Centre, r, OverlayColour);

  // The axes run from the innermost ring to the sweep circle, leaving the centre free.
  DrawHLine(layer, Centre - SweepRadius, Centre, Centre - RingSpacing, OverlayColour);
  DrawHLine(layer, Centre + RingSpacing, Centre, Centre + SweepRadius, OverlayColour);
  DrawVLine(layer, Centre, Centre - SweepRadius, Centre - RingSpacing, OverlayColour);
  DrawVLine(layer, Centre, Centre + RingSpacing, Centre + SweepRadius, OverlayColour);

  // The sweep ring's dots cover the axes' ends.
  for (std::int32_t i = 0; i < SweepPathLength(); ++i)
    DrawDot3(layer, Centre + SweepPath[i].x, Centre + SweepPath[i].y, SweepRingColour);

  // Ticks between the rings, on both sides of the centre along each axis.
  for (std::int32_t d = RingSpacing + TickSpacing; d < SweepRadius; d += TickSpacing) {
    if (d % RingSpacing == 0) continue;
    DrawHLine(layer, Centre - TickHalfLength, Centre + d, Centre + TickHalfLength, OverlayColour);
    DrawHLine(layer, Centre - TickHalfLength, Centre - d, Centre + TickHalfLength, OverlayColour);
    DrawVLine(layer, Centre - d, Centre - TickHalfLength, Centre + TickHalfLength, OverlayColour);
    DrawVLine(layer, Centre + d, Centre - TickHalfLength, Centre + TickHalfLength, OverlayColour);
  }
}

void DrawLegendBands(RowTable legend) {
  for (std::int32_t row = 31; row <= 254; ++row) DrawHLine(legend, 1, row, 46, BandColour(row));
}

void TForm1::BuildMap() {
  SynthesizeTerrain(xmg->Rows(TerrainLayer));
  for (const std::int32_t layer : {DisplayLayer, TerrainLayer}) DrawMapOverlays(xmg->Rows(layer));
}

// The legend is drawn straight onto the client area on every paint. Ticks and
// clicks that wait meanwhile run as soon as the paint returns to the event
// loop, so they always find the legend complete.
void TForm1::DrawLegend(QPainter& canvas) {
  DrawLegendBands(xmg->Rows(LegendLayer));
  const IndexedBitmap& legend = *xmg->Bitmaps[LegendLayer];
  if (legendPicture_.isNull()) legendPicture_ = QImage(legend.Width(), legend.Height(), QImage::Format_RGB32);
  DrawBitmap(legendPicture_, 0, 0, legend);
  canvas.drawImage(420, 50, legendPicture_);
}

// A tick changes a small part of the display, and even a fade leaves the dark
// part of it and everything outside the sweep alone: xmg converts only that.
void TForm1::ShowDisplay(const LayerArea& changed) { xmg->ShowLayer(DisplayLayer, changed); }

void TForm1::FormPaint(QPainter& canvas) { DrawLegend(canvas); }

// Outside the sweep's disc the display holds only the overlays and black,
// fixed colours that no fade changes: a fade's showing need look only within.
void TForm1::Timer1Timer() {
  ShowDisplay(Within(AdvanceSweep(xmg->Rows(TerrainLayer), xmg->Rows(DisplayLayer)), SweepDisc));
}

void TForm1::Button2Click() {
  if (Timer1->isActive())
    Timer1->stop();
  else
    Timer1->start();
}

void TForm1::File1Click() { Timer1->stop(); }

void TForm1::Exit1Click() { close(); }
