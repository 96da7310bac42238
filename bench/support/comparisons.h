// SPDX-License-Identifier: MIT
// Benchmarks that measure one routine beside another in the same run and print
// the ratio of their times, which stays meaningful on a shared, noisy machine.
#pragma once

#include <skelvane/raster.h>

#include <cstdint>
#include <string>
#include <vector>

namespace skelvane_bench {

// After the run: time(subject) / time(reference), and whether it is at most
// `goal`. Both names are benchmark names of the same binary. Given a unit, each
// time is first divided by its count of units (pixels, say), and the line also
// prints both times per unit: so one size can be held against another. Given
// the names of benchmarks to take off (`subjectLess`, `referenceLess`), their
// times are subtracted first: work a timed loop does only to prepare the next
// call, when pausing the timer would cost more than that work.
struct Comparison {
  std::string title;
  std::string subject;
  std::string reference;
  double goal;
  std::string unit = {};
  double subjectUnits = 1;
  double referenceUnits = 1;
  std::string subjectLess = {};
  std::string referenceLess = {};
};

// Registers a comparison; returns true so that it can initialise a constant.
bool Compare(const Comparison& comparison);

// Runs the benchmarks named on the command line (all by default) and prints
// the ratios; returns main's exit code.
int RunBenchmarks(int argc, char** argv);

// A layer as the RowTable contract lays it out: one block, rows bottom first.
class BenchLayer {
 public:
  BenchLayer(std::int32_t width, std::int32_t height);

  skelvane::RowTable rows() const { return rows_.data(); }
  std::uint8_t* pixels() { return pixels_.data(); }
  std::int32_t width() const { return width_; }
  std::int32_t height() const { return height_; }
  std::int32_t size() const { return width_ * height_; }

 private:
  std::int32_t width_;
  std::int32_t height_;
  std::vector<std::uint8_t> pixels_;
  std::vector<std::uint8_t*> rows_;
};

// Every index in turn (byte i is 7 i modulo 256), so that each rule of the
// decays meets its bytes.
void FillEveryIndex(BenchLayer& layer);

// The program's sweep: lines from the centre of a Side x Side layer to each
// point of the ring of radius SweepRadius.
constexpr std::int32_t Side = 400;
constexpr std::int32_t Centre = 200;
constexpr std::int32_t SweepRadius = 150;

// The ring's points as offsets from the centre, without its closing repeat of
// the first: the 848 ends of one turn.
std::vector<skelvane::Point> SweepEnds();

}  // namespace skelvane_bench
