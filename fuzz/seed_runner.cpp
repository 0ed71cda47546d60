// A main for a fuzz target without libFuzzer: feeds every file of the folders it is given, in
// name order, to the target once. The test run uses it so that the seeds, and the findings kept
// among them, are read by every build; a crash or a sanitizer report names the input.
//   <target>_seeds folder...
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  // The targets work in a folder of their own: every name is made absolute first.
  std::vector<fs::path> inputs;
  for (int k = 1; k < argc; ++k) {
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(fs::absolute(argv[k]), ec))
      if (e.is_regular_file()) inputs.push_back(e.path());
    if (ec) {
      std::fprintf(stderr, "%s: cannot read the folder %s: %s\n", argv[0], argv[k], ec.message().c_str());
      return 2;
    }
  }
  if (inputs.empty()) {
    std::fprintf(stderr, "%s: no inputs\n", argv[0]);
    return 2;
  }
  std::sort(inputs.begin(), inputs.end());
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  for (const fs::path& input : inputs) {
    std::ifstream in(input, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.eof() && in.fail()) {
      std::fprintf(stderr, "%s: cannot read %s\n", argv[0], input.c_str());
      return 2;
    }
    // Said before the run, so that a crash shows which input it was.
    std::fprintf(stderr, "%s\n", input.filename().c_str());
    std::fflush(stderr);
    // A private copy, as libFuzzer gives: a read past the end is then the target's own fault.
    std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
    data.reserve(1);   // never a null pointer, not even for an empty input
    LLVMFuzzerTestOneInput(data.data(), data.size());
  }
  std::printf("%zu inputs\n", inputs.size());
  return 0;
}
