// SPDX-License-Identifier: MIT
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

  // Catches what an event handler throws, for Run().
  bool notify(QObject* receiver, QEvent* event) override;

  // Runs the event loop, then rethrows an exception a handler let escape. One
  // kept before the loop started is rethrown without running the loop.
  void Run();

  // Calls a handler that Qt runs through a signal-slot connection. Qt must not
  // see an exception pass through its frames, so one is caught here and carried
  // out of the loop for Run(); without a TApplication there is no loop to carry
  // it out of and the program terminates.
  static void CallHandler(const std::function<void()>& handler);

 private:
  void Escape(std::exception_ptr error);

  std::exception_ptr escaped_;
};

// Runs `body`; a std::exception escaping it is shown in the standard error
// box with its message. Returns the program's exit code, 0 either way.
int RunReportingErrors(const std::function<void()>& body);

// Runs `work` on this thread in the C locale, whatever the process's locale
// is or becomes meanwhile (another thread may call setlocale); the thread's own
// locale is back afterwards. For work that parses numbers, like fontconfig
// reading its configuration while Qt starts.
void RunInCLocale(const std::function<void()>& work);

// Creates the main window, runs the event loop until it closes, returns 0.
// When Qt cannot start (no display to open the window on, no such platform),
// prints what Qt said and why, and ends the program with exit code 1.
int RunProgram(int argc, char** argv);
