// SPDX-License-Identifier: MIT
#include "rdunit3.h"
#include "temp_dir.h"

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include <unistd.h>

using namespace skelvane;

namespace {

TEST(ResetSweep, TabulatesTheSweepCircleAndPutsTheLineAtItsStart) {
  SweepIndex = 7;
  SweepBudget = -3;
  QuadrantCount = 0;
  ResetSweep();
  EXPECT_EQ(QuadrantCount, 213);
  EXPECT_EQ(SweepPathLength(), 848);
  EXPECT_EQ(SweepIndex, 0);
  EXPECT_EQ(SweepBudget, 0);

  const std::pair<int, Point> points[] = {{0, {150, 0}},   {1, {150, 1}},    {212, {0, 150}}, {424, {-150, 0}},
                                          {636, {0, -150}}, {847, {150, -1}}, {848, {150, 0}}};
  for (const auto& [index, point] : points) {
    EXPECT_EQ(SweepPath[index].x, point.x) << "point " << index;
    EXPECT_EQ(SweepPath[index].y, point.y) << "point " << index;
  }

  int straight = 0, diagonal = 0;
  for (int i = 0; i < 848; ++i) {
    const Point p = SweepPath[i], q = SweepPath[(i + 1) % 848];
    ASSERT_LE(std::abs(p.x - q.x), 1);
    ASSERT_LE(std::abs(p.y - q.y), 1);
    (p.x == q.x || p.y == q.y ? straight : diagonal)++;
  }
  EXPECT_EQ(straight, 496);
  EXPECT_EQ(diagonal, 352);
}

TEST(FormCreate, ResetsTheSweep) {
  SweepIndex = 7;
  SweepBudget = -3;
  QuadrantCount = 0;
  TForm1 form;
  EXPECT_EQ(QuadrantCount, 213);
  EXPECT_EQ(SweepIndex, 0);
  EXPECT_EQ(SweepBudget, 0);
}

TEST(FormCreate, SizesTheLayersAndPlacesTheLabelsBesideTheLegend) {
  TForm1 form;
  const QSize sizes[] = {{400, 400}, {400, 400}, {48, 256}};
  for (int layer = 0; layer < 3; ++layer) {
    EXPECT_EQ(form.xmg->Bitmaps[layer]->Width(), sizes[layer].width());
    EXPECT_EQ(form.xmg->Bitmaps[layer]->Height(), sizes[layer].height());
    EXPECT_EQ(form.xmg->RowTables[layer].size(), static_cast<std::size_t>(sizes[layer].height()));
  }
  EXPECT_EQ(form.xmg->geometry(), QRect(8, 8, 400, 400));
  EXPECT_EQ(form.xmg->Picture().size(), QSize(400, 400));
  EXPECT_EQ(form.xmg->PaletteFileName, "geo4.pal");
  EXPECT_FALSE(form.Timer1->isActive());

  const int tops[] = {268, 236, 204, 172, 140, 108, 76};
  const auto labels = form.Labels();
  for (std::size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(labels[i]->pos(), QPoint(472, tops[i])) << i;
}

// The start-up read of geo4.pal from the working directory, through the real window.
struct StartupPaletteCase {
  const char* name;
  QByteArray file;  // empty name below means: no file at all
  bool present;
};

void PrintTo(const StartupPaletteCase& c, std::ostream* os) { *os << c.name; }

class StartupPaletteTest : public testing::TestWithParam<StartupPaletteCase> {};

// The colour of index j after reading `file` into a zero buffer.
std::uint32_t ColourRead(const QByteArray& file, int j) {
  PaletteBytes bytes{};
  std::copy_n(file.begin(), std::min<qsizetype>(file.size(), 1024), bytes.begin());
  return 0xFF000000u | bytes[4 * j] << 16 | bytes[4 * j + 1] << 8 | bytes[4 * j + 2];
}

// Opens the window in the current directory, runs a few ticks, and checks that
// every layer has the colours of `file` (empty: nothing was read) and that
// nothing was reported.
void ExpectStartupWithColoursOf(const QByteArray& file) {
  TForm1 form;
  form.show();
  for (int t = 0; t < 8; ++t) form.Timer1Timer();
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  for (int layer = 0; layer < 3; ++layer)
    for (int j = 0; j < 256; ++j)
      ASSERT_EQ(form.xmg->Bitmaps[layer]->Palette().Colors[j], ColourRead(file, j)) << "layer " << layer << " entry " << j;
  EXPECT_EQ(form.xmg->Picture().pixel(4, 4), ColourRead(file, 0));  // outside the sweep circle
}

TEST_P(StartupPaletteTest, EveryLayerGetsTheColoursThatWereRead) {
  const StartupPaletteCase& c = GetParam();
  WorkingDirectory dir;
  if (c.present) dir.write("geo4.pal", c.file);
  ExpectStartupWithColoursOf(c.present ? c.file : QByteArray());
}

INSTANTIATE_TEST_SUITE_P(
    Files, StartupPaletteTest,
    testing::Values(StartupPaletteCase{"Missing", {}, false}, StartupPaletteCase{"Empty", {}, true},
                    StartupPaletteCase{"OneByte", CountingBytes(1), true},
                    StartupPaletteCase{"TenBytes", CountingBytes(10), true},
                    StartupPaletteCase{"WholePalette", CountingBytes(1024, 3), true},
                    StartupPaletteCase{"ThousandBytes", CountingBytes(1000), true},
                    StartupPaletteCase{"LongerFile", CountingBytes(5000, 7), true},
                    StartupPaletteCase{"ControlBytes", QByteArray("\x0d\x0a\x1a\x00\x1a\x0d\x0a\x00", 8), true}),
    testing::PrintToStringParamName());

TEST(StartupPalette, ADirectoryNamedLikeThePaletteLeavesEverythingBlack) {
  WorkingDirectory dir;
  QDir(dir.path()).mkdir("geo4.pal");
  ExpectStartupWithColoursOf({});
}

TEST(StartupPalette, ADanglingLinkLeavesEverythingBlack) {
  WorkingDirectory dir;
  ASSERT_TRUE(QFile::link(dir.file("elsewhere.pal"), dir.file("geo4.pal")));
  ExpectStartupWithColoursOf({});
}

// Runs the current test again in a copy of this binary as the unprivileged
// user nobody and expects it to pass there, not to be skipped. The copy lies
// in a folder that user may enter; the build folder may be closed to others.
void ExpectPassesAsAnUnprivilegedUser() {
  const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
  QTemporaryDir copyDir;
  ASSERT_TRUE(QFile::setPermissions(copyDir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                        QFileDevice::ExeOwner | QFileDevice::ExeOther));
  const QString copy = copyDir.filePath("tests");
  ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), copy));
  QProcess child;
  child.setWorkingDirectory(QDir::tempPath());
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start("setpriv", {"--reuid=nobody", "--regid=nogroup", "--clear-groups", copy,
                          QString("--gtest_filter=%1.%2").arg(test.test_suite_name(), test.name())});
  ASSERT_TRUE(child.waitForFinished(60'000));
  const QString output = QString::fromLocal8Bit(child.readAll());
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
  EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(output.contains("[  PASSED  ] 1 test.")) << output.toStdString();
}

// Root may read any file, so as root the case runs as nobody.
TEST(StartupPalette, AFileTheUserMayNotReadLeavesEverythingBlack) {
  if (geteuid() == 0) return ExpectPassesAsAnUnprivilegedUser();
  WorkingDirectory dir;
  dir.write("geo4.pal", CountingBytes(1024));
  ASSERT_TRUE(QFile::setPermissions(dir.file("geo4.pal"), QFileDevice::WriteOwner));
  ExpectStartupWithColoursOf({});
}

}  // namespace
