// SPDX-License-Identifier: MIT
// New pixel stores with their pages mapped in one call. Every page of a store
// is written at once (a layer cleared, the shown indices recorded, a picture
// whitened), and taking them one fault at a time costs more: on a virtual
// machine with shadow page tables about 10 us a page, a good part of what the
// program adds to its time to first frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace skelvane {

// Asks the system to map the whole pages within the `bytes` from `data`
// writable now. A system that cannot (Linux before 5.14) maps them at first
// touch as before.
void PrefaultPages(void* data, std::size_t bytes);

// Gives `store` room for `bytes`. Where it has too little, it becomes a new,
// empty store whose pages are mapped (fill it to use it); where that cannot be
// had, it stays as it was.
void ReservePrefaulted(std::vector<std::uint8_t>& store, std::size_t bytes);

}  // namespace skelvane
