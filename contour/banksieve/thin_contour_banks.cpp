#include "thin_contour_banks.h"

#include <exception>
#include <initializer_list>
#include <utility>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bank_dxf.h"
#include "bank_files.h"
#include "bank_thinning.h"
#include "file_identity.h"
#include "file_names.h"
#include "loop_report.h"
#include "messages.h"
#include "window_runs.h"

namespace banksieve {
namespace {

namespace fs = std::filesystem;

const char kLoopFileName[] = "sloop.dxf";

const char kInputWhat[] = "CONTOUR BANK data file";
const char kThinnedWhat[] = "THINNED CONTOUR BANK data file";
const char kDxfWhat[] = "PAVIN THINNED CONTOUR BANK .dxf file";
const char kLoopWhat[] = "loop bank file";

// Failures begin on a line of their own, after " -- ERROR -- ".
class Console : public contour::Console {
 public:
  using contour::Console::Console;

 protected:
  void report(std::string_view text) override {
    if (prompt_open()) line("");
    line(" -- ERROR -- " + std::string(text));
  }
};

struct FileNames {
  std::string input;   // as found (letter case and separators forgiven)
  std::string thinned;
  std::string dxf;
};

std::string WithValue(std::string text, int value) {
  if (text.empty() || text.back() != ' ') text.push_back(' ');
  return text + rio::free_int(value);
}

int ReadFlag(rio::ListReader& answers, Console& console) {
  int flag = 0;
  const rio::Status st = answers.read(flag);
  if (st == rio::Status::End) console.fail("No contour-input flag on standard input");
  if (st != rio::Status::Ok) console.fail("The contour-input flag is not an integer: " + answers.error_text());
  return flag;
}

// An empty name is refused too.
std::string AskName(Console& console, std::string_view prompt, const char* what) {
  const std::string name = contour::AskName(console, prompt, [what](const std::string&) {
    return std::string("The name of the ") + what + " is longer than 80 characters";
  });
  if (name.empty()) console.fail(std::string("No name given for the ") + what);
  return name;
}

void CheckDistinct(Console& console, const std::string& output, const char* output_what, const std::string& other,
                   const char* other_what) {
  if (rio::same_file(output, other))
    console.fail("The " + std::string(output_what) + " " + output + " is also the " + other_what +
                 ": nothing written");
}

// Opens an output, written whole beside its name; CommitOutputs puts them all in place at
// a normal end, so that a failed run leaves every earlier file as it was. With replace its
// old content goes; without, an absent file is created and an existing one is only tried
// and left as it was.
void OpenOutput(Console& console, rio::TextWriter& out, const std::string& name, bool replace, const char* what,
                rio::Whole how = rio::Whole::Replace) {
  bool ok = false;
  if (replace) {
    ok = out.open_whole(name, how);
  } else if (!rio::file_exists(name)) {
    ok = out.open_whole(name, rio::Whole::NewOnly);
  } else {
    rio::TextWriter probe;
    ok = probe.open_whole(name, how);
  }
  if (!ok) console.fail("Cannot open the " + std::string(what) + " " + name);
}

void CloseOutput(Console& console, rio::TextWriter& out, const char* what) {
  if (!out.finish()) console.fail("Cannot write the " + std::string(what) + " " + out.name());
}

void CommitOutputs(Console& console, std::initializer_list<std::pair<rio::TextWriter*, const char*>> outputs) {
  for (const auto& [out, what] : outputs)
    if (!out->commit()) console.fail("Cannot write the " + std::string(what) + " " + out->name());
}

struct Outputs {
  rio::TextWriter thinned;
  rio::TextWriter dxf;
  rio::TextWriter loops;
};

// Flag 1: the banks read with the loop report, thinned, cut to the window, drawn.
void ProcessBanks(Console& console, rio::LineSource& input, Outputs& out) {
  BankFileReader reader(input);
  BankWindow window;
  if (!reader.ReadWindow(window)) console.fail(reader.error());
  std::vector<ContourBank> banks;
  std::string label;   // of the last bank header read: every thinned record carries it
  for (ContourBank bank;;) {
    const BankFileReader::Next next = reader.ReadBank(bank);
    if (next == BankFileReader::Next::End) break;
    if (next == BankFileReader::Next::Failed) console.fail(reader.error());
    label = bank.label;
    if (IsWideLoop(bank)) WriteBankRecords(out.loops, bank.label, bank.points, kLoopPoints);
    banks.push_back(std::move(bank));
  }
  CloseOutput(console, out.loops, kLoopWhat);

  ThinningState state;
  const ThinningResult result = ThinBanks(banks, state);
  for (int i : result.written) WriteBankInWindow(window, banks[static_cast<std::size_t>(i)], label, out.thinned);
  CloseOutput(console, out.thinned, kThinnedWhat);

  std::string error;
  if (!WriteBankDxf(out.thinned, out.dxf, error)) console.fail(error);
  CloseOutput(console, out.dxf, kDxfWhat);
}

int Run(rio::LineSource& source, Console& console) {
  rio::ListReader answers(source);
  const int flag = ReadFlag(answers, console);

  FileNames names;
  names.input = rio::resolve_path(AskName(console, "  Input CONTOUR BANK data file?  :  ", kInputWhat));
  std::unique_ptr<rio::LineSource> input;
  if (flag == 1) {
    // Read once from its start, a pipe or device serves as well as a file.
    std::error_code ec;
    if (!fs::exists(names.input, ec)) console.fail(std::string(kInputWhat) + " " + names.input + " does not exist");
    if (rio::is_folder(names.input)) console.fail(std::string(kInputWhat) + " " + names.input + " is a folder, not a file");
    input = rio::LineSource::open_file(names.input);
    if (!input) console.fail("Cannot open the " + std::string(kInputWhat) + " " + names.input);
  }
  names.thinned = AskName(console, "  Output THINNED CONTOUR BANK data file?  :  ", kThinnedWhat);
  CheckDistinct(console, names.thinned, kThinnedWhat, names.input, kInputWhat);
  names.dxf = AskName(console, "  Output PAVIN THINNED CONTOUR BANK .dxf file?  :  ", kDxfWhat);
  CheckDistinct(console, names.dxf, kDxfWhat, names.input, kInputWhat);
  CheckDistinct(console, names.dxf, kDxfWhat, names.thinned, kThinnedWhat);
  CheckDistinct(console, kLoopFileName, kLoopWhat, names.input, kInputWhat);
  CheckDistinct(console, kLoopFileName, kLoopWhat, names.thinned, kThinnedWhat);
  CheckDistinct(console, kLoopFileName, kLoopWhat, names.dxf, kDxfWhat);

  // The drawing is made from the thinned bank file read back: a pipe or device cannot be.
  if (flag == 1) {
    std::error_code ec;
    const fs::file_status st = fs::status(names.thinned, ec);
    if (fs::exists(st) && !fs::is_regular_file(st))
      console.fail("The " + std::string(kThinnedWhat) + " " + names.thinned +
                   " is not a regular file: it is read back for the drawing");
  }
  // Without banks the input is only made to exist, as an empty file.
  rio::TextWriter made;
  if (flag != 1) {
    OpenOutput(console, made, names.input, false, kInputWhat);
    CloseOutput(console, made, kInputWhat);
  }
  // Flag 1 writes them all anew, flag 0 empties the two named ones; any other flag only
  // makes sure they exist.
  Outputs out;
  OpenOutput(console, out.thinned, names.thinned, flag == 0 || flag == 1, kThinnedWhat);
  OpenOutput(console, out.dxf, names.dxf, flag == 0 || flag == 1, kDxfWhat);
  console.line("");
  OpenOutput(console, out.loops, kLoopFileName, flag == 1, kLoopWhat, rio::Whole::FixedName);
  console.line("");

  switch (flag) {
    case 1:
      console.line(WithValue(" CONTOUR BANKS ARE BEING PROCESSED", flag));
      ProcessBanks(console, *input, out);
      CommitOutputs(console, {{&out.loops, kLoopWhat}, {&out.thinned, kThinnedWhat}, {&out.dxf, kDxfWhat}});
      return 0;
    case 0:
      console.line(WithValue(" NO CONTOUR BANKS ", flag));
      CloseOutput(console, out.thinned, kThinnedWhat);
      CloseOutput(console, out.dxf, kDxfWhat);
      CloseOutput(console, out.loops, kLoopWhat);
      CommitOutputs(console, {{&made, kInputWhat},
                              {&out.thinned, kThinnedWhat},
                              {&out.dxf, kDxfWhat},
                              {&out.loops, kLoopWhat}});
      console.line("OutPut files are closed");
      return 0;
    default: console.line(" CHECK CONTOUR BANK INPUT"); return kFailureStatus;
  }
}

}  // namespace

int ThinContourBanks(rio::LineSource& answers, std::FILE* console_stream) {
  Console console(answers, console_stream);
  try {
    try {
      console.stop(Run(answers, console));
    } catch (const std::exception& e) {   // out of memory, above all
      console.line(std::string(" -- ERROR -- ") + e.what());
      console.stop(kFailureStatus);
    }
  } catch (const support::ProgramExit& end) {
    return end.status;
  }
}

}  // namespace banksieve
