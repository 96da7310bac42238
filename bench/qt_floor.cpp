// SPDX-License-Identifier: MIT
// The floor under benchmark 6: a bare Qt window of the program's size that
// repaints a 10 x 10 square every 20 ms, nothing else. It reports its own CPU
// time per tick over the given seconds (after one second to settle), so that
// the running program's cost can be set beside what any Qt program pays for a
// timer tick and a repaint on the same X server. Its first frame shows the
// square pure red, which benchmark 7 waits for.
// usage: qt_floor [SECONDS] [--label]   (10 seconds by default)
// With --label the window also shows one word in a QLabel, the least text a
// window can show: benchmark 7's reference for what text costs a bare window.
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

constexpr int TickMilliseconds = 20;

double CpuMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

class Square : public QWidget {
 public:
  void Tick() {
    ++ticks_;
    update(0, 0, 10, 10);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(0, 0, 10, 10, QColor(255, ticks_ % 256, 0));
  }

 private:
  int ticks_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  int seconds = 10;
  bool label = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--label") == 0)
      label = true;
    else
      seconds = std::atoi(argv[i]);
  }
  Square window;
  window.resize(525, 468);
  if (label) (new QLabel("2000", &window))->move(40, 40);
  window.show();
  QTimer timer;
  timer.setInterval(TickMilliseconds);
  QObject::connect(&timer, &QTimer::timeout, &window, &Square::Tick);
  timer.start();

  double start = 0;
  QTimer::singleShot(1000, [&] { start = CpuMilliseconds(); });
  QTimer::singleShot(1000 + 1000 * seconds, [&] {
    const double ticks = 1000.0 * seconds / TickMilliseconds;
    std::printf("%.4f\n", (CpuMilliseconds() - start) / ticks);
    application.quit();
  });
  return application.exec();
}
