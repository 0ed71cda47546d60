// The console's cost per line, to a file and through a pipe (a reader thread drains it, as
// tee or a pager would): stdio line by line (a write() per line, as the console was), the
// held console line by line, and the held console in blocks of 25 lines (a report block of
// the model), each block sent by flush_console. The lines go where standard output goes, so
// the report goes to a file: --benchmark_out=<file> --benchmark_out_format=console.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "recordio.h"

namespace {

// Standard output as the program starts, before the console is held.
std::FILE* const plainStdout = stdout;

enum Target { File, Pipe };
enum Way { StdioLines, HeldLines, HeldBlocks };
constexpr int kBlock = 25;

// A model report line.
const std::string kLine = " t=50  Mean Elevation          = 14.95507";

// Standard output (descriptor 1) led to a file or a drained pipe while the object lives.
class Redirected {
 public:
  explicit Redirected(Target target) : saved_(::dup(STDOUT_FILENO)) {
    int to = -1;
    if (target == File) {
      path_ = (std::filesystem::temp_directory_path() / ("console_bench_" + std::to_string(::getpid()))).string();
      to = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    } else {
      int ends[2];
      if (::pipe2(ends, O_CLOEXEC) == 0) {
        to = ends[1];
        reader_ = std::thread([in = ends[0]] {
          static char sink[1 << 16];
          while (::read(in, sink, sizeof sink) > 0) {
          }
          ::close(in);
        });
      }
    }
    ::dup2(to, STDOUT_FILENO);
    ::close(to);
  }
  ~Redirected() {
    ::dup2(saved_, STDOUT_FILENO);   // the pipe's last write end closes: the reader ends
    ::close(saved_);
    if (reader_.joinable()) reader_.join();
    if (!path_.empty()) std::filesystem::remove(path_);
  }
  Redirected(const Redirected&) = delete;
  Redirected& operator=(const Redirected&) = delete;

 private:
  int saved_;
  std::string path_;
  std::thread reader_;
};

// A record as the model's console writes it: the text, then its line end.
void Put(std::FILE* f) {
  std::fwrite(kLine.data(), 1, kLine.size(), f);
  std::fputc('\n', f);
}

void BM_ConsoleLine(benchmark::State& state) {
  const auto target = static_cast<Target>(state.range(0));
  const auto way = static_cast<Way>(state.range(1));
  Redirected redirected(target);
  if (way != StdioLines)
    rio::install_program_signals(way == HeldBlocks ? rio::ConsoleOutput::Blocks : rio::ConsoleOutput::Lines);
  std::FILE* const out = way == StdioLines ? plainStdout : stdout;
  int k = 0;
  for (auto _ : state) {
    Put(out);
    if (way == HeldBlocks && ++k == kBlock) {
      rio::flush_console();
      k = 0;
    }
  }
  std::fflush(out);
  rio::flush_console();
  state.SetItemsProcessed(state.iterations());
}

void Cases(benchmark::internal::Benchmark* b) {
  b->ArgNames({"pipe", "way"});
  for (const int target : {File, Pipe})
    for (const int way : {StdioLines, HeldLines, HeldBlocks}) b->Args({target, way});
}

BENCHMARK(BM_ConsoleLine)->Apply(Cases)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // stdio's own way on a file or pipe is in blocks: line by line, as the console was.
  std::setvbuf(plainStdout, nullptr, _IOLBF, 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
