// SPDX-License-Identifier: MIT
// Fuzzes the palette file reader: the bytes become geo4.pal in a folder of the
// harness's own, read by ReadPaletteFile into a buffer of known bytes and by the
// window's start-up (FormCreate), which gives every layer the colours read. Each
// must store exactly the file's first 1024 bytes and keep the rest as it was.
#include "rdunit3.h"
#include <skelvane/ximage3.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace skelvane;

namespace {

constexpr std::uint8_t Unread = 0x5A;

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "palette_fuzz: %s\n", what);
  std::abort();
}

TForm1* Form = nullptr;

// What `before` holds after reading `size` bytes of `data` into it.
PaletteBytes AfterReading(const std::uint8_t* data, std::size_t size, PaletteBytes before) {
  std::copy_n(data, std::min(size, before.size()), before.begin());
  return before;
}

void CheckReadPaletteFile(const std::uint8_t* data, std::size_t size) {
  PaletteBytes buffer;
  buffer.fill(Unread);
  const PaletteBytes expected = AfterReading(data, size, buffer);
  ReadPaletteFile("geo4.pal", buffer);
  Require(buffer == expected, "ReadPaletteFile stored other bytes than the file's");
}

// The start-up read, again on one window: every layer's colours are the file's,
// the previous input's where it ends.
void CheckStartUp(const std::uint8_t* data, std::size_t size) {
  const PaletteBytes expected = AfterReading(data, size, Form->xmg->PaletteBuffer);
  Form->FormCreate();
  for (std::int32_t layer = 0; layer < Form->xmg->LayerCount; ++layer)
    for (std::size_t j = 0; j < 256; ++j) {
      const PaletteEntry& e = Form->xmg->LogPalettes[layer]->Entries[j];
      Require(e.Red == expected[4 * j] && e.Green == expected[4 * j + 1] && e.Blue == expected[4 * j + 2],
              "a layer's colours are not the file's");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QApplication application(*argc, *argv);
  static QTemporaryDir folder;
  QDir::setCurrent(folder.path());
  static TForm1 form;
  Form = &form;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QFile file("geo4.pal");
  Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write geo4.pal");
  file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  file.close();
  CheckReadPaletteFile(data, size);
  CheckStartUp(data, size);
  return 0;
}
