// The program entry's pieces, kept apart from main() so tests can run them.
#pragma once

#include <QApplication>

#include <exception>
#include <functional>

// An application object whose event loop lets a handler's exception escape:
// the loop ends and Run() rethrows it.
class TApplication : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override;
  void Run();

 private:
  std::exception_ptr escaped_;
};

// Runs `body`; a std::exception escaping it is shown in the standard error
// box with its message. Returns the program's exit code, 0 either way.
int RunReportingErrors(const std::function<void()>& body);

// Creates the main window, runs the event loop until it closes, returns 0.
// Without a display to open it on, says so in one line and returns 1.
int RunProgram(int argc, char** argv);
