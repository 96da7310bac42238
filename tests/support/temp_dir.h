// SPDX-License-Identifier: MIT
// Test helpers for files: a temporary folder made the working directory for
// the test's lifetime, and files of given bytes in it.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <stdexcept>

class WorkingDirectory {
 public:
  WorkingDirectory() : previous_(QDir::currentPath()) { QDir::setCurrent(dir_.path()); }
  ~WorkingDirectory() { QDir::setCurrent(previous_); }

  QString path() const { return dir_.path(); }
  QString file(const QString& name) const { return dir_.filePath(name); }

  void write(const QString& name, const QByteArray& bytes) const {
    QFile f(file(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) throw std::runtime_error("cannot write test file");
  }

 private:
  QString previous_;
  QTemporaryDir dir_;
};

// `count` bytes counting up from `first`, wrapping at 256.
inline QByteArray CountingBytes(int count, int first = 1) {
  QByteArray bytes(count, 0);
  for (int i = 0; i < count; ++i) bytes[i] = static_cast<char>((first + i) & 0xFF);
  return bytes;
}

// A palette file in which every index has its own colour: (j, 255 - j, j ^ 0x5A).
inline QByteArray DistinctPalette() {
  QByteArray bytes(1024, 0);
  for (int j = 0; j < 256; ++j) {
    bytes[4 * j] = static_cast<char>(j);
    bytes[4 * j + 1] = static_cast<char>(255 - j);
    bytes[4 * j + 2] = static_cast<char>(j ^ 0x5A);
  }
  return bytes;
}
