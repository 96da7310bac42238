// SPDX-License-Identifier: MIT
// 2. Ticks of the sweep: the layers' work alone, then shown in xmg's picture,
// then repainted; beside the same radar built the way a Qt programmer usually
// would (a 32-bit image that QPainter draws into), measured the same way.
#include "comparisons.h"
#include "rdunit3.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

using namespace skelvane;

namespace {

// A little over one turn, and a whole number of fade rhythms: every iteration
// does the same work.
constexpr int TicksPerIteration = 236;
constexpr int Side = 400;

using skelvane_bench::BenchLayer;

// The layers as FormCreate leaves them, built without a window: the terrain
// and the display after BuildMap, and the sweep at its start.
struct Map {
  BenchLayer terrain{Side, Side};
  BenchLayer display{Side, Side};

  Map() {
    ResetSweep();
    SynthesizeTerrain(terrain.rows());
    for (const BenchLayer* layer : {&display, &terrain}) DrawMapOverlays(layer->rows());
  }
};

// Reports the time per tick beside the time per iteration.
void CountTicks(benchmark::State& state) {
  state.counters["per tick"] = benchmark::Counter(
      TicksPerIteration, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Advance(benchmark::State& state) {
  Map map;
  for (auto _ : state) {
    for (int t = 0; t < TicksPerIteration; ++t) AdvanceSweep(map.terrain.rows(), map.display.rows());
    benchmark::ClobberMemory();
  }
  CountTicks(state);
}

void Shown(benchmark::State& state) {
  TForm1 form;
  for (auto _ : state) {
    for (int t = 0; t < TicksPerIteration; ++t) form.Timer1Timer();
    benchmark::ClobberMemory();
  }
  CountTicks(state);
}

// Each tick followed by the repaint it asked for, as the event loop would run it.
void Repainted(benchmark::State& state) {
  TForm1 form;
  form.show();
  QApplication::processEvents();
  for (auto _ : state) {
    for (int t = 0; t < TicksPerIteration; ++t) {
      form.Timer1Timer();
      QApplication::processEvents();
    }
  }
  CountTicks(state);
}

// What one tick of the sweep does, read off the sweep itself so that the peer
// draws exactly the same lines: whether it fades, and the path points it aims at.
struct TickPlan {
  bool fades;
  std::vector<Point> ends;
};

std::vector<TickPlan> PlanTicks(const Map& map) {
  std::vector<TickPlan> plan;
  for (int t = 0; t < TicksPerIteration; ++t) {
    std::int32_t index = SweepIndex;
    AdvanceSweep(map.terrain.rows(), map.display.rows());
    TickPlan tick{SweepTicks % 4 == 0, {}};
    while (index != SweepIndex) {
      index = (index + 1) % SweepPathLength();
      tick.ends.push_back(SweepPath[index]);
    }
    plan.push_back(tick);
  }
  return plan;
}

// The usual Qt radar: the display is a premultiplied ARGB32 image (QPainter's
// fastest 32-bit target), the fade a translucent black fill, each line drawn with
// a two-pixel pen whose brush is the terrain image, so it shows the terrain under it.
class PainterRadar : public QWidget {
 public:
  explicit PainterRadar(const Map& map)
      : plan_(PlanTicks(map)),
        display_(Side, Side, QImage::Format_ARGB32_Premultiplied),
        pen_(QBrush(TerrainImage(map.terrain)), 2) {
    display_.fill(Qt::black);
    resize(Side, Side);
  }

  void Tick() {
    const TickPlan& tick = plan_[next_];
    next_ = (next_ + 1) % plan_.size();
    QPainter painter(&display_);
    if (tick.fades) painter.fillRect(display_.rect(), QColor(0, 0, 0, 8));
    painter.setPen(pen_);
    // Layer row y is image row 399 - y.
    for (const Point& end : tick.ends) painter.drawLine(200, 199, 200 + end.x, 199 - end.y);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawImage(0, 0, display_);
  }

 private:
  // The terrain in grey levels by index: the colours do not change the work.
  static QImage TerrainImage(const BenchLayer& layer) {
    QImage terrain(Side, Side, QImage::Format_Indexed8);
    for (int y = 0; y < Side; ++y) std::memcpy(terrain.scanLine(Side - 1 - y), layer.rows()[y], Side);
    QList<QRgb> greys;
    for (int i = 0; i < 256; ++i) greys.append(qRgb(i, i, i));
    terrain.setColorTable(greys);
    return terrain.convertToFormat(QImage::Format_RGB32);
  }

  std::vector<TickPlan> plan_;
  std::size_t next_ = 0;
  QImage display_;
  QPen pen_;
};

void Painter(benchmark::State& state) {
  Map map;
  PainterRadar radar(map);
  for (auto _ : state) {
    for (int t = 0; t < TicksPerIteration; ++t) radar.Tick();
    benchmark::ClobberMemory();
  }
  CountTicks(state);
}

void PainterRepainted(benchmark::State& state) {
  Map map;
  PainterRadar radar(map);
  radar.show();
  QApplication::processEvents();
  for (auto _ : state) {
    for (int t = 0; t < TicksPerIteration; ++t) {
      radar.Tick();
      radar.update();
      QApplication::processEvents();
    }
  }
  CountTicks(state);
}

// Qt spreads large fills over a pool of threads: count the CPU time of all of them.
BENCHMARK(Advance)->Name("AdvanceSweep 236 ticks")->MeasureProcessCPUTime();
BENCHMARK(Shown)->Name("Timer1Timer 236 ticks")->MeasureProcessCPUTime();
BENCHMARK(Repainted)->Name("Timer1Timer+repaint 236 ticks")->MeasureProcessCPUTime();
BENCHMARK(Painter)->Name("QPainter 236 ticks")->MeasureProcessCPUTime();
BENCHMARK(PainterRepainted)->Name("QPainter+repaint 236 ticks")->MeasureProcessCPUTime();

// Process CPU time names its benchmarks with a suffix.
// At least ten times cheaper than the usual way, with and without the repaint.
[[maybe_unused]] const bool Goals =
    skelvane_bench::Compare({"2. sweep tick shown, the usual way", "Timer1Timer 236 ticks/process_time",
                             "QPainter 236 ticks/process_time", 0.1}) &&
    skelvane_bench::Compare({"2. sweep tick repainted, the usual way", "Timer1Timer+repaint 236 ticks/process_time",
                             "QPainter+repaint 236 ticks/process_time", 0.1});

}  // namespace
