#include "curve_files.h"

#include "kimbo_limits.h"

namespace kimbo {

std::string VersionRecord(std::string_view text) { return rio::FreeRecord().text(text).r(kVersion).str(); }

std::string DataFileRecord(std::string_view genericName) {
  // The whole name: the files of a series whose names hold blanks each name their own.
  return rio::FreeRecord().text(" Data filename ").text(rio::trim_right(genericName)).text(".rst2").str();
}

}  // namespace kimbo
