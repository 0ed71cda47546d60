#include "raw_grid_nodes.h"

#include <cmath>
#include <cstddef>

#include "gridded_raw_input.h"
#include "raw_no_data.h"

namespace prep {

namespace {

constexpr std::string_view kAbsentFields = "000005000 ";
constexpr int kElevationField = 4;

bool IsGridRecord(std::string_view record) { return record.starts_with("grid"); }

// The column of a field, 0 when the file does not supply it within the ten columns read.
int ColumnOf(const RawColumns& columns, int field) {
  const int c = columns[static_cast<std::size_t>(field - 1)];
  return c >= 1 && c <= kRawFields ? c : 0;
}

// Area and direction: the value made whole as the model's integers are.
void PutWhole(std::string& line, double v) {
  const double t = std::trunc(v + 0.00001);
  if (t >= -99999.0 && t <= 999999.0)
    rio::put_I(line, static_cast<long long>(t), 6);
  else if (std::fabs(t) < 9.0e18)
    line += rio::free_int(static_cast<long long>(t));
  else
    line += rio::free_real64_exact(t);
}

// Whether a value the node record would carry is NaN or infinite, which no reader takes.
bool CarriesNonFinite(const RawValues& v, const RawColumns& columns) {
  for (int f = 1; f <= kRawFields; ++f)
    if (const int c = ColumnOf(columns, f); c > 0 && !std::isfinite(v[static_cast<std::size_t>(c - 1)])) return true;
  return false;
}

}  // namespace

bool ReadGridValues(std::string_view record, RawValues& v) {
  v.fill(0.0);
  const int last = static_cast<int>(rio::trim_right(record).size());
  int pos = 5;
  for (std::size_t k = 0; k < v.size() && pos <= last; ++k) {
    int end = pos;
    if (!ReadRealToken(record, last, pos, v[k], end)) return false;
    pos = end + 2;
  }
  return true;
}

void BuildRawNodeRecord(const RawValues& v, const RawColumns& columns, std::string& line) {
  line.clear();
  for (int f = 1; f <= kRawFields; ++f) {
    if (f > 1) line += ' ';
    const int c = ColumnOf(columns, f);
    if (c == 0)
      line += kAbsentFields[static_cast<std::size_t>(f - 1)];
    else if (f == 5 || f == 6)
      PutWhole(line, v[static_cast<std::size_t>(c - 1)]);
    else
      rio::put_E_lettered(line, v[static_cast<std::size_t>(c - 1)], 15, 7);
  }
}

bool FindFirstGridRecord(rio::LineSource& raw, std::string& record, std::string& error) {
  rio::Status st = raw.read_line(record);
  while (st == rio::Status::Ok && !record.starts_with("par")) st = raw.read_line(record);
  // The dimension record and the one after it, as the header reader left them.
  for (int k = 0; k < 2 && st == rio::Status::Ok; ++k) st = raw.read_line(record);
  if (st == rio::Status::Ok) st = raw.read_line(record);
  while (st == rio::Status::Ok && !IsGridRecord(record)) st = raw.read_line(record);
  if (st == rio::Status::Ok) return true;
  error = (st == rio::Status::End ? "No grid records in " : "Error reading ") + raw.name() + " after line " +
          std::to_string(raw.line_number());
  return false;
}

bool WriteRawNodeRecords(rio::LineSource& raw, std::string& record, const RawColumns& columns, int nx, int ny,
                         rio::TextWriter& out, std::vector<std::string>& boundary, RawNodeCounters& at,
                         std::string& error) {
  const int elevation = ColumnOf(columns, kElevationField);
  RawValues v{};
  std::string line;
  at = RawNodeCounters{};
  // The records against the grid they must fill, for the messages.
  const auto counts = [&](long long records) {
    return ": " + std::to_string(records) + " grid records for " + std::to_string(nx) + " by " + std::to_string(ny) +
           " nodes";
  };
  for (;;) {
    if (!ReadGridValues(record, v)) {
      error = "Error reading " + raw.name() + " at line " + std::to_string(raw.line_number()) +
              ": a value that is not a number";
      return false;
    }
    if (CarriesNonFinite(v, columns)) {
      error = rio::non_finite_read_text(raw.name(), "line " + std::to_string(raw.line_number()));
      return false;
    }
    if (elevation > 0)
      boundary[static_cast<std::size_t>(at.j - 1)][static_cast<std::size_t>(at.i - 1)] =
          landrix::RawNoDataElevation(v[static_cast<std::size_t>(elevation - 1)]) ? '.' : '*';
    BuildRawNodeRecord(v, columns, line);
    out.line(line);
    if (at.i == nx && at.j == ny) break;
    const rio::Status st = raw.read_line(record);
    if (st != rio::Status::Ok || !IsGridRecord(record)) {
      error = (st == rio::Status::Error ? "Error reading " : "Premature end of grid records in ") + raw.name() +
              (st == rio::Status::Ok ? " at line " : " after line ") + std::to_string(raw.line_number());
      if (st != rio::Status::Error) error += counts(static_cast<long long>(at.j - 1) * nx + at.i);
      return false;
    }
    if (++at.i > nx) {
      at.i = 1;
      ++at.j;
    }
  }
  // A record too many would put every node after a lost or doubled one a node off: the
  // grid records that run on are counted and refused. A record of another kind (a later
  // frame's "time") ends them.
  long long extra = 0, firstExtra = 0;
  rio::Status st;
  while ((st = raw.read_line(record)) == rio::Status::Ok && IsGridRecord(record))
    if (++extra == 1) firstExtra = raw.line_number();
  if (st == rio::Status::Error) {
    error = "Error reading " + raw.name() + " after line " + std::to_string(raw.line_number());
    return false;
  }
  if (extra == 0) return true;
  error = "Too many grid records in " + raw.name() + " at line " + std::to_string(firstExtra) +
          counts(static_cast<long long>(nx) * ny + extra);
  return false;
}

}  // namespace prep
