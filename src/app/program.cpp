#include "program.h"

#include "rdunit3.h"

#include <QMessageBox>

#include <utility>

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    escaped_ = std::current_exception();
    exit(0);
    return true;
  }
}

void TApplication::Run() {
  exec();
  if (escaped_) std::rethrow_exception(std::exchange(escaped_, nullptr));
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
  TApplication application(argc, argv);
  return RunReportingErrors([&application] {
    TForm1 Form1;
    Form1.show();
    application.Run();
  });
}
