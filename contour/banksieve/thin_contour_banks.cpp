#include "thin_contour_banks.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bank_dxf.h"
#include "bank_files.h"
#include "bank_thinning.h"
#include "loop_report.h"
#include "window_runs.h"

namespace banksieve {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kNameField = 80;
const char kLoopFileName[] = "sloop.dxf";

const char kInputWhat[] = "CONTOUR BANK data file";
const char kThinnedWhat[] = "THINNED CONTOUR BANK data file";
const char kDxfWhat[] = "PAVIN THINNED CONTOUR BANK .dxf file";
const char kLoopWhat[] = "loop bank file";

// Thrown once the failure has been reported.
struct Stopped {};

class Console {
 public:
  explicit Console(std::FILE* out) : out_(out) {}
  void Line(std::string_view record) {
    std::fwrite(record.data(), 1, record.size(), out_);
    std::fputc('\n', out_);
    open_line_ = false;
  }
  // Leaves the cursor on the line, for the answer.
  void Prompt(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), out_);
    std::fflush(out_);
    open_line_ = true;
  }
  [[noreturn]] void Fail(const std::string& text) {
    if (open_line_) Line("");
    Line(" -- ERROR -- " + text);
    throw Stopped{};
  }

 private:
  std::FILE* out_;
  bool open_line_ = false;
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
  if (st == rio::Status::End) console.Fail("No contour-input flag on standard input");
  if (st != rio::Status::Ok) console.Fail("The contour-input flag is not an integer: " + answers.error_text());
  return flag;
}

// A whole-line answer; the end of the answers counts as an empty line. A longer name is
// refused rather than cut: a cut name would open, or create, some other file.
std::string AskName(rio::ListReader& answers, Console& console, std::string_view prompt, const char* what) {
  console.Prompt(prompt);
  std::string line;
  if (answers.read_line(line) != rio::Status::Ok) line.clear();
  const std::string_view name = rio::trim_right(line);
  if (name.size() > kNameField) console.Fail(std::string("The name of the ") + what + " is longer than 80 characters");
  if (name.empty()) console.Fail(std::string("No name given for the ") + what);
  return std::string(name);
}

fs::path Canonical(const std::string& name) {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(fs::absolute(name, ec), ec);
  return ec ? fs::path(name).lexically_normal() : p;
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec) && !ec;
  return Canonical(a) == Canonical(b);
}

void CheckDistinct(Console& console, const std::string& output, const char* output_what, const std::string& other,
                   const char* other_what) {
  if (SameFile(output, other))
    console.Fail("The " + std::string(output_what) + " " + output + " is also the " + other_what +
                 ": nothing written");
}

// Opens an output. With replace its old content goes; without, an absent file is created
// and an existing one is left as it was.
void OpenOutput(Console& console, rio::TextWriter& out, const std::string& name, bool replace, const char* what) {
  if (!out.open(name, !replace)) console.Fail("Cannot open the " + std::string(what) + " " + name);
}

void CloseOutput(Console& console, rio::TextWriter& out, const char* what) {
  if (!out.close()) console.Fail("Cannot write the " + std::string(what) + " " + out.name());
}

struct Outputs {
  rio::TextWriter thinned;
  rio::TextWriter dxf;
  rio::TextWriter loops;
};

// Flag 1: the banks read with the loop report, thinned, cut to the window, drawn.
void ProcessBanks(Console& console, rio::LineSource& input, const FileNames& names, Outputs& out) {
  BankFileReader reader(input);
  BankWindow window;
  if (!reader.ReadWindow(window)) console.Fail(reader.error());
  std::vector<ContourBank> banks;
  std::string label;   // of the last bank header read: every thinned record carries it
  for (ContourBank bank;;) {
    const BankFileReader::Next next = reader.ReadBank(bank);
    if (next == BankFileReader::Next::End) break;
    if (next == BankFileReader::Next::Failed) console.Fail(reader.error());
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
  if (!WriteBankDxf(names.thinned, out.dxf, error)) console.Fail(error);
  CloseOutput(console, out.dxf, kDxfWhat);
}

int Run(rio::LineSource& source, Console& console) {
  rio::ListReader answers(source);
  const int flag = ReadFlag(answers, console);

  FileNames names;
  names.input = rio::resolve_path(AskName(answers, console, "  Input CONTOUR BANK data file?  :  ", kInputWhat));
  std::unique_ptr<rio::LineSource> input;
  if (flag == 1) {
    std::error_code ec;
    if (!fs::is_regular_file(names.input, ec)) console.Fail(std::string(kInputWhat) + " " + names.input + " does not exist");
    input = rio::LineSource::open_file(names.input);
    if (!input) console.Fail("Cannot open the " + std::string(kInputWhat) + " " + names.input);
  }
  names.thinned = AskName(answers, console, "  Output THINNED CONTOUR BANK data file?  :  ", kThinnedWhat);
  CheckDistinct(console, names.thinned, kThinnedWhat, names.input, kInputWhat);
  names.dxf = AskName(answers, console, "  Output PAVIN THINNED CONTOUR BANK .dxf file?  :  ", kDxfWhat);
  CheckDistinct(console, names.dxf, kDxfWhat, names.input, kInputWhat);
  CheckDistinct(console, names.dxf, kDxfWhat, names.thinned, kThinnedWhat);
  CheckDistinct(console, kLoopFileName, kLoopWhat, names.input, kInputWhat);
  CheckDistinct(console, kLoopFileName, kLoopWhat, names.thinned, kThinnedWhat);
  CheckDistinct(console, kLoopFileName, kLoopWhat, names.dxf, kDxfWhat);

  // Without banks the input is only made to exist, as an empty file.
  if (flag != 1) {
    rio::TextWriter made;
    OpenOutput(console, made, names.input, false, kInputWhat);
    CloseOutput(console, made, kInputWhat);
  }
  // Flag 1 writes them all anew, flag 0 empties the two named ones; any other flag only
  // makes sure they exist.
  Outputs out;
  OpenOutput(console, out.thinned, names.thinned, flag == 0 || flag == 1, kThinnedWhat);
  OpenOutput(console, out.dxf, names.dxf, flag == 0 || flag == 1, kDxfWhat);
  console.Line("");
  OpenOutput(console, out.loops, kLoopFileName, flag == 1, kLoopWhat);
  console.Line("");

  switch (flag) {
    case 1:
      console.Line(WithValue(" CONTOUR BANKS ARE BEING PROCESSED", flag));
      ProcessBanks(console, *input, names, out);
      return 0;
    case 0:
      console.Line(WithValue(" NO CONTOUR BANKS ", flag));
      CloseOutput(console, out.thinned, kThinnedWhat);
      CloseOutput(console, out.dxf, kDxfWhat);
      console.Line("OutPut files are closed");
      return 0;
    default: console.Line(" CHECK CONTOUR BANK INPUT"); return kFailureStatus;
  }
}

}  // namespace

int ThinContourBanks(rio::LineSource& answers, std::FILE* console_stream) {
  Console console(console_stream);
  int status = kFailureStatus;
  try {
    status = Run(answers, console);
  } catch (const Stopped&) {
    status = kFailureStatus;
  } catch (const std::exception& e) {   // out of memory, above all
    console.Line(std::string(" -- ERROR -- ") + e.what());
    status = kFailureStatus;
  }
  console.Line("Stop - Program terminated.");
  std::fflush(console_stream);
  return status;
}

}  // namespace banksieve
