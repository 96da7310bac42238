// SPDX-License-Identifier: MIT
#include "palette_file.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace skelvane {

namespace {

using PaletteBytes = std::array<std::uint8_t, 1024>;

// A descriptor for reading `name` without ever waiting, or -1. Only regular
// files and devices count: a FIFO or a socket is treated as unreadable. It stays
// non-blocking, so a terminal gives what it already holds and no more (nobody
// types at start-up), and it never becomes the program's controlling terminal.
int OpenPaletteFile(const char* name) {
  const int fd = ::open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  struct stat status {};
  if (fd >= 0 && ::fstat(fd, &status) == 0 &&
      (S_ISREG(status.st_mode) || S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)))
    return fd;
  if (fd >= 0) ::close(fd);
  return -1;
}

}  // namespace

void ReadPaletteBytes(const char* name, PaletteBytes& buffer) {
  const int fd = OpenPaletteFile(name);
  if (fd < 0) return;
  // A read that would wait ends the data as the end of the file does. Each read
  // lands in a block of our own, so that a fortified build proves it in bounds,
  // and only the bytes read go on: a short file leaves the rest of the buffer.
  PaletteBytes chunk;
  std::size_t filled = 0;
  ssize_t got = 0;
  while (filled < buffer.size() && (got = ::read(fd, chunk.data(), buffer.size() - filled)) > 0) {
    std::copy_n(chunk.begin(), got, buffer.begin() + static_cast<std::ptrdiff_t>(filled));
    filled += static_cast<std::size_t>(got);
  }
  ::close(fd);
}

int WritePaletteBytes(const char* name, const PaletteBytes& bytes) {
  const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t put = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      const int failure = put < 0 ? errno : EIO;
      ::close(fd);
      return failure;
    }
    written += static_cast<std::size_t>(put);
  }
  return ::close(fd) == 0 ? 0 : errno;
}

}  // namespace skelvane
