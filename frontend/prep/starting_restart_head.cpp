/*
 * Writes the head of a starting restart file. First comes the header record, then the parameter
 * set's integers six to a record and its reals five to a record. Then come the file names, each
 * padded or cut to kNameWidth, and the two records "1" and "1 1". Each number goes in its fixed
 * field when that field shows it faithfully; otherwise it is written as a blank followed by its
 * exact free form, so neighbouring values stay apart.
 */
#include "starting_restart_head.h"

#include <cstddef>

#include "run_prep_state.h"

namespace prep {

namespace {

// True when F15.6 rounds the value to nothing but zeros: 1e-7, for example, shows as 0.000000.
bool ShowsOnlyZeros(const std::string& field) { return field.find_first_of("123456789") == std::string::npos; }

// A field that fills its width would run into the field before it.
void PutInteger(std::string& line, int v) {
  const std::string field = rio::I(v, 10);
  // A leading blank is the separator from the field before; a full-width value has none and goes
  // free form instead.
  if (field.front() == ' ') {
    line += field;
  } else {
    line += ' ';
    line += rio::free_int(v);
  }
}

void PutReal(std::string& line, double v) {
  const std::string field = rio::F(v, 15, 6);
  // Free form is used for overflow asterisks, for a full field, or when a value other than zero
  // would print as zero.
  if (field.front() == ' ' && field.find('*') == std::string::npos && !(v != 0.0 && ShowsOnlyZeros(field))) {
    line += field;
  } else {
    line += ' ';
    line += rio::free_real64_exact(v);
  }
}

}  // namespace

std::string StartingHeader(float version) { return " LANDRIX" + rio::F(double(version), 13, 2); }

void WriteStartingHead(rio::TextWriter& out, float version, const shell::ParameterSet& p) {
  out.line(StartingHeader(version));
  std::string line;
  for (std::size_t k = 0; k < p.integers.size(); ++k) {
    PutInteger(line, p.integers[k]);
    // The last integer record may hold fewer than six when the count is not a multiple of six.
    if (k % 6 == 5 || k + 1 == p.integers.size()) {
      out.line(line);
      line.clear();
    }
  }
  for (std::size_t k = 0; k < p.reals.size(); ++k) {
    PutReal(line, p.reals[k]);
    if (k % 5 == 4) {
      out.line(line);
      line.clear();
    }
  }
  for (const std::string& name : p.files) out.line(rio::fixed(name, kNameWidth));
  out.line("1");
  out.line("1 1");
}

}  // namespace prep
