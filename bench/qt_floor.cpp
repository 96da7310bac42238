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
#include <memory>
#include <utility>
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

// The program's widgets; each tick repaints the trace's next rectangle, if it has any.
class FormFloor : public QMainWindow {
 public:
  explicit FormFloor(std::vector<QRect> trace) : trace_(std::move(trace)) {
    auto* client = new QWidget(this);
    display_ = new PreparedPicture(client);
    skelvane::PlaceLegendLabels(skelvane::BuildFormWidgets(*this, client, display_).labels);
    display_->resize(skelvane::FormDisplaySide, skelvane::FormDisplaySide);
  }

  void Tick() {
    if (trace_.empty()) return;
    if (const QRect& part = trace_[next_]; !part.isEmpty()) display_->update(part);
    next_ = (next_ + 1) % trace_.size();
  }

 private:
  PreparedPicture* display_;
  std::vector<QRect> trace_;
  std::size_t next_ = 0;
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

// Shows `window` and ticks it every TickMilliseconds by `timer`.
template <class Window>
std::unique_ptr<QWidget> ShowTicking(std::unique_ptr<Window> window, QTimer& timer) {
  window->show();
  timer.setInterval(TickMilliseconds);
  QObject::connect(&timer, &QTimer::timeout, window.get(), &Window::Tick);
  timer.start();
  return window;
}

// The window the options ask for, shown and ticking.
std::unique_ptr<QWidget> ShowFloor(const Options& options, QTimer& timer) {
  if (options.form)
    return ShowTicking(std::make_unique<FormFloor>(options.trace ? ReadTrace(options.trace) : std::vector<QRect>{}),
                       timer);
  auto square = std::make_unique<Square>();
  square->resize(525, 468);
  if (options.label) (new QLabel("2000", square.get()))->move(40, 40);
  return ShowTicking(std::move(square), timer);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const Options options = ReadOptions(argc, argv);
  QTimer timer;
  const std::unique_ptr<QWidget> window = ShowFloor(options, timer);

  double start = 0;
  QTimer::singleShot(1000, [&] { start = CpuMilliseconds(); });
  QTimer::singleShot(1000 + 1000 * options.seconds, [&] {
    const double ticks = 1000.0 * options.seconds / TickMilliseconds;
    std::printf("%.4f\n", (CpuMilliseconds() - start) / ticks);
    application.quit();
  });
  return application.exec();
}
