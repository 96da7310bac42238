// 2. Ticks of the sweep: the layers' work alone, then shown in xmg's picture,
// then repainted; beside the same radar built the way a Qt programmer usually
// would (a 32-bit image that QPainter draws into), measured the same way.
#include "comparisons.h"
#include "draw_bitmap.h"
#include "rdunit3.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <vector>

using namespace skelvane;

namespace {

// A little over one turn, and a whole number of fade rhythms: every iteration
// does the same work.
constexpr int TicksPerIteration = 236;
constexpr int Side = 400;

// Reports the time per tick beside the time per iteration.
void CountTicks(benchmark::State& state) {
  state.counters["per tick"] = benchmark::Counter(
      TicksPerIteration, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Advance(benchmark::State& state) {
  TForm1 form;
  const RowTable terrain = form.xmg->Rows(TerrainLayer);
  const RowTable display = form.xmg->Rows(DisplayLayer);
  for (auto _ : state) {
    for (int t = 0; t < TicksPerIteration; ++t) AdvanceSweep(terrain, display);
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

std::vector<TickPlan> PlanTicks(const TForm1& form) {
  std::vector<TickPlan> plan;
  const std::int32_t length = 4 * (QuadrantCount - 1);
  for (int t = 0; t < TicksPerIteration; ++t) {
    std::int32_t index = SweepIndex;
    AdvanceSweep(form.xmg->Rows(TerrainLayer), form.xmg->Rows(DisplayLayer));
    TickPlan tick{SweepTicks % 4 == 0, {}};
    while (index != SweepIndex) {
      index = (index + 1) % length;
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
  explicit PainterRadar(const TForm1& form)
      : plan_(PlanTicks(form)),
        display_(Side, Side, QImage::Format_ARGB32_Premultiplied),
        pen_(QBrush(TerrainImage(form)), 2) {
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
  static QImage TerrainImage(const TForm1& form) {
    QImage terrain(Side, Side, QImage::Format_RGB32);
    DrawBitmap(terrain, 0, 0, *form.xmg->Bitmaps[TerrainLayer]);
    return terrain;
  }

  std::vector<TickPlan> plan_;
  std::size_t next_ = 0;
  QImage display_;
  QPen pen_;
};

void Painter(benchmark::State& state) {
  TForm1 form;
  PainterRadar radar(form);
  for (auto _ : state) {
    for (int t = 0; t < TicksPerIteration; ++t) radar.Tick();
    benchmark::ClobberMemory();
  }
  CountTicks(state);
}

void PainterRepainted(benchmark::State& state) {
  TForm1 form;
  PainterRadar radar(form);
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
