// SPDX-License-Identifier: MIT
#include "comparisons.h"

#include <benchmark/benchmark.h>

#include <iomanip>
#include <ostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

using namespace skelvane;

namespace skelvane_bench {
namespace {

std::vector<Comparison>& Registered() {
  static std::vector<Comparison> comparisons;
  return comparisons;
}

// The console report as usual, remembering each benchmark's CPU time per
// iteration in seconds: the median of the repetitions when there are several.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  using ConsoleReporter::ConsoleReporter;

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const bool single = run.run_type == Run::RT_Iteration;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.error_occurred || !(single || median)) continue;
      seconds_[run.run_name.str()] = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const Comparison& c : Registered()) PrintComparison(c);
  }

 private:
  // One line per comparison, starting with "ratio" so that a script can gather them.
  void PrintComparison(const Comparison& c) {
    std::ostream& out = GetOutputStream();
    out << "ratio  " << c.title << ": " << Label(c.subject, c.subjectLess) << " / "
        << Label(c.reference, c.referenceLess);
    const std::optional<double> subject = Seconds(c.subject, c.subjectLess);
    const std::optional<double> reference = Seconds(c.reference, c.referenceLess);
    if (!subject || !reference) {
      out << " not measured in this run\n";
      return;
    }
    const double subjectPerUnit = *subject / c.subjectUnits;
    const double referencePerUnit = *reference / c.referenceUnits;
    const double ratio = subjectPerUnit / referencePerUnit;
    out << " = " << std::fixed << std::setprecision(2) << ratio;
    if (!c.unit.empty()) {
      out << " (" << std::setprecision(4) << subjectPerUnit * 1e9 << " against " << referencePerUnit * 1e9 << " ns a "
          << c.unit << ")" << std::setprecision(2);
    }
    out << " (goal <= " << c.goal << "): " << (ratio <= c.goal ? "met" : "NOT met") << '\n';
  }

  // The time of benchmark `name` less that of `less` when one is named; none
  // when either was not measured.
  std::optional<double> Seconds(const std::string& name, const std::string& less) const {
    const auto found = seconds_.find(name);
    const auto taken = seconds_.find(less);
    if (found == seconds_.end() || (!less.empty() && taken == seconds_.end())) return std::nullopt;
    return less.empty() ? found->second : found->second - taken->second;
  }

  static std::string Label(const std::string& name, const std::string& less) {
    return less.empty() ? name : "(" + name + " - " + less + ")";
  }

  std::map<std::string, double> seconds_;
};

}  // namespace

bool Compare(const Comparison& comparison) {
  Registered().push_back(comparison);
  return true;
}

BenchLayer::BenchLayer(std::int32_t width, std::int32_t height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height)) {
  for (std::int32_t y = 0; y < height; ++y) rows_.push_back(pixels_.data() + y * width);
}

void FillEveryIndex(BenchLayer& layer) {
  for (std::int32_t i = 0; i < layer.size(); ++i) layer.pixels()[i] = static_cast<std::uint8_t>(i * 7);
}

// Defaults that suit a shared machine: repetitions interleaved at random so that
// a slow spell hits every benchmark alike, reported by their medians. Arguments
// given on the command line come later and win.
int RunBenchmarks(int argc, char** argv) {
  std::vector<char*> args{argv[0]};
  static char repetitions[] = "--benchmark_repetitions=7";
  static char interleaving[] = "--benchmark_enable_random_interleaving=true";
  static char aggregates[] = "--benchmark_display_aggregates_only=true";
  args.insert(args.end(), {repetitions, interleaving, aggregates});
  args.insert(args.end(), argv + 1, argv + argc);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  // A reporter of our own does not follow --benchmark_color: colour only on a terminal.
  RatioReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                               : benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

std::vector<skelvane::Point> SweepEnds() {
  std::vector<skelvane::Point> ring = skelvane::MirrorCircleQuadrant(skelvane::BuildCircleQuadrant(SweepRadius));
  ring.pop_back();
  return ring;
}

}  // namespace skelvane_bench
