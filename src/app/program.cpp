#include "program.h"

#include "rdunit3.h"

#include <QMessageBox>

#include <fontconfig/fontconfig.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

using namespace skelvane;

namespace {

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// Qt's X platform aborts with a core dump when it cannot reach a display, so
// find that out first. Other platforms (offscreen, Wayland) report for themselves.
std::optional<std::string> DisplayProblem() {
  const bool usesX = IsSet("QT_QPA_PLATFORM") ? std::string_view(std::getenv("QT_QPA_PLATFORM")).starts_with("xcb")
                                              : !IsSet("WAYLAND_DISPLAY");
  if (!usesX) return std::nullopt;
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool failed = xcb_connection_has_error(connection) != 0;
  xcb_disconnect(connection);
  if (!failed) return std::nullopt;
  if (!IsSet("DISPLAY")) return "no display to open the window on (DISPLAY is not set)";
  return "cannot connect to the X display \"" + std::string(std::getenv("DISPLAY")) + "\"";
}

}  // namespace

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    Escape(std::current_exception());
    return true;
  }
}

void TApplication::Run() {
  if (!escaped_) exec();
  if (escaped_) std::rethrow_exception(std::exchange(escaped_, nullptr));
}

void TApplication::CallHandler(const std::function<void()>& handler) {
  try {
    handler();
  } catch (...) {
    auto* application = dynamic_cast<TApplication*>(QCoreApplication::instance());
    if (application == nullptr) std::terminate();
    application->Escape(std::current_exception());
  }
}

void TApplication::Escape(std::exception_ptr error) {
  escaped_ = std::move(error);
  exit(0);
}

int RunReportingErrors(const std::function<void()>& body) {
  try {
    body();
  } catch (const std::exception& error) {
    QMessageBox::critical(nullptr, "Skelvane", QString::fromLocal8Bit(error.what()));
  }
  return 0;
}

int RunProgram(int argc, char** argv) {
  if (const std::optional<std::string> problem = DisplayProblem()) {
    std::fprintf(stderr, "skelvane: %s\n", problem->c_str());
    return 1;
  }
  // Reading fontconfig's configuration is the longest step before the window
  // shows; the second core does it while Qt connects to the display. Qt's own
  // FcInit then finds it done.
  std::jthread fonts([] { FcInit(); });
  TApplication application(argc, argv);
  return RunReportingErrors([&application] {
    TForm1 Form1;
    Form1.show();
    application.Run();
  });
}
