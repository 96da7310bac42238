// SPDX-License-Identifier: MIT
// Records, tick by tick, the rectangle of the display that the running program
// repaints, for the floor of benchmark 6 (qt_floor --form --trace FILE) to
// repaint the same: the form built offscreen and shown, its sweep started and
// each tick followed by the repaint it asked for, as the event loop runs them.
// Prints one line a tick: "x y width height" of the display's paint, or "-"
// for a tick that repainted nothing.
// usage: sweep_trace [TICKS]   (3000 by default, a minute of ticks)
#include "rdunit3.h"

#include <QApplication>
#include <QPaintEvent>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// The union of the display's paints since the last Take.
class PaintRecorder : public QObject {
 public:
  QRect Take() { return std::exchange(painted_, QRect()); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted_ |= static_cast<QPaintEvent*>(event)->rect();
    return false;
  }

 private:
  QRect painted_;
};

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  const int ticks = argc > 1 ? std::atoi(argv[1]) : 3000;

  TForm1 form;
  form.show();
  QApplication::processEvents();
  PaintRecorder recorder;
  form.xmg->installEventFilter(&recorder);
  for (int t = 0; t < ticks; ++t) {
    form.Timer1Timer();
    QApplication::processEvents();
    const QRect painted = recorder.Take();
    if (painted.isEmpty())
      std::printf("-\n");
    else
      std::printf("%d %d %d %d\n", painted.x(), painted.y(), painted.width(), painted.height());
  }
  return 0;
}
