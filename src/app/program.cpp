// SPDX-License-Identifier: MIT
#include "program.h"

#include "rdunit3.h"

#include <QGuiApplication>
#include <QMessageBox>

#include <fontconfig/fontconfig.h>
#include <xcb/xcb.h>

#include <locale.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

using namespace skelvane;

namespace {

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

bool UsesX() {
  return IsSet("QT_QPA_PLATFORM") ? std::string_view(std::getenv("QT_QPA_PLATFORM")).starts_with("xcb")
                                  : !IsSet("WAYLAND_DISPLAY");
}

// Qt ends the process on a warning (QT_FATAL_WARNINGS) or a critical message
// (QT_FATAL_CRITICALS) when the variable asks for it: a value that is not a
// number, or a count of 1 or more (that many such messages make it end).
bool AsksForFatal(const char* variable) {
  const QByteArray value = qgetenv(variable);
  bool isNumber = false;
  const int count = value.toInt(&isNumber, 0);
  return !value.isEmpty() && (!isNumber || count >= 1);
}

// The X display Qt connects to, for messages. Qt also tries X when DISPLAY is
// unset: after Wayland in a list of platforms.
QByteArray DisplayName() {
  const char* display = std::getenv("DISPLAY");
  return display ? '"' + QByteArray(display) + '"' : QByteArray("(DISPLAY is not set)");
}

// Qt's platform plugins end the process with abort() and a core dump when they
// cannot start. While the application object is made, Qt's messages wait here
// and go on to the previous handler once it is made. A fatal one passes on what
// waited, is printed whole, and ends the program with exit code 1. (Asking the X
// server first, on a connection of our own, cost a few milliseconds of every
// start.)
class HeldStartMessages {
 public:
  HeldStartMessages() {
    released_ = false;
    before_ = qInstallMessageHandler(&Hold);
  }
  HeldStartMessages(const HeldStartMessages&) = delete;
  HeldStartMessages& operator=(const HeldStartMessages&) = delete;
  ~HeldStartMessages() {
    qInstallMessageHandler(before_);
    // Other threads may log meanwhile; one that found this handler still in
    // place passes its message straight on.
    const std::lock_guard lock(mutex_);
    PassOnHeld();
    released_ = true;
  }

  // Not when warnings or critical messages are fatal: Qt aborts right after
  // such a message, so a held one would never be shown.
  static bool Wanted() { return !AsksForFatal("QT_FATAL_WARNINGS") && !AsksForFatal("QT_FATAL_CRITICALS"); }

  // Ends the program with exit code 1 from any thread, after what Qt said
  // meanwhile, with the line "skelvane: <why>".
  [[noreturn]] static void EndStart(const QByteArray& why) {
    const std::lock_guard lock(mutex_);
    End({why});
  }

 private:
  struct Message {
    QtMsgType type;
    std::string category;
    QString text;
  };

  static void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const std::lock_guard lock(mutex_);
    if (released_) return before_(type, context, text);
    if (type == QtFatalMsg) EndWithFatal(text);
    // "default" is what Qt names a message without a category, and prints no category for.
    held_.push_back({type, context.category ? context.category : "default", text});
  }

  static void PassOnHeld() {
    for (const Message& m : held_) {
      const QMessageLogContext context(nullptr, 0, nullptr, m.category.c_str());
      before_(m.type, context, m.text);
    }
    held_.clear();
  }

  // Qt's fatal message blames the platform plugin; the reason may be that X was not there.
  [[noreturn]] static void EndWithFatal(const QString& fatal) {
    if (CouldNotConnectToX()) End({fatal.toLocal8Bit(), "cannot connect to the X display " + DisplayName()});
    End({fatal.toLocal8Bit()});
  }

  // With mutex_ held.
  [[noreturn]] static void End(std::initializer_list<QByteArray> lines) {
    PassOnHeld();
    for (const QByteArray& line : lines) std::fprintf(stderr, "skelvane: %s\n", line.constData());
    std::_Exit(1);
  }

  // Qt says first, in a warning, that it could not connect to the X display.
  static bool CouldNotConnectToX() {
    return std::ranges::any_of(held_, [](const Message& m) {
      return m.category == "qt.qpa.xcb" && m.text.startsWith("could not connect to display");
    });
  }

  inline static std::mutex mutex_;
  inline static std::vector<Message> held_;
  inline static QtMessageHandler before_ = nullptr;
  inline static bool released_ = false;
};

// An X server that accepts the connection but never answers (a stopped one)
// keeps Qt waiting for ever. While the window is not yet shown, a start that
// takes longer than StartPatience makes this ask the display itself, on a
// connection of its own: no answer within AnswerPatience ends the program. A
// slow start on a display that answers goes on. A normal start costs a thread
// that sleeps until it is stopped; the display is asked nothing.
class XDisplayWatch {
 public:
  XDisplayWatch() {
    if (UsesX()) watch_ = std::jthread(&Watch);
  }

  // The window is shown: the display has answered what the start asked of it.
  // A question still open is left to its thread.
  void Stop() { watch_.request_stop(); }

 private:
  static constexpr std::chrono::seconds StartPatience{2};
  static constexpr std::chrono::seconds AnswerPatience{3};

  // Shared with the thread that asks, which may wait for ever.
  struct Question {
    std::mutex mutex;
    std::condition_variable_any answered;
    bool answer = false;
  };

  static void Watch(std::stop_token stop) {
    const auto question = std::make_shared<Question>();
    std::unique_lock lock(question->mutex);
    const auto answered = [&question] { return question->answer; };
    for (;;) {
      question->answer = false;  // the last question was answered, or the program has ended
      question->answered.wait_for(lock, stop, StartPatience, answered);  // a sleep that Stop ends
      if (stop.stop_requested()) return;
      std::thread(&Ask, question).detach();
      if (!question->answered.wait_for(lock, stop, AnswerPatience, answered) && !stop.stop_requested())
        HeldStartMessages::EndStart("the X display " + DisplayName() + " does not answer");
    }
  }

  // xcb_connect returns once the server has answered the connection's set-up,
  // whatever the answer; it returns at once when there is no server to ask.
  static void Ask(const std::shared_ptr<Question>& question) {
    xcb_disconnect(xcb_connect(nullptr, nullptr));
    const std::lock_guard lock(question->mutex);
    question->answer = true;
    question->answered.notify_all();
  }

  std::jthread watch_;
};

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

void RunInCLocale(const std::function<void()>& work) {
  const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
  const locale_t before = uselocale(c);
  work();
  uselocale(before);
  freelocale(c);
}

int RunProgram(int argc, char** argv) {
  if (UsesX() && !IsSet("DISPLAY")) {
    std::fprintf(stderr, "skelvane: no display to open the window on (DISPLAY is not set)\n");
    return 1;
  }
  // Reading fontconfig's configuration is the longest step before the window
  // shows; the second core does it while Qt connects to the display. Qt's own
  // FcInit then finds it done. Qt calls setlocale meanwhile, so fontconfig
  // parses its numbers in a C locale of this thread's own.
  std::jthread fonts([] { RunInCLocale([] { FcInit(); }); });
  std::optional<HeldStartMessages> held;
  if (HeldStartMessages::Wanted()) held.emplace();
  XDisplayWatch watch;
  TApplication application(argc, argv);
  held.reset();  // passes on what Qt said meanwhile
  // A platform may start without finding a screen (linuxfb without a
  // framebuffer); Qt would abort when the window is made.
  if (QGuiApplication::screens().isEmpty()) {
    std::fprintf(stderr, "skelvane: no screen to show the window on (the platform \"%s\" has none)\n",
                 qPrintable(QGuiApplication::platformName()));
    return 1;
  }
  return RunReportingErrors([&application, &watch] {
    TForm1 Form1;
    Form1.show();
    watch.Stop();
    application.Run();
  });
}
