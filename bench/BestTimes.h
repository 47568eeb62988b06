#pragma once
// Runs a benchmark program with a console reporter that keeps the best time per iteration of
// each benchmark's repetitions (the one least disturbed by other work on the machine), and
// hands those times, by benchmark name without "/repeats:N", to `summary` at the end.
#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {
using TBestTimes = std::map<std::string, double>; // seconds per iteration

class TBestTimesReporter : public benchmark::ConsoleReporter {
public:
  explicit TBestTimesReporter(std::function<void(const TBestTimes&)> summary)
      : FSummary(std::move(summary)) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
      std::string name = r.benchmark_name();
      name = name.substr(0, name.find("/repeats"));
      const double t = r.real_accumulated_time / double(r.iterations);
      auto it = FTimes.find(name);
      if (it == FTimes.end() || t < it->second) FTimes[name] = t;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    FSummary(FTimes);
  }

private:
  std::function<void(const TBestTimes&)> FSummary;
  TBestTimes FTimes;
};

int RunWithBestTimes(int argc, char** argv, std::function<void(const TBestTimes&)> summary) {
  benchmark::Initialize(&argc, argv);
  TBestTimesReporter reporter(std::move(summary));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
} // namespace
