// SPDX-License-Identifier: MIT
// Random calls from a fixed seed, shared by the differential and the clipped
// tests: the arguments, the seed a run takes and how a failing call is named.
#pragma once

#include "numbers.h"

#include <cstdint>
#include <string>
#include <vector>

// One random call: its arguments after the RowTable, in the routine's order,
// and the numbers of a table it reads (row numbers, point records, a byte map).
struct Call {
  std::vector<std::int32_t> args = {};
  std::vector<std::int32_t> table = {};
};

// The seed of a run: fixed unless SKELVANE_DIFFERENTIAL_SEED names another, to explore further.
std::uint32_t BaseSeed();

// Each routine draws its own sequence from the run's seed, so adding one changes no other.
std::uint32_t SeedFor(const char* name, std::uint32_t base);

// "Name(rows, 1, 2) with table {3, 4}".
std::string Describe(const char* name, const Call& call);
