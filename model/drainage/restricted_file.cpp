// Reader of the restricted-direction file: a header, three comment records, the grid size
// and one record of eight allowed-direction flags (ring positions 1..8) per node, j outer.
#include <string>
#include <string_view>

#include "holders.h"
#include "edge_tabs.h"
#include "io_errors.h"
#include "message_values.h"
#include "messages.h"
#include "recordio.h"
#include "region_model_file.h"
#include "restricted.h"

namespace landrix {

namespace {

constexpr std::string_view kHeader = " LANDRIX DIRECTIONS";
constexpr int kCommentRecords = 3;

[[noreturn]] void Fatal(std::string_view text) {
  support::Message(1, text);
  throw support::ProgramExit{1};
}

// End of file and read errors after the file is open both end the run.
void Check(rio::Status status) {
  if (status == rio::Status::End) Fatal("Premature end of data in the contour bank file");
  if (status == rio::Status::Error) Fatal("Error reading the contour bank file");
}

// One I1 field: a blank reads as 0; digits and blanks are decided without the general
// field parser, which sees only the rare other characters.
long long FlagValue(char c) {
  if (c == ' ') return 0;
  if (c >= '0' && c <= '9') return c - '0';
  const auto value = rio::parse_I_field(std::string_view(&c, 1));
  if (!value) Fatal("Error reading the contour bank file");
  return *value;
}

}  // namespace

void ReadRestrictedDirections(const ParameterBlock& Sim_Parameters, AllowDirFlags& AllowDir) {
  const std::string& field = Sim_Parameters.name(pn::Directions);
  if (rio::trim_right(rio::column(field, 1, 10)).empty()) Fatal("No File Specified for Contour Banks");
  const std::string name(rio::trim_right(field));
  RequireFile(name, "Error opening the contour bank file ", AskedByMode(Sim_Parameters, pn::ModeDir, pn::Directions));
  const auto src = rio::LineSource::open_text_file(rio::resolve_path(name));
  if (!src) Fatal("Error opening the contour bank file");
  rio::ListReader reader(*src);

  std::string line;
  Check(reader.read_line(line));
  rio::edge_tabs_as_blanks(line);
  if (rio::column(line, 1, static_cast<int>(kHeader.size())) != kHeader)
    Fatal(std::string(" Specified directions file invalid") + name);
  for (int n = 0; n < kCommentRecords; ++n) Check(reader.read_line(line));

  int fileKx = 0, fileKy = 0;
  Check(reader.read(fileKx, fileKy));
  const int kx = Sim_Parameters.i(pn::Domain_X);
  const int ky = Sim_Parameters.i(pn::Domain_Y);
  if (fileKx != kx || fileKy != ky) {
    support::MessageI(1, " -- Dimensions of Grid in directions file ", fileKx, ",", fileKy, " DO not match kx,ky", kx,
                      ",", ky);
    throw support::ProgramExit{1};
  }

  if (!AllowDir.allocate(kx, ky)) support::AllocationError("AllowDir", "LANDRIX_DIRANAL2");
  for (int j = 1; j <= ky; ++j) {
    for (int i = 1; i <= kx; ++i) {
      Check(reader.read_line(line));
      const std::string_view record(line);
      for (int k = 1; k <= 8; ++k) {
        // A short record reads as blanks, and a blank flag bars the direction.
        const char c = static_cast<std::size_t>(k) <= record.size() ? record[static_cast<std::size_t>(k - 1)] : ' ';
        AllowDir.set(k, i, j, FlagValue(c) != 0);
      }
    }
  }
}

}  // namespace landrix
