// kimbo's log: 68,508 report records (a long scripted session) to the console alone, and to
// the console and the log, the log held open with one write per record as now, or opened and
// closed for every record as before; and bare write() calls, the floor of a log that keeps
// every record on a kill. The console is a buffered stream to /dev/null, so the report goes
// to a file: --benchmark_out=<file> --benchmark_out_format=console.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "kimbo_console.h"
#include "recordio.h"
#include "report_output.h"

namespace {

constexpr int kRecords = 68508;

const std::vector<std::string>& Records() {
  static const std::vector<std::string> records = [] {
    std::vector<std::string> r;
    for (int k = 0; k < kRecords; ++k)
      r.push_back("  Mean          = " + rio::F(k * 0.25, 14, 5) + "  Stand. Dev.  = " + rio::F(k * 0.5, 14, 5));
    return r;
  }();
  return records;
}

std::string LogName() {
  return (std::filesystem::temp_directory_path() / ("log_bench_" + std::to_string(::getpid()) + ".log")).string();
}

// The session's records through kimbo's report path; with a log when asked.
void BM_KimboReport(benchmark::State& state) {
  const bool withLog = state.range(0) != 0;
  std::FILE* quiet = std::freopen("/dev/null", "w", stdout);
  if (!quiet) state.SkipWithError("no /dev/null");
  const std::string name = LogName();
  for (auto _ : state) {
    std::filesystem::remove(name);
    kimbo::Console console;
    kimbo::ReportOutput out(console);
    if (withLog && !out.create_log(name)) state.SkipWithError("log not created");
    out.LogOn = withLog;
    for (const std::string& r : Records()) out.report(r);
    out.close_log();
    std::fflush(stdout);
  }
  std::filesystem::remove(name);
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_KimboReport)->ArgName("log")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The earlier log writer: the file opened, appended to and closed for every record.
void BM_OpenClosePerRecord(benchmark::State& state) {
  const std::string name = LogName();
  for (auto _ : state) {
    std::filesystem::remove(name);
    for (const std::string& r : Records()) {
      rio::TextWriter file;
      if (!file.open_fixed_name(name, true)) state.SkipWithError("log not opened");
      file.line(r);
      file.close();
    }
  }
  std::filesystem::remove(name);
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_OpenClosePerRecord)->Unit(benchmark::kMillisecond);

// The floor of any log that keeps every record on a kill: one bare write() per record.
void BM_BareWritePerRecord(benchmark::State& state) {
  const std::string name = LogName();
  std::string line;
  for (auto _ : state) {
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
    if (fd < 0) state.SkipWithError("log not opened");
    for (const std::string& r : Records()) {
      line.assign(r);
      line += '\n';
      if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) state.SkipWithError("write");
    }
    ::close(fd);
  }
  std::filesystem::remove(name);
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_BareWritePerRecord)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
