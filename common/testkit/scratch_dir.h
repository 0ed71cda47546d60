// A private scratch folder for each test and whole-file helpers.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testkit {

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The lines of a text, without their line ends.
inline std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// How often a part stands in a text, overlapping places included.
inline int Occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
  return n;
}

inline std::vector<std::string> ReadLines(const std::string& path) { return SplitLines(ReadFile(path)); }

// A fresh folder under the system's temporary directory, removed with the object. The name
// is the process id and a serial, kept short: some readers use only the first 80
// characters of a file name.
class ScratchDir {
 public:
  ScratchDir() {
    static std::atomic<int> serial{0};
    path_ = std::filesystem::temp_directory_path() /
            ("tk" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ec;
    if (!home_.empty()) std::filesystem::current_path(home_, ec);
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return home_.empty() ? full(name) : name; }
  // The absolute name, entered or not.
  std::string full(const std::string& name) const { return (path_ / name).string(); }

  // Makes the folder the working directory until the object goes, and file() and write()
  // name files relative to it: the model's, kimbo's and prep's readers keep only the first
  // 80 characters of a name, which a long TMPDIR alone may fill.
  void enter() {
    if (!home_.empty()) return;
    home_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  // Writes a file in the folder and returns its path.
  std::string write(const std::string& name, const std::string& text) const {
    WriteFile(file(name), text);
    return file(name);
  }

 private:
  std::filesystem::path path_;
  std::filesystem::path home_;   // the working directory before enter()
};

// A test with its own scratch folder.
class ScratchTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return dir.file(name); }

  ScratchDir dir;
};

// A test that works inside its scratch folder and names its files relative to it.
class InScratchTest : public ScratchTest {
 protected:
  InScratchTest() { dir.enter(); }
};

}  // namespace testkit
