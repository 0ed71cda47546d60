// Ground of the whole-program fuzz targets: one input holds the answers a program reads on
// its console and the files they name. The answers come first; each file follows as a
// line "%%name" at the start of a line and its bytes up to the next such line, e.g.
//   in.dxf
//   out.dat
//   %%in.dxf
//   0
//   SECTION
// Every input runs in the same private folder, emptied before the files are laid down, so
// that what one input wrote never shows in the next.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "private_folder.h"

namespace fuzz {

struct ProgramInput {
  std::string answers;
  std::vector<std::pair<std::string, std::string_view>> files;
};

// Splits the input. False for a file name that could leave the folder or is not a plain
// name, and for answers that name anything outside the folder: the programs create and
// replace the files their answers name, and the fuzzer must never reach beyond its folder.
inline bool SplitProgramInput(const std::uint8_t* data, std::size_t size, ProgramInput& in) {
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  std::vector<std::size_t> marks;
  for (std::size_t i = 0; i + 1 < all.size(); ++i)
    if (all[i] == '%' && all[i + 1] == '%' && (i == 0 || all[i - 1] == '\n')) marks.push_back(i);
  const std::string_view answers = all.substr(0, marks.empty() ? all.size() : marks.front());
  if (answers.find_first_of("/\\") != std::string_view::npos) return false;
  in.answers.assign(answers);
  in.files.clear();
  for (std::size_t k = 0; k < marks.size(); ++k) {
    const std::size_t start = marks[k] + 2;
    const std::size_t end = k + 1 < marks.size() ? marks[k + 1] : all.size();
    const std::size_t eol = all.find('\n', start);
    if (eol == std::string_view::npos || eol >= end) return false;
    std::string name(all.substr(start, eol - start));
    if (!name.empty() && name.back() == '\r') name.pop_back();
    if (name.empty() || name.size() > 40 || name == "." || name == ".." ||
        !std::all_of(name.begin(), name.end(), [](char c) {
          return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                 c == '_' || c == '-';
        }))
      return false;
    in.files.emplace_back(std::move(name), all.substr(eol + 1, end - eol - 1));
  }
  return true;
}

// Empties the folder and writes the input's files into it.
inline void LayDownFiles(const ProgramInput& in) {
  EnterPrivateFolder();
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(".")) std::filesystem::remove_all(entry.path(), ec);
  for (const auto& [name, bytes] : in.files) {
    std::FILE* f = std::fopen(name.c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) std::abort();
  }
}

// Where the programs' console output goes: nowhere.
inline std::FILE* NullConsole() {
  static std::FILE* f = std::fopen("/dev/null", "w");
  if (!f) std::abort();
  return f;
}

}  // namespace fuzz
