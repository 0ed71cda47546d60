#include "monte_carlo_input.h"

#include <algorithm>
#include <memory>

#include "keywords.h"
#include "message_values.h"
#include "messages.h"
#include "model_parameters.h"
#include "mode_summary.h"
#include "monte_carlo_lines.h"
#include "recordio.h"

namespace landrix {

namespace {


enum Command { kEnd = 1, kSimulations, kSeed, kParameter, kParameterList, kRstList, kB1List, kB3List, kUpliftList,
               kOthersList };
constexpr std::array<std::string_view, 10> kCommands = {
    "END", "NO_SIMULATIONS", "INITIAL_SEED", "PARAMETER", "PARAMETER_FILE_LIST", "RST_FILE_LIST",
    "B1_FILE_LIST", "B3_FILE_LIST", "UPLIFT_FILE_LIST", "OTHERS_FILE_LIST"};

// The drawable parameters by name, with the parameter number each draws.
constexpr std::array<MonteCarloName, 38> kDrawn = {{
    {"TIMEUP", 6},    {"DZ", 21},       {"DZN", 22},      {"DZTHOLD", 23},  {"QSTHOLD", 24},  {"FRANMIN", 26},
    {"1/AT", 27},     {"FRANCV", 29},   {"B3SDS", 30},    {"B3SDL", 31},    {"UPAMP", 32},    {"UPPERIOD", 33},
    {"UPPHASE", 34},  {"FRANZ", 35},    {"B3", 38},       {"M3", 37},       {"B1", 39},       {"M1", 40},
    {"N1", 41},       {"BULKDEN", 42},  {"TIMESTEP", 43}, {"B5", 44},       {"M5", 47},       {"N5", 45},
    {"SINIT", 46},    {"NOTCH", 49},    {"COVER", 50},    {"S0MAX", 51},    {"DTIME", 52},    {"OTIME", 53},
    {"B6", 57},       {"M6", 58},       {"B1(2)", 59},    {"M1(2)", 60},    {"SDRATE", 61},   {"SDEXP1", 62},
    {"SDEXP2", 63},   {"SMTHRESH", 64},
}};
constexpr std::array<std::string_view, 1> kDistributions = {"UNIFORM"};
constexpr char kKnownCommands[] =
    " (the commands are NO_SIMULATIONS, INITIAL_SEED, PARAMETER, RST_FILE_LIST and END)";
constexpr std::array<std::string_view, 2> kListModes = {"SEQUENTIAL", "RANDOM"};

std::string Trimmed(std::string_view s) { return std::string(rio::trim_right(s)); }

// The warning of a file-list command that has no effect.
std::string NotImplemented(int command) {
  constexpr std::array<std::string_view, 5> kWhat = {"PARAMETER", "Erodibility", "Runoff", "Uplift",
                                                           "Other Model"};
  const int k = command == kParameterList ? 0 : command - kB1List + 1;
  return std::string(kWhat[static_cast<std::size_t>(k)]) + " File List Not Yet Implemented";
}

std::string_view Rest(std::string_view line, int pos) {
  return line.substr(std::min<std::size_t>(line.size(), static_cast<std::size_t>(std::max(pos, 1) - 1)));
}

// A word after what a command reads would be passed over unread: such a line is not
// carried out as written, and ends the program. `read` are copies of what was read.
template <class... T>
void RequireNothingMore(std::string_view rest, std::string_view line, T... read) {
  std::string more;
  if (rio::read_from_line(rest, read..., more) == rio::Status::Ok)
    support::Message(1, "Monte-Carlo Input File line holds more than its command reads: " + Trimmed(line));
}

// The integer argument of a command; one that cannot be read ends the program.
void ReadInteger(std::string_view line, int pos, std::int32_t& value, std::string_view what, int lineNumber) {
  if (rio::read_from_line(Rest(line, pos), value) != rio::Status::Ok)
    support::MessageI(1, "Error reading " + std::string(what) + ", Line Number=", lineNumber, " " + Trimmed(line));
  RequireNothingMore(Rest(line, pos), line, value);
}

// The column after a line's last character: every word of a line counts, however long the
// line is (the scan needs a blank after the last word).
int LastColumn(std::string_view line) { return static_cast<int>(line.size()) + 1; }

int Lookup(std::string_view line, int& pos, std::span<const std::string_view> table) {
  std::string word;
  support::NextKeyword(line, pos, word, LastColumn(line));
  int index = 0;
  support::MatchKeywordList(word, table, index);
  return index;
}

constexpr auto kDrawnNames = [] {
  std::array<std::string_view, kDrawn.size()> n{};
  for (std::size_t k = 0; k < kDrawn.size(); ++k) n[k] = kDrawn[k].name;
  return n;
}();

// The names a word fits when it matches none alone, for the message that refuses it.
std::string FittedNames(std::string_view word) {
  std::string fitted;
  for (const std::string_view& name : kDrawnNames) {
    int index = 0;
    support::MatchKeywordList(word, std::span(&name, 1), index);
    if (index == 1) fitted += (fitted.empty() ? "" : ", ") + std::string(name);
  }
  return fitted;
}

// The parameter number a PARAMETER line draws; a name that is none or fits several ends
// the program.
int DrawnNumber(std::string_view line, int& pos) {
  std::string word;
  support::NextKeyword(line, pos, word, LastColumn(line));
  int index = 0;
  support::MatchKeywordList(word, kDrawnNames, index);
  if (index >= 1) return kDrawn[static_cast<std::size_t>(index - 1)].number;
  const std::string fitted = FittedNames(word);
  support::Message(1, "Invalid Monte-Carlo PARAMETER Name " + Trimmed(line) +
                          (fitted.empty() ? "" : " (" + Trimmed(word) + " fits " + fitted + ")"));
  return 0;
}

// A listed name without the blanks and tabs that end its line: a tab typed after a name is a
// blank to its user, never part of the name.
std::string_view ListedName(std::string_view line) {
  const std::size_t end = line.find_last_not_of(" \t");
  return end == std::string_view::npos ? std::string_view() : line.substr(0, end + 1);
}

// The names of a list file, one per line, each whole; blank lines are passed over.
void ReadListFile(rio::LineSource& src, std::string_view line, MonteCarloFiles& files) {
  files.names.clear();
  std::string name;
  for (;;) {
    const rio::Status st = src.read_line(name);
    if (st == rio::Status::End) break;
    if (st == rio::Status::Error)
      support::MessageI(1, "Monte-Carlo FileList error while reading input files at line ",
                        static_cast<int>(files.names.size()) + 1);
    if (ListedName(name).empty()) continue;
    if (files.names.size() == static_cast<std::size_t>(kMonteCarloMaxFiles))
      support::MessageI(1, "Monte-Carlo FileList input file has too many files  > ", kMonteCarloMaxFiles,
                        " =" + Trimmed(line));
    files.names.push_back(std::string(ListedName(name)));
  }
  if (files.names.empty())
    support::Message(1, "Monte-Carlo FileList input file holds no file names =" + Trimmed(line));
}

// NO_SIMULATIONS, INITIAL_SEED and RST_FILE_LIST set one thing each: a second such line
// leaves it unclear which the series was meant to take, and ends the program naming both.
class SingleLines {
 public:
  void Take(int command, int lineNumber, std::string_view line) {
    const auto k = std::find(kOnce.begin(), kOnce.end(), command);
    if (k == kOnce.end()) return;
    Seen& first = seen_[static_cast<std::size_t>(k - kOnce.begin())];
    if (first.lineNumber != 0)
      support::Message(1, "Monte-Carlo Input File sets " + std::string(kCommands[static_cast<std::size_t>(command - 1)]) +
                              " twice: line " + std::to_string(first.lineNumber) + " " + first.line + " and line " +
                              std::to_string(lineNumber) + " " + Trimmed(line));
    first = {lineNumber, Trimmed(line)};
  }

 private:
  static constexpr std::array<int, 3> kOnce = {kSimulations, kSeed, kRstList};
  struct Seen {
    int lineNumber = 0;
    std::string line;
  };
  std::array<Seen, kOnce.size()> seen_{};
};

}  // namespace

std::span<const MonteCarloName> MonteCarloNames() { return kDrawn; }

void MonteCarloParameterRange(std::string_view line, int& pos, MonteCarloSetup& setup) {
  const int number = DrawnNumber(line, pos);
  if (Lookup(line, pos, kDistributions) != kUniform)
    support::Message(1, "Invalid Monte-Carlo Distribution Specified " + Trimmed(line));
  MonteCarloRange& r = setup.range(number);
  r.distribution = kUniform;
  float minimum = 0.0f, maximum = 0.0f;
  if (rio::read_from_line(Rest(line, pos), minimum, maximum) != rio::Status::Ok)
    support::Message(1, "Invalid Monte-Carlo PARAMETER Range " + Trimmed(line));
  RequireNothingMore(Rest(line, pos), line, minimum, maximum);
  r.minimum = minimum;
  r.maximum = maximum;
  if (number == pn::TimeStep && (std::min(minimum, maximum) <= 0.0f || std::max(minimum, maximum) > kLargestFixedStep))
    support::Message(1, "Invalid Monte-Carlo TIMESTEP Range " + Trimmed(line) +
                            " (a drawn TimeStep is a fixed step of whole sub-steps of a year, drawn above 0 and"
                            " at most 2: a draw above 2 would run no sub-step, and the adaptive step, 0 or"
                            " below, is not drawn)");
  if (number == pn::b3 && std::min(minimum, maximum) < 0.0f)
    support::Message(1, "Invalid Monte-Carlo B3 Range " + Trimmed(line) +
                            " (b3 is the coefficient of every discharge, and a discharge cannot be negative:"
                            " a drawn b3 is 0 or above)");
  if (minimum >= maximum)
    support::MessageR(0, "Invalid Monte-Carlo PARAMETER Range Min >= Max", minimum, ">", maximum);
}

void MonteCarloFileList(std::string_view typed, std::string_view upper, int& pos, MonteCarloSetup& setup) {
  const int mode = Lookup(upper, pos, kListModes);
  if (mode != kSequential && mode != kRandom)
    support::Message(1, "Invalid Monte-Carlo FileList Option =" + Trimmed(upper));
  std::string name;
  const std::string_view rest = Rest(typed, pos);
  if (rio::read_from_line(rest, name) != rio::Status::Ok)
    support::Message(1, "Invalid Monte-Carlo FileList input file =" + Trimmed(upper));
  RequireNothingMore(rest, upper, name);
  if (!support::FileExists(true, name))
    support::Message(1, "Monte-Carlo FileList input file does not exist  =" + Trimmed(upper));
  if (rio::is_folder(name))
    support::Message(1, "Monte-Carlo FileList input file is a folder, not a file  =" + Trimmed(upper));
  const std::unique_ptr<rio::LineSource> src = rio::LineSource::open_text_file(rio::resolve_path(name));
  if (!src) support::Message(1, "Monte-Carlo FileList input file exists but cannot be opened  =" + Trimmed(upper));
  setup.restarts.mode = mode;
  setup.restarts.line = Trimmed(upper);
  ReadListFile(*src, upper, setup.restarts);
}

void MonteCarloInputReader(std::int32_t& simulations, std::int32_t& seed, MonteCarloSetup& setup) {
  simulations = 1;
  seed = 1;
  setup = MonteCarloSetup{};
  support::Message(0, "-- Reading Monte-Carlo Input File");
  const std::string file = Trimmed(ModelParameters().name(pn::MonteCarlo));
  // A restart file of a series carries ModeMCarlo 2 and the series file's name, so it
  // asks for the series file wherever it is given.
  if (!support::FileExists(true, file))
    support::Message(1, "Monte-Carlo Input File does not exist " + file +
                            " (ModeMCarlo is 2, as a restart file of a series carries it; to continue one"
                            " simulation from its restart file, add the edit 15 0, ModeMCarlo 0)");
  if (rio::is_folder(file)) support::Message(1, "Monte-Carlo Input File is a folder, not a file " + file);
  const std::unique_ptr<rio::LineSource> src = rio::LineSource::open_text_file(rio::resolve_path(file));
  if (!src) support::Message(1, "Monte-Carlo Input File exists but cannot be opened " + file);

  SingleLines once;
  std::string typed;
  for (int lineNumber = 1;; ++lineNumber) {
    const rio::Status st = src->read_line(typed);
    if (st == rio::Status::End) break;
    if (st == rio::Status::Error)
      support::MessageI(1, "Error reading Monte-Carlo Input File, Line Number=", lineNumber, " " + Trimmed(typed));
    typed = BlanksForSeparators(typed);
    std::string upper = typed;
    const std::string_view body = rio::trim_left(upper);
    if (rio::trim_right(body).empty() || body.front() == '#' || body.front() == '!') continue;
    support::UpperCase(upper);
    int pos = 1;
    const int command = Lookup(upper, pos, kCommands);
    once.Take(command, lineNumber, upper);
    switch (command) {
      case kEnd:
        support::Message(0, "Finished Reading Monte-Carlo Input File");
        return;
      case kSimulations:
        ReadInteger(upper, pos, simulations, "Number of Monte-Carlo Simulations", lineNumber);
        if (simulations < 1) support::MessageI(1, "Monte-Carlo No of Simulations < 1", simulations);
        break;
      case kSeed:
        ReadInteger(upper, pos, seed, "Monte-Carlo Initial Seed", lineNumber);
        break;
      case kParameter:
        MonteCarloParameterRange(upper, pos, setup);
        break;
      case kRstList:
        MonteCarloFileList(typed, upper, pos, setup);
        break;
      case kParameterList:
      case kB1List:
      case kB3List:
      case kUpliftList:
      case kOthersList:
        support::MessageI(1, NotImplemented(command) + ", Line Number=", lineNumber, " " + Trimmed(upper));
        break;
      default: {
        int p = 1;
        std::string word;
        support::NextKeyword(upper, p, word, LastColumn(upper));
        // A guessed command (SIMULATIONS 3) would run another series than the file's.
        support::MessageI(1, "Ignoring Unknown Monte-Carlo Command at Line=", lineNumber,
                          " " + Trimmed(word) + kKnownCommands);
        break;
      }
    }
  }
  support::Message(0, "Finished Reading Monte-Carlo Input File");
}

}  // namespace landrix
