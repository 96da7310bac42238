#include "rdunit3.h"

#include "draw_bitmap.h"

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

std::array<Point, 250> SweepQuadrant{};
std::int32_t QuadrantCount = 0;
std::array<Point, 2000> SweepPath{};
std::int32_t SweepIndex = 0;
std::int32_t SweepBudget = 0;
std::int32_t SweepTicks = 0;

namespace {

constexpr int kClientWidth = 525;
constexpr std::int32_t kSweepRadius = 150;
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

// Prepares the scene before the window first shows. Each layer gets its palette
// before its size: attaching a palette may move the pixels, and only ResizeBmp
// builds a valid RowTable.
void TForm1::FormCreate() {
  xmg->PaletteFileName = "geo4.pal";
  xmg->resize(400, 400);
  ReadPaletteFile("geo4.pal", xmg->PaletteBuffer);

  struct LayerSize {
    std::int32_t layer, width, height;
  };
  for (const LayerSize& s : {LayerSize{DisplayLayer, 400, 400}, LayerSize{TerrainLayer, 400, 400},
                             LayerSize{LegendLayer, 48, 256}}) {
    xmg->AssignPalette(s.layer);
    xmg->ResizeBmp(s.layer, s.width, s.height);
  }
  ShowDisplay();

  QuadrantCount = 0;
  BuildCircleQuadrant(kSweepRadius, SweepQuadrant.data(), &QuadrantCount);
  MirrorCircleQuadrant(SweepQuadrant.data(), SweepPath.data(), QuadrantCount);
  SweepBudget = 0;
  SweepIndex = 0;
  Timer1->stop();

  FillLayer(xmg->Rows(TerrainLayer), 400, 400, 191);
  // Beside the legend: label k is level with the top row of band k - 1.
  const auto labels = Labels();
  for (std::size_t k = 1; k <= labels.size(); ++k) labels[k - 1]->move(472, 300 - 32 * static_cast<int>(k));

  BuildMap();
  ShowDisplay();
}

void TForm1::BuildMap() {}

// Draws the DisplayLayer into xmg's picture and lets xmg repaint.
void TForm1::ShowDisplay() {
  DrawBitmap(xmg->Picture(), 0, 0, *xmg->Bitmaps[DisplayLayer]);
  xmg->update();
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
