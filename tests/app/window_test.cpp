// SPDX-License-Identifier: MIT
#include "program.h"
#include "rdunit3.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace skelvane;

namespace {

// Drives the main window through Qt and checks its layout, its timer control and the way errors
// leave the event loop. The window cases share a fixture that shows a new form and waits until it
// is exposed; they read Timer1's active flag to tell whether the sweep runs. The ProgramEntry
// cases do without the fixture: they throw from a plain function, a click handler or a timer, and
// check whether the error ends in a message box or comes out of Run().
class WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  }

  void OpenAndCloseFileMenu() {
    form.File1->popup(form.mapToGlobal(QPoint(0, 0)));
    // popup() returns without waiting for the menu, so the helper polls until it is up. A failed
    // assertion here leaves only this helper, not the test that called it.
    ASSERT_TRUE(QTest::qWaitFor([this] { return form.File1->isVisible(); }));
    form.File1->close();
  }

  TForm1 form;
};

TEST_F(WindowTest, HasTheLayoutOfTheRadarWindow) {
  EXPECT_EQ(form.windowTitle(), "Skelvane");
  EXPECT_EQ(form.centralWidget()->size(), QSize(525, 449));
  EXPECT_EQ(form.minimumSize(), form.maximumSize());  // not resizable
  EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_EQ(form.xmg->geometry(), QRect(8, 8, 400, 400));
  EXPECT_EQ(form.Button2->text(), "&Start/Stop");
  EXPECT_EQ(form.Button2->geometry(), QRect(176, 416, 75, 25));
  EXPECT_EQ(form.File1->title(), "&File");
  EXPECT_EQ(form.File1->actions(), QList<QAction*>{form.Exit1});
  EXPECT_EQ(form.Exit1->text(), "E&xit");
  // The interval is in milliseconds, so a running sweep aims at 50 ticks a second.
  EXPECT_EQ(form.Timer1->interval(), 20);
  EXPECT_FALSE(form.Timer1->isActive());

  const char* captions[] = {"0", "2000", "4000", "6000", "8000", "10000", "12000"};
  const auto labels = form.Labels();
  for (std::size_t i = 0; i < labels.size(); ++i) {
    EXPECT_EQ(labels[i]->text(), captions[i]);
    EXPECT_GE(labels[i]->width(), labels[i]->sizeHint().width()) << "caption clipped: " << captions[i];
  }
}

TEST_F(WindowTest, LayersHaveTheirSizes) {
  const std::pair<int, int> sizes[] = {{400, 400}, {400, 400}, {48, 256}};
  for (int layer = 0; layer < 3; ++layer) {
    EXPECT_EQ(form.xmg->Bitmaps[layer]->Width(), sizes[layer].first);
    EXPECT_EQ(form.xmg->Bitmaps[layer]->Height(), sizes[layer].second);
  }
}

TEST_F(WindowTest, StartStopTogglesTheTimer) {
  QTest::mouseClick(form.Button2, Qt::LeftButton);
  EXPECT_TRUE(form.Timer1->isActive());
  QTest::mouseClick(form.Button2, Qt::LeftButton);
  EXPECT_FALSE(form.Timer1->isActive());
  QTest::mouseClick(form.Button2, Qt::LeftButton);
  EXPECT_TRUE(form.Timer1->isActive());
}

TEST_F(WindowTest, AltSTogglesTheTimer) {
  // The ampersand in the button's caption makes Alt+S its shortcut. Qt answers it with an animated
  // click that releases the button a little later, hence the polling below.
  QTest::keyClick(&form, Qt::Key_S, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([this] { return form.Timer1->isActive(); }));
}

TEST_F(WindowTest, OpeningTheFileMenuStopsTheSweepForGood) {
  form.Button2Click();
  ASSERT_TRUE(form.Timer1->isActive());
  OpenAndCloseFileMenu();
  EXPECT_FALSE(form.Timer1->isActive());
  // Longer than two timer intervals, so a restart delayed until after the menu closed would show.
  QTest::qWait(50);
  EXPECT_FALSE(form.Timer1->isActive());
}

TEST_F(WindowTest, OpeningTheFileMenuWhileStoppedChangesNothing) {
  OpenAndCloseFileMenu();
  EXPECT_FALSE(form.Timer1->isActive());
}

TEST_F(WindowTest, ExitClosesTheWindow) {
  form.Exit1->trigger();
  EXPECT_FALSE(form.isVisible());
}

TEST(ProgramEntry, ShowsAnEscapingErrorInTheErrorBoxAndReturnsZero) {
  QString shown;
  // Queued beforehand because the modal box holds up the call below; this runs from the box's own
  // event loop, and accept() lets that call return.
  QTimer::singleShot(0, [&shown] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    shown = box->text();
    box->accept();
  });
  const int code = RunReportingErrors([] { throw std::runtime_error("palette on fire"); });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(shown, "palette on fire");
}

// Emitted outside the loop, the exception must not reach the caller through
// Qt; emitted inside it, it ends the loop. Run() rethrows it either way.
TEST(ProgramEntry, AnErrorInAConnectedHandlerIsCaughtBeforeQtAndEscapesTheLoop) {
  auto* application = static_cast<TApplication*>(qApp);
  QPushButton button;
  QObject::connect(&button, &QPushButton::clicked,
                   [] { TApplication::CallHandler([] { throw std::runtime_error("click failed"); }); });
  EXPECT_NO_THROW(button.click());
  EXPECT_THROW(application->Run(), std::runtime_error);

  // A zero timer fires only once events are processed, so this click happens inside the loop that
  // Run() starts.
  QTimer::singleShot(0, &button, &QPushButton::click);
  EXPECT_THROW(application->Run(), std::runtime_error);
}

TEST(ProgramEntry, AnErrorInAnEventHandlerEndsTheLoopAndEscapesIt) {
  auto* application = static_cast<TApplication*>(qApp);
  // Unlike the click handler above, this one throws without CallHandler, so the exception leaves
  // the handler itself.
  QTimer::singleShot(0, [] { throw std::runtime_error("tick failed"); });
  EXPECT_THROW(application->Run(), std::runtime_error);
}

}  // namespace
