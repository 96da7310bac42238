#include "rdunit3.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <functional>

namespace {

constexpr int kClientWidth = 525;
constexpr int kClientHeight = 449;
constexpr int kTickMilliseconds = 20;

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

QFont WindowFont() {
  QFont font;
  font.setFamilies({"MS Sans Serif", "DejaVu Sans"});
  font.setPixelSize(11);
  return font;
}

QFont LabelFont() {
  QFont font;
  font.setFamilies({"Math1", "DejaVu Sans"});
  font.setPixelSize(11);
  return font;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle("Skelvane");
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFont(WindowFont());

  auto* client = new ClientArea(this, [this](QPainter& canvas) { FormPaint(canvas); });
  client->setFixedSize(kClientWidth, kClientHeight);
  client->setAutoFillBackground(true);
  client->setBackgroundRole(QPalette::Button);
  setCentralWidget(client);
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  CreateControls(client);
  CreateMenu();
  FormCreate();
  CenterOnScreen();
}

void TForm1::CreateControls(QWidget* client) {
  xmg = new TXImage3(client);
  xmg->setGeometry(8, 8, 105, 105);

  struct LabelPlace {
    const char* caption;
    int top, width;
  };
  static constexpr LabelPlace kLabels[] = {{"0", 72, 6},     {"2000", 96, 24},   {"4000", 120, 24}, {"6000", 144, 24},
                                           {"8000", 168, 24}, {"10000", 192, 30}, {"12000", 216, 30}};
  QLabel** members[] = {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label7};
  for (std::size_t i = 0; i < std::size(kLabels); ++i) {
    QLabel* label = new QLabel(kLabels[i].caption, client);
    label->setFont(LabelFont());
    label->setForegroundRole(QPalette::WindowText);
    // The layout's widths suit the original face; never clip the caption in ours.
    label->setGeometry(488, kLabels[i].top, std::max(kLabels[i].width, label->sizeHint().width()), 12);
    *members[i] = label;
  }

  Button2 = new QPushButton("&Start/Stop", client);
  Button2->setGeometry(176, 416, 75, 25);
  Button2->setFocus();
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });

  Timer1 = new QTimer(this);
  Timer1->setInterval(kTickMilliseconds);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

void TForm1::CreateMenu() {
  MainMenu1 = menuBar();
  File1 = MainMenu1->addMenu("&File");
  connect(File1, &QMenu::aboutToShow, this, [this] { File1Click(); });
  Exit1 = File1->addAction("E&xit");
  connect(Exit1, &QAction::triggered, this, [this] { Exit1Click(); });
}

void TForm1::CenterOnScreen() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    adjustSize();
    move(screen->availableGeometry().center() - rect().center());
  }
}

std::array<QLabel*, 7> TForm1::Labels() const { return {Label1, Label2, Label3, Label4, Label5, Label6, Label7}; }

void TForm1::FormCreate() {
  xmg->resize(400, 400);
  xmg->ResizeBmp(DisplayLayer, 400, 400);
  xmg->ResizeBmp(TerrainLayer, 400, 400);
  xmg->ResizeBmp(LegendLayer, 48, 256);
}

void TForm1::FormPaint(QPainter&) {}

void TForm1::Timer1Timer() {}

void TForm1::Button2Click() {
  if (Timer1->isActive())
    Timer1->stop();
  else
    Timer1->start();
}

void TForm1::File1Click() { Timer1->stop(); }

void TForm1::Exit1Click() { close(); }
