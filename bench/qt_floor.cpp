// The floor under benchmark 6: a bare Qt window of the program's size that
// repaints a 10 x 10 square every 20 ms, nothing else. It reports its own CPU
// time per tick over the given seconds (after one second to settle), so that
// the running program's cost can be set beside what any Qt program pays for a
// timer tick and a repaint on the same X server. Its first frame shows the
// square pure red, which benchmark 7 waits for.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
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
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
  Square window;
  window.resize(525, 468);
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
