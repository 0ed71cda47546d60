#include "inflow_file.h"

#include <cmath>
#include <string>

#include "edge_tabs.h"
#include "io_errors.h"
#include "message_values.h"
#include "messages.h"
#include "model_parameters.h"
#include "recordio.h"
#include "unread_values.h"

namespace landrix {

namespace {

// Prints point k as "(i,j) area value". It multiplies the stored values by areaScale and
// lengthScale, which undoes the division made when the point was read. k must lie in
// 0..InflowCount-1.
void ReportPoint(const char* lead, const InflowList& inflow, int k) {
  const ProgramParameters& prog = Program();
  const auto& node = inflow.InflowNodes[static_cast<std::size_t>(k)];
  const auto& value = inflow.InflowValues[static_cast<std::size_t>(k)];
  support::MessageIID(0, lead, node[0], ",", node[1], ") ", value[0] * prog.areaScale, " ",
                      value[1] * prog.lengthScale);
}

}  // namespace

void ReadInflowFile(std::string_view file, std::int32_t mode, int nx, int ny, InflowList& inflow) {
  const std::string name(rio::trim_right(file));
  EndIfFolder(name);
  auto source = rio::LineSource::open_text_file(rio::resolve_path(name));
  if (!source) support::MessageI(1, "Error opening file for ModeRunoff =", mode, "in " + name);
  rio::ListReader in(*source);
  // Captures source by reference, so the line number it reports is the one current at the failure,
  // not the one at creation.
  const auto readError = [&] { FileLayerError("Reading the inflow file", name, source->line_number()); };

  std::string line;
  if (in.read_line(line) != rio::Status::Ok) readError();
  // The header is tested on a copy: edge tabs become blanks and the text is fixed to 20 columns.
  // Comparing 15 characters with " LANDRIX RUNOFF" and 14 with kRunoffHeader accepts the header
  // with or without one leading blank. The untouched line is kept for the error message.
  std::string head = line;
  rio::edge_tabs_as_blanks(head);
  head = rio::fixed(head, 20);
  if (head.substr(0, 15) != " LANDRIX RUNOFF" && head.substr(0, 14) != kRunoffHeader)
    EndOnFileError("Specified file for ModeRunoff =" + std::to_string(mode) + " is not a LANDRIX runoff DATA file: " +
                   AtLineOf(name, 1, line) + " (line 1 begins with LANDRIX RUNOFF)");
  for (int k = 2; k <= 4; ++k)
    if (in.read_line(line) != rio::Status::Ok) readError();
  std::int32_t n = 0;
  if (in.read(n) != rio::Status::Ok) readError();
  RefuseItemsLeft(in, name, "line 5 holds the number of inflow points alone");
  const std::string countLine = AtLineOf(name, source->line_number());
  // The count is checked before any point is stored, so the loop below writes only indices 0..n-1
  // with n in 0..kMaxInflowPoints.
  if (n > kMaxInflowPoints)
    EndOnFileError("Too many inflow points in " + countLine + ": " + std::to_string(n) + " > " +
                   std::to_string(kMaxInflowPoints));
  if (n < 0) EndOnFileError("Negative number of inflow points in " + countLine + ": " + std::to_string(n));
  inflow.InflowCount = n;

  const ProgramParameters& prog = Program();
  for (int k = 0; k < n; ++k) {
    std::int32_t i = 0, j = 0;
    double area = 0.0, value = 0.0;
    const rio::Status read = in.read(i, j, area, value);
    // A file that ends early gets its own message with the progress made. For example, a count of
    // 3 with only two point lines reports "after 2 of the 3".
    if (read == rio::Status::End)
      EndOnFileError("Inflow file " + name + " ends at line " + std::to_string(source->line_number()) + ", after " +
                     std::to_string(k) + " of the " + std::to_string(n) + " inflow points its count on line 5 gives");
    if (read != rio::Status::Ok) readError();
    RefuseItemsLeft(in, name, "an inflow point reads i j area value");
    // Checked before scaling, so a NaN or infinity never reaches the stored values.
    if (!std::isfinite(area) || !std::isfinite(value))
      EndOnNonFinite(name, "inflow point " + std::to_string(k + 1) + ", line " + std::to_string(source->line_number()));
    // Coordinates are 1-based and inclusive, so i = 0 or i = nx + 1 is refused.
    if (i < 1 || i > nx || j < 1 || j > ny)
      EndOnFileError("  -- Coordinates of inflow point incorrect in " + AtLineOf(name, source->line_number()) + ": " +
                     rio::node_text(i, j));
    inflow.InflowNodes[static_cast<std::size_t>(k)] = {i, j};
    // Values are stored in internal units. With areaScale 100, an area of 500 in the file is
    // stored as 5.
    inflow.InflowValues[static_cast<std::size_t>(k)] = {area / prog.areaScale, value / prog.lengthScale};
  }

  // Extra lines after the n-th point end the run instead of being ignored.
  RefuseLinesAfter(in, name, "the inflow points its count on line 5 gives (" + std::to_string(n) + ")");

  support::MessageI(0, " -- Summary inflow DATA Total DATA= ", n);
  // Without points there is no first or last one to show.
  if (n > 0) {
    // With a single point, the first and last lines show the same point.
    ReportPoint("    First DATA= (", inflow, 0);
    ReportPoint("     Last DATA= (", inflow, n - 1);
  }
}

}  // namespace landrix
