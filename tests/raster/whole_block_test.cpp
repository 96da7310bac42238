// SPDX-License-Identifier: MIT
// The unclipped routines that count bytes from entry 0 on a block of more
// than 4 GiB: the count is width x height or stride x rows in full, never
// taken modulo 2^32. Every such routine of the catalogue, on one fenced block
// whose last byte is the last one counted.
#include "catalogue.h"
#include "fenced.h"
#include "role_arguments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <span>

using namespace skelvane;
using roles::Role;

namespace {

// 65537 rows of 65536 bytes: 2^32 + 65536 bytes, which a 32-bit count takes for 65536.
constexpr std::int32_t Stride = 65536;
constexpr std::int32_t Rows = 65537;
constexpr std::size_t Bytes = std::size_t{Stride} * Rows;
// A value every rule of these routines changes, with the arguments below.
constexpr std::uint8_t Telling = 0x41;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif

// The cross build's tests always run in emulation; the x86-64 emulated runs
// name the remap path they expect.
bool Emulated() {
#if defined(SKELVANE_EMULATED)
  return true;
#else
  return std::getenv("SKELVANE_EXPECT_REMAP_PATH") != nullptr;
#endif
}

// The arguments: the whole block, colour and amount 7, flag 0, a reversing byte map.
roles::RoleCall WholeBlockCall(std::span<const Role> roles) {
  roles::RoleCall call;
  for (const Role role : roles) {
    switch (role) {
      case Role::BlockWidth: call.args.push_back(Stride); break;
      case Role::BlockHeight:
      case Role::RowCount: call.args.push_back(Rows); break;
      case Role::Colour: call.args.push_back(7); break;
      case Role::ByteMap:
        for (int v = 0; v < 256; ++v) call.table.push_back(255 - v);
        call.args.push_back(256);
        break;
      default: call.args.push_back(0); break;
    }
  }
  return call;
}

bool CountsWholeBlocks(std::span<const Role> roles) {
  return roles::CountsBytes(roles) && std::find(roles.begin(), roles.end(), Role::Offset) == roles.end();
}

TEST(WholeBlock, UnclippedRoutinesCountPast4GiB) {
  // The sanitizers shadow every byte, and emulation would take minutes over 4 GiB.
  if (Sanitized) GTEST_SKIP() << "4 GiB are too many under the sanitizers";
  if (Emulated()) GTEST_SKIP() << "4 GiB are too many in emulation";
  std::unique_ptr<FencedBlock> block;
  try {
    block = std::make_unique<FencedBlock>(Bytes);
  } catch (const std::bad_alloc&) {
    GTEST_SKIP() << "no room to map " << Bytes << " bytes";
  }
  std::uint8_t* const first = block->data();
  std::uint8_t* const last = first + Bytes - 1;
  std::uint8_t* const rows[] = {first, first + Stride};
  catalogue::ForEach(catalogue::Routines, [&](const auto& entry) {
    if (!CountsWholeBlocks(entry.Roles)) return;
    const roles::RoleCall call = WholeBlockCall(entry.Roles);
    const roles::CallTables tables(entry.Roles, call, false);
    *first = *last = Telling;
    roles::Invoke(entry, rows, rows, call, tables);
    EXPECT_NE(*first, Telling) << roles::Describe(entry, call) << " left its first byte";
    EXPECT_EQ(*last, *first) << roles::Describe(entry, call) << " treated its last byte otherwise than its first";
  });
}

}  // namespace
