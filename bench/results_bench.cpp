// The start's look at MINAS.DAT, whatever stands there: a table of one
// record, a file of 2 GiB that is no whole number of records (damaged:
// kept aside and replaced), and a table of 2 GiB of whole records, read as
// far as a count holds. The goal: each reaches the menu as fast as the
// one-record table does, within 50 ms. The large files are sparse, so the
// disk's speed does not enter.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "results/result_record.h"
#include "results/results_reader.h"
#include "results/results_setup.h"

namespace minas {
namespace {

constexpr off_t TWO_GIGABYTES = off_t{2} << 30;

// range(0): the size of MINAS.DAT; 0 leaves the one-record table the
// first start made.
void BM_StartWithTable(benchmark::State& state) {
  char directory[] = "/tmp/minas-bench-XXXXXX";
  if (mkdtemp(directory) == nullptr || chdir(directory) != 0) {
    state.SkipWithError("no scratch directory");
    return;
  }
  PlayerName name;
  name.assign(DEFAULT_PLAYER_NAME);
  const ResultRecord defaultRecord{name, DEFAULT_RESULT_SECONDS, 0, 0};
  std::uint16_t recordCount = 0;
  setUpResultsFile(defaultRecord, recordCount);
  const off_t size = static_cast<off_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    (void)std::remove("MINAS.BAD");
    if (size > 0 && truncate(RESULTS_FILE_NAME, size) != 0) {
      state.SkipWithError("cannot size MINAS.DAT");
      break;
    }
    state.ResumeTiming();
    setUpResultsFile(defaultRecord, recordCount);
    benchmark::DoNotOptimize(recordCount);
  }
  state.counters["records"] = recordCount;
  (void)!std::system(("rm -rf '" + std::string(directory) + "'").c_str());
  (void)!chdir("/");
}
BENCHMARK(BM_StartWithTable)
    ->Arg(0)
    ->Arg(TWO_GIGABYTES)
    ->Arg(TWO_GIGABYTES / RESULT_RECORD_SIZE * RESULT_RECORD_SIZE)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace minas
