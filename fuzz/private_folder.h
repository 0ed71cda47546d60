// Every fuzz target works in a fresh folder of its own: readers open files by name, the
// programs write their outputs and logs beside them.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// Moves into a fresh folder of its own once per process; it is removed at exit.
inline void EnterPrivateFolder() {
  static const bool entered = [] {
    static std::string folder = (std::filesystem::temp_directory_path() / "suite-fuzz.XXXXXX").string();
    if (!::mkdtemp(folder.data()) || ::chdir(folder.c_str()) != 0) std::abort();
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(folder, ec);
    });
    return true;
  }();
  (void)entered;
}
