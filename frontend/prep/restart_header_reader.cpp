#include "restart_header_reader.h"

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cmdtext.h"
#include "front_end_state.h"
#include "kept_input.h"
#include "model_parameters.h"
#include "run_prep_state.h"

namespace prep {

namespace {

constexpr int kHeaderWidth = 30;
// Files without a header line are of this version.
constexpr double kUnmarkedVersion = 6.33;

// Thresholds compared as the model compares them, in single precision, so that a file
// reads the same here and in the model (a header of 6.33 falls under the 6.33 row).
bool AtOrBelow(double version, float threshold) { return static_cast<float>(version) <= threshold; }

void ReadFailure(std::string_view message, std::string_view where) {
  shell::WriteConsoleLine(message);
  shell::WriteConsoleLine(where);
}

// A block read that did not complete: end of file, or the block's own message.
bool BlockRead(rio::Status st, const rio::ListReader& in, std::string_view message) {
  if (st == rio::Status::Ok) return true;
  ReadFailure(st == rio::Status::End ? " -- Premature END TO RST2 file" : message, in.error_text());
  return false;
}

// Reals of the block that are NaN or infinite are refused like a value that is no number,
// naming the file and the parameter.
bool FiniteReals(rio::ListReader& in, const shell::ParameterSet& block, std::size_t count) {
  const std::size_t bad = rio::first_non_finite(std::span<const double>(block.reals.data(), count));
  if (bad == count) return true;
  shell::WriteConsoleLine(
      " -- " + rio::non_finite_read_text(in.source().name(), "Parameter " + std::to_string(21 + bad)));
  return false;
}

template <class T, std::size_t N>
rio::Status ReadValues(rio::ListReader& in, std::array<T, N>& values, std::size_t count) {
  std::vector<rio::Target> targets;
  targets.reserve(count);
  for (std::size_t k = 0; k < count; ++k) targets.emplace_back(&values[k]);
  return in.read(std::span<const rio::Target>(targets));
}

bool HasHeaderWord(std::string_view header) {
  return header.substr(0, 7) == "LANDRIX" || header.substr(1, 7) == "LANDRIX" || header.substr(1, 6) == "VORNIC" ||
         header.substr(0, 6) == "VORNIC";
}

void FailedOpen(std::string_view name) {
  shell::WriteConsoleLine(rio::fixed("  -- Unable TO OPEN the RESTART input file " + rio::fixed(name, 50), 255));
}

}  // namespace

shell::ParameterSet& RestartParameters() {
  static shell::ParameterSet block;
  return block;
}

bool ReadParameterBlockV6(rio::ListReader& in, shell::ParameterSet& block) {
  constexpr std::string_view kError = " -- Error reading RST2 file";
  block.integers.fill(0);
  block.reals.fill(0.0);
  int count = 0;
  return BlockRead(in.read(count), in, kError) && BlockRead(ReadValues(in, block.integers, 8), in, kError) &&
         BlockRead(ReadValues(in, block.reals, 33), in, kError) && FiniteReals(in, block, 33);
}

bool ReadParameterBlockV7(rio::ListReader& in, double version, shell::ParameterSet& block) {
  constexpr std::string_view kError = " -- Error reading header of RST2 file";
  if (!BlockRead(ReadValues(in, block.integers, 20), in, kError) ||
      !BlockRead(ReadValues(in, block.reals, 50), in, kError) || !FiniteReals(in, block, 50))
    return false;
  // Before 7.03 a file holds one name line; the model reads the fixed points after it.
  const std::size_t lines = AtOrBelow(version, 7.02f) ? 1 : block.files.size();
  std::string line;
  for (std::size_t k = 0; k < block.files.size(); ++k) {
    if (k < lines) {
      if (!BlockRead(in.read_line(line), in, kError)) return false;
      block.files[k] = rio::fixed(line, kNameWidth);
    } else {
      block.files[k] = BlankName();
    }
  }
  return true;
}

void FixRestartVersion(double version, shell::ParameterSet& p) {
  if (AtOrBelow(version, 6.33f)) p.Real(44) = p.Real(44) / std::pow(p.Real(38), p.Real(47));
  if (AtOrBelow(version, 6.38f)) {
    for (const int n : {23, 24, 30, 31, 32, 33, 34}) p.Real(n) = 0.0;
    p.Real(36) = 1.0;
    p.Real(37) = 1.0;
  }
  if (AtOrBelow(version, 6.41f)) p.Real(25) = 1.0e6;
  if (AtOrBelow(version, 6.99f)) {
    p.Real(28) = 1.0;
    for (std::string& name : p.files) name = BlankName();
  }
}

bool OpenRestartFile(std::string_view name, double& version) {
  const int last = cmdtext::TrimmedLength(name, static_cast<int>(kNameWidth));
  const std::string trimmed(name.substr(0, static_cast<std::size_t>(last)));
  const std::string_view extension = last >= 5 ? std::string_view(trimmed).substr(trimmed.size() - 5) : "";
  if (extension != ".rst2" && extension != ".RST2") {
    shell::WriteConsoleLine("FATAL ERROR " + rio::fixed(name, 40) + " is not a supported restart file");
    return false;
  }
  // A folder opens and reads as nothing: said as what it is, not as a bad header.
  if (rio::is_folder(trimmed)) {
    shell::WriteConsoleLine(" -- " + trimmed + " is a folder, not a file");
    return false;
  }
  // Read again from its start when it has no header word: a pipe's bytes are kept for that.
  rio::KeptInput kept;
  std::unique_ptr<rio::LineSource> file = kept.open(rio::resolve_path(trimmed));
  if (!file) {
    FailedOpen(name);
    return false;
  }
  rio::ListReader in(*file);
  std::string line;
  if (!BlockRead(in.read_line(line), in, " -- Error reading header of RST2 file")) return false;
  const std::string header = rio::fixed(line, kHeaderWidth);
  double read = kUnmarkedVersion;
  if (HasHeaderWord(header)) {
    const std::optional<double> v = rio::parse_F_field(rio::column(header, 9, 21));
    if (!v) {
      ReadFailure(" -- Error reading header of RST2 file",
                  "Error reading " + file->name() + " at line 1: bad version '" + rio::column(header, 9, 21) + "'");
      return false;
    }
    read = *v;
  } else if (!file->rewind()) {
    FailedOpen(name);
    return false;
  }

  shell::ParameterSet block = RestartParameters();
  if (read < 7.0 ? !ReadParameterBlockV6(in, block) : !ReadParameterBlockV7(in, read, block)) return false;
  file.reset();
  FixRestartVersion(read, block);
  if (block.Real(landrix::pn::GridXY) == 0.0) {
    block.Real(landrix::pn::GridXY) = 1.0;
    block.Real(landrix::pn::East) = 0.0;
    block.Real(landrix::pn::North) = 0.0;
  }
  if (AtOrBelow(read, 7.07f)) {
    block.Real(42) = 1.0;
    block.Real(50) = 1.0;
    // As the model reads such files.
    block.Integer(15) = 0;
    block.Integer(16) = 1;
  }
  RestartParameters() = block;
  version = read;
  return true;
}

}  // namespace prep
