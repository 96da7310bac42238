// SPDX-License-Identifier: MIT
#include "prefault.h"

#include <sys/mman.h>
#include <unistd.h>

#include <utility>

namespace skelvane {

void PrefaultPages(void* data, std::size_t bytes) {
#if defined(MADV_POPULATE_WRITE)
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  // The start rounds up and the end rounds down, leaving whole pages only: with 4096-byte pages,
  // 10000 bytes from address 5000 give 8192 to 12288.
  const std::uintptr_t first = (start + page - 1) & ~(page - 1);
  const std::uintptr_t end = (start + bytes) & ~(page - 1);
  // Advice only: where it fails, the pages come at first touch.
  if (first < end) madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
  (void)data;
  (void)bytes;
#endif
}

void ReservePrefaulted(std::vector<std::uint8_t>& store, std::size_t bytes) {
  if (bytes <= store.capacity()) return;
  std::vector<std::uint8_t> fresh;
  fresh.reserve(bytes);
  PrefaultPages(fresh.data(), bytes);
  // The old block is released only here, its pixels not copied, so both blocks exist for a moment.
  store = std::move(fresh);
}

}  // namespace skelvane
