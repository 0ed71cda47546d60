#include "curve_files.h"

#include "cmdtext.h"
#include "kimbo_limits.h"

namespace kimbo {

std::string VersionRecord(std::string_view text) { return rio::FreeRecord().text(text).r(kVersion).str(); }

std::string DataFileRecord(std::string_view genericName) {
  const int end = cmdtext::FirstWordLength(genericName, kLineWidth);
  return rio::FreeRecord()
      .text(" Data filename ")
      .text(genericName.substr(0, static_cast<std::size_t>(end)))
      .text(".rst2")
      .str();
}

}  // namespace kimbo
