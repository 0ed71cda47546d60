#include "curve_files.h"

#include "cmdtext.h"
#include "kimbo_limits.h"
#include "output_files.h"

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

bool OpenCurveFile(Console& console, rio::TextWriter& file, const std::string& name, bool clobber,
                   std::string_view before, std::string_view after) {
  if (OpenOutputFile(file, name, clobber)) return true;
  console.line(rio::FreeRecord().text(before).text(name).text(after).str());
  return false;
}

}  // namespace kimbo
