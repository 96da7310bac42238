// SPDX-License-Identifier: MIT
// Palette files that are not plain files: a FIFO or a socket would make a
// reader wait, so it counts as unreadable (nothing read, the call returns); a
// terminal gives what it holds and is not waited on; readable devices are read
// as before. Both the start-up read and LoadPalette.
#include "temp_dir.h"
#include <skelvane/ximage3.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <future>
#include <string>
#include <thread>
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

// Runs `read` while a watchdog waits for it; one still waiting after Patience
// is freed by `release`, so that a fault fails the test instead of hanging the
// suite. Returns whether the read had to be freed.
bool WaitedTooLong(const std::function<void()>& read, const std::function<void()>& release) {
  std::promise<void> finished;
  auto watchdog = std::async(std::launch::async, [&release, done = finished.get_future()] {
    if (done.wait_for(Patience) == std::future_status::ready) return false;
    release();
    return true;
  });
  read();
  finished.set_value();
  return watchdog.get();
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
  // Named apart, not bound as a pair: clang 14's lambdas cannot capture structured bindings.
  const auto& file = std::get<0>(GetParam());
  const auto& reader = std::get<1>(GetParam());
  held = file.make(Path());
  image.PaletteBuffer = Filled(Old);

  EXPECT_FALSE(WaitedTooLong([&] { reader.read(image, "geo4.pal"); }, [this] { Release(); }))
      << "the read waited on the " << file.name;
  EXPECT_EQ(image.PaletteBuffer, Filled(Old));
}

INSTANTIATE_TEST_SUITE_P(Files, BlockingPaletteFile,
                         testing::Combine(testing::ValuesIn(SpecialFiles), testing::ValuesIn(Readers)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// A terminal named geo4.pal, with what was typed on it; typed bytes up to the
// buffer's size are what a read gets, the rest of the buffer stays as it was,
// and the rest of what was typed stays on the terminal.
struct Terminal {
  const char* name;
  const char* device;  // a device to link to, or nullptr for a new pty's terminal end
  std::string typed;
};

void PrintTo(const Terminal& terminal, std::ostream* out) { *out << terminal.name; }

// A line of `length` bytes, its newline included. A terminal gives a read one
// line at most: the palette comes in pieces.
std::string TypedLine(std::size_t length, char first) {
  std::string line(length, '\n');
  for (std::size_t i = 0; i + 1 < length; ++i) line[i] = static_cast<char>(first + i % 26);
  return line;
}

const Terminal Terminals[] = {
    {"Ptmx", "/dev/ptmx", ""},
    {"Pty", nullptr, ""},
    {"PtyWithALineTyped", nullptr, "typed\n"},
    // The second read, after a short first one, asks for what is left of the buffer.
    {"PtyWithTwoLongLinesTyped", nullptr, TypedLine(1000, 'a') + TypedLine(1000, 'A')},
};

class PtyNamedGeo4 : public testing::Test {
 protected:
  ~PtyNamedGeo4() override {
    for (int fd : held) ::close(fd);
  }

  // Links geo4.pal to the terminal end of a new pty, and waits until `typed`
  // (sent from the other end) is there to be read, whole.
  void LinkToNewPty(const std::string& typed) {
    const int controller = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(controller, 0) << "posix_openpt: " << std::strerror(errno);
    held.push_back(controller);
    ASSERT_EQ(::grantpt(controller), 0);
    ASSERT_EQ(::unlockpt(controller), 0);
    const std::string terminal = ::ptsname(controller);
    ASSERT_EQ(::symlink(terminal.c_str(), Path()), 0);
    watcher = ::open(terminal.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(watcher, 0);
    held.push_back(watcher);
    ASSERT_EQ(::write(controller, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    const auto deadline = std::chrono::steady_clock::now() + Patience;
    int arrived = 0;
    while ((::ioctl(watcher, FIONREAD, &arrived) != 0 || arrived < static_cast<int>(typed.size())) &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(arrived, static_cast<int>(typed.size())) << "what was typed never arrived whole";
  }

  // What is still there to be read on the terminal.
  std::string LeftOnTerminal() const {
    std::string left;
    char piece[256];
    for (ssize_t got = 0; (got = ::read(watcher, piece, sizeof piece)) > 0;) left.append(piece, got);
    return left;
  }

  const char* Path() const { return path.constData(); }

  WorkingDirectory dir;
  QByteArray path = QFile::encodeName(dir.file("geo4.pal"));
  std::vector<int> held;
  int watcher = -1;  // the terminal end of a new pty, opened by the test
};

class TerminalPaletteFile : public PtyNamedGeo4, public testing::WithParamInterface<std::tuple<Terminal, Reader>> {
 protected:
  TXImage3 image{nullptr};
};

// A read waiting on a terminal cannot be freed from outside (it may be the
// read's own pty), so the watchdog ends the test process, failing this test.
[[noreturn]] void EndWaitingOn(const char* terminal) {
  std::fprintf(stderr, "the read waited on the terminal %s; ending the test\n", terminal);
  std::_Exit(1);
}

TEST_P(TerminalPaletteFile, GivesWhatWasTypedWithoutWaiting) {
  const auto& terminal = std::get<0>(GetParam());
  const auto& reader = std::get<1>(GetParam());
  if (terminal.device)
    ASSERT_EQ(::symlink(terminal.device, Path()), 0);
  else
    ASSERT_NO_FATAL_FAILURE(LinkToNewPty(terminal.typed));
  image.PaletteBuffer = Filled(Old);

  WaitedTooLong([&] { reader.read(image, "geo4.pal"); }, [&] { EndWaitingOn(terminal.name); });
  const std::size_t read = std::min(terminal.typed.size(), image.PaletteBuffer.size());
  PaletteBytes expected = Filled(Old);
  std::copy_n(terminal.typed.begin(), read, expected.begin());
  EXPECT_EQ(image.PaletteBuffer, expected);
  if (!terminal.device) {
    EXPECT_EQ(LeftOnTerminal(), terminal.typed.substr(read));
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalPaletteFile,
                         testing::Combine(testing::ValuesIn(Terminals), testing::ValuesIn(Readers)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// A program without a controlling terminal (started with setsid, say) would
// gain the one it reads as its palette, and the terminal's hang-up would end it.
TEST_F(PtyNamedGeo4, DoesNotBecomeTheControllingTerminalOfAReaderInANewSession) {
  ASSERT_NO_FATAL_FAILURE(LinkToNewPty(""));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::setsid();
    PaletteBytes buffer{};
    ReadPaletteFile("geo4.pal", buffer);
    ::_exit(::open("/dev/tty", O_RDONLY) < 0 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the reader has the pty as its controlling terminal";
}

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
