// SPDX-License-Identifier: MIT
// The floors under benchmarks 6 and 7: Qt windows that tick every 20 ms and
// report their own CPU time per tick over the given seconds (after one second
// to settle), so that the running program's cost can be set beside what Qt
// alone pays on the same X server.
// usage: qt_floor [SECONDS] [--label | --form [--trace FILE]]   (10 seconds by default)
// - By default a bare window of the program's size repaints a 10 x 10 square
//   each tick; its first frame shows the square pure red.
// - --label: the same window also shows one word in a QLabel, the least text a
//   window can show.
// - --form: a window holding the program's widgets (menu, labels, button, with
//   their fonts) and, in place of the display, an area of its size that paints
//   a prepared picture, pure red, and nothing else.
// - --trace FILE: each tick the area repaints the rectangle of the next line of
//   FILE (sweep_trace's output: the program's own repaints, "x y width height"
//   or "-"), from the first again after the last.
#include "form_widgets.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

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

// The display's stand-in: it paints the part asked for from its picture, as
// the program's image component paints from its own.
class PreparedPicture : public QWidget {
 public:
  explicit PreparedPicture(QWidget* parent) : QWidget(parent) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (picture_.size() != size()) {
      picture_ = QImage(size(), QImage::Format_RGB32);
      picture_.fill(Qt::red);
    }
    QPainter painter(this);
    const QRect part = event->rect();
    painter.drawImage(part.topLeft(), picture_, part);
  }

 private:
  QImage picture_;
};

// The program's repaints, one a tick; an empty rectangle repaints nothing.
std::vector<QRect> ReadTrace(const char* path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    std::fprintf(stderr, "qt_floor: cannot read the trace %s\n", path);
    std::exit(1);
  }
  std::vector<QRect> trace;
  while (!file.atEnd()) {
    int x = 0, y = 0, width = 0, height = 0;
    if (std::sscanf(file.readLine().constData(), "%d %d %d %d", &x, &y, &width, &height) == 4)
      trace.emplace_back(x, y, width, height);
    else
      trace.emplace_back();
  }
  if (trace.empty()) {
    std::fprintf(stderr, "qt_floor: the trace %s is empty\n", path);
    std::exit(1);
  }
  return trace;
}

class FormFloor : public QMainWindow {
 public:
  FormFloor() {
    auto* client = new QWidget(this);
    display_ = new PreparedPicture(client);
    skelvane::PlaceLegendLabels(skelvane::BuildFormWidgets(*this, client, display_).labels);
    display_->resize(skelvane::FormDisplaySide, skelvane::FormDisplaySide);
  }

  void Repaint(const QRect& part) {
    if (!part.isEmpty()) display_->update(part);
  }

 private:
  PreparedPicture* display_;
};

struct Options {
  int seconds = 10;
  bool label = false;
  bool form = false;
  const char* trace = nullptr;
};

Options ReadOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--label") == 0)
      options.label = true;
    else if (std::strcmp(argv[i], "--form") == 0)
      options.form = true;
    else if (std::strcmp(argv[i], "--trace") == 0 && i + 1 < argc)
      options.trace = argv[++i];
    else
      options.seconds = std::atoi(argv[i]);
  }
  return options;
}

// The window the options ask for, shown, and what it does each tick.
std::unique_ptr<QWidget> ShowWindow(const Options& options, std::function<void()>& tick) {
  if (options.form) {
    auto window = std::make_unique<FormFloor>();
    if (options.trace) {
      auto trace = std::make_shared<std::vector<QRect>>(ReadTrace(options.trace));
      tick = [form = window.get(), trace, next = std::size_t{0}]() mutable {
        form->Repaint((*trace)[next]);
        next = (next + 1) % trace->size();
      };
    }
    window->show();
    return window;
  }
  auto window = std::make_unique<Square>();
  window->resize(525, 468);
  if (options.label) (new QLabel("2000", window.get()))->move(40, 40);
  tick = [square = window.get()] { square->Tick(); };
  window->show();
  return window;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const Options options = ReadOptions(argc, argv);
  std::function<void()> tick = [] {};
  const std::unique_ptr<QWidget> window = ShowWindow(options, tick);
  QTimer timer;
  timer.setInterval(TickMilliseconds);
  QObject::connect(&timer, &QTimer::timeout, [&tick] { tick(); });
  timer.start();

  double start = 0;
  QTimer::singleShot(1000, [&] { start = CpuMilliseconds(); });
  QTimer::singleShot(1000 + 1000 * options.seconds, [&] {
    const double ticks = 1000.0 * options.seconds / TickMilliseconds;
    std::printf("%.4f\n", (CpuMilliseconds() - start) / ticks);
    application.quit();
  });
  return application.exec();
}
