// SPDX-License-Identifier: MIT
// Palette files that are not plain files: a FIFO or a socket would make a
// reader wait, so it counts as unreadable (nothing read, the call returns);
// readable devices are read as before. Both the start-up read and LoadPalette.
#include "temp_dir.h"
#include "ximage3.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <future>
#include <tuple>
#include <vector>

using namespace skelvane;

namespace {

constexpr std::uint8_t Old = 0xEE;               // what the buffer held before a read
constexpr auto Patience = std::chrono::seconds(5);  // far longer than any read of 1024 bytes

PaletteBytes Filled(std::uint8_t value) {
  PaletteBytes buffer;
  buffer.fill(value);
  return buffer;
}

// The two ways a palette file is read: by name at start-up, and as the file
// chosen in LoadPalette's dialog (answered through its seam).
struct Reader {
  const char* name;
  void (*read)(TXImage3& image, const QString& file);
};

void PrintTo(const Reader& reader, std::ostream* out) { *out << reader.name; }

const Reader Readers[] = {
    {"StartUp", [](TXImage3& image, const QString& file) { ReadPaletteFile(file, image.PaletteBuffer); }},
    {"LoadPalette",
     [](TXImage3& image, const QString& file) {
       image.RunOpenDialog = [file](QFileDialog&) { return file; };
       image.LoadPalette();
     }},
};

// A special file made at `path`; it returns the descriptors the test keeps open.
struct SpecialFile {
  const char* name;
  std::vector<int> (*make)(const char* path);
};

std::vector<int> MakeFifo(const char* path) {
  if (::mkfifo(path, 0600) != 0) ADD_FAILURE() << "mkfifo: " << std::strerror(errno);
  return {};
}

// A whole palette waits in the FIFO, its writer still open: it must not be read either.
std::vector<int> MakeFifoHoldingAPalette(const char* path) {
  MakeFifo(path);
  const int reader = ::open(path, O_RDONLY | O_NONBLOCK);
  const int writer = ::open(path, O_WRONLY | O_NONBLOCK);
  const QByteArray palette = DistinctPalette();
  if (::write(writer, palette.constData(), palette.size()) != palette.size()) ADD_FAILURE() << "cannot fill the FIFO";
  return {reader, writer};
}

std::vector<int> MakeListeningSocket(const char* path) {
  const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path, sizeof address.sun_path - 1);
  if (::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(server, 1) != 0)
    ADD_FAILURE() << "socket: " << std::strerror(errno);
  return {server};
}

void PrintTo(const SpecialFile& file, std::ostream* out) { *out << file.name; }

const SpecialFile SpecialFiles[] = {
    {"Fifo", MakeFifo},
    {"FifoHoldingAPalette", MakeFifoHoldingAPalette},
    {"Socket", MakeListeningSocket},
};

class BlockingPaletteFile : public testing::TestWithParam<std::tuple<SpecialFile, Reader>> {
 protected:
  ~BlockingPaletteFile() override { CloseHeld(); }

  // Lets a read blocked on the FIFO go on: a writer comes and goes, and ours closes.
  void Release() {
    const int writer = ::open(Path(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
    CloseHeld();
  }

  void CloseHeld() {
    for (int fd : held) ::close(fd);
    held.clear();
  }

  const char* Path() const { return path.constData(); }

  WorkingDirectory dir;
  QByteArray path = QFile::encodeName(dir.file("geo4.pal"));
  std::vector<int> held;
  TXImage3 image{nullptr};
};

TEST_P(BlockingPaletteFile, IsTreatedAsUnreadable) {
  const auto& [file, reader] = GetParam();
  held = file.make(Path());
  image.PaletteBuffer = Filled(Old);

  // A watchdog frees a blocked read, so that a fault fails here instead of hanging the suite.
  std::promise<void> finished;
  auto watchdog = std::async(std::launch::async, [this, done = finished.get_future()] {
    if (done.wait_for(Patience) == std::future_status::ready) return false;
    Release();
    return true;
  });
  reader.read(image, "geo4.pal");
  finished.set_value();
  EXPECT_FALSE(watchdog.get()) << "the read waited on the " << file.name;
  EXPECT_EQ(image.PaletteBuffer, Filled(Old));
}

INSTANTIATE_TEST_SUITE_P(Files, BlockingPaletteFile,
                         testing::Combine(testing::ValuesIn(SpecialFiles), testing::ValuesIn(Readers)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

struct Device {
  const char* path;
  std::uint8_t expected;  // every byte of the buffer after the read
};

void PrintTo(const Device& device, std::ostream* out) { *out << device.path; }

class ReadableDevice : public testing::TestWithParam<std::tuple<Device, Reader>> {};

TEST_P(ReadableDevice, IsReadAsBefore) {
  const auto& [device, reader] = GetParam();
  TXImage3 image(nullptr);
  image.PaletteBuffer = Filled(Old);
  reader.read(image, device.path);
  EXPECT_EQ(image.PaletteBuffer, Filled(device.expected));
}

INSTANTIATE_TEST_SUITE_P(Devices, ReadableDevice,
                         testing::Combine(testing::Values(Device{"/dev/zero", 0}, Device{"/dev/null", Old}),
                                          testing::ValuesIn(Readers)),
                         [](const auto& info) {
                           return QFileInfo(std::get<0>(info.param).path).fileName().toStdString() + "_" +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
