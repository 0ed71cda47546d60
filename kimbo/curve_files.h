// Records shared by the distribution files of ANALYSE (".ase", ".cad",
// ".hyp", ".wth", ".wth2" and their companions).
#pragma once

#include <string>
#include <string_view>

#include "kimbo_console.h"
#include "recordio.h"

namespace kimbo {

// The text followed by the program's version as a real.
std::string VersionRecord(std::string_view text);
// " Data filename " and the whole generic name followed by ".rst2".
std::string DataFileRecord(std::string_view genericName);

}  // namespace kimbo
