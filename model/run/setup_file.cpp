#include "setup_file.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>

#include "console.h"
#include "control_characters.h"
#include "cputime.h"
#include "keywords.h"
#include "logs.h"
#include "messages.h"
#include "recordio.h"

namespace landrix {

namespace {

constexpr std::size_t kPrefixLength = 255;
constexpr int kLastEchoNumber = 9999;

enum Keyword { kOutput = 1, kEcho, kNoEcho, kPauseAtEnd, kNoThreads, kXyzFile, kEchoIncr, kOutputBin, kRstOverwrite };
constexpr std::array<std::string_view, 9> kKeywords = {"OUTPUT",   "ECHO",      "NOECHO",     "PAUSE_AT_END",
                                                       "NO_THREADS", "XYZ_FILE", "ECHO_INCR", "OUTPUT_BIN",
                                                       "RST_OVERWRITE"};

// A setup line as the reader names it in a message: the file's own name and the line's number.
struct SetupLine {
  std::string_view file;
  int number = 0;
  std::string Named() const { return std::string(file) + " line " + std::to_string(number); }
};

// The line, and what in it could not be taken when that is a word.
void Incomprehensible(std::string_view line, std::string_view notTaken = {}) {
  support::Message(2, "Incomprehensible input 1 in landrix.setup file " +
                          rio::visible_name(rio::trim_right(line)) + std::string(notTaken));
}

bool CommentOrBlank(std::string_view line) {
  const std::string_view t = rio::trim_left(line);
  return rio::trim_right(t).empty() || t.front() == '#' || t.front() == '!';
}

// Lines are read in 80 columns, counted in bytes (as the 80-byte name fields they fill). A word
// that byte 80 cuts would be taken cut (SED_FLUX_POTENTIAL as SED_FLUX): the run ends. Whole
// words past it are said once and left. Either way the boundary lies at a blank, so no message
// shows part of a character.
void CheckLineEnd(std::string_view whole, const SetupLine& at) {
  const auto n = static_cast<std::size_t>(kSetupLineLength);
  if (whole.size() <= n) return;
  if (whole[n - 1] != ' ' && whole[n] != ' ') {
    const std::size_t blank = whole.rfind(' ', n - 1);
    const std::size_t start = blank == std::string_view::npos ? 0 : blank + 1;
    const std::size_t end = std::min(whole.find(' ', n), whole.size());
    support::Message(2, at.Named() + " is cut at byte " + std::to_string(n) + ", inside \"" +
                            rio::visible_name(whole.substr(start, end - start)) + "\" (bytes " +
                            std::to_string(start + 1) + "-" + std::to_string(end) + "): lines are read in " +
                            std::to_string(n) + " bytes");
    support::Message(1, rio::visible_name(rio::trim_right(whole)));
  }
  const std::string_view past = rio::trim_right(rio::trim_left(whole.substr(n)));
  if (!past.empty())
    support::Message(4, at.Named() + " is longer than " + std::to_string(n) + " bytes (ignored: \"" +
                            rio::visible_name(past) + "\")");
}

// A terminal escape or line end in the echo file's name would reach the console and the file system.
std::string EchoName(std::string name, const SetupLine& at) {
  const std::string refusal =
      rio::control_character_refusal(name, at.Named() + ": echo file name holding a control character: ");
  if (!refusal.empty()) support::Message(1, refusal);
  return name;
}

// The first free numbered name stem-nnnn.ext (the last one tried when all are taken).
std::string NumberedEchoName(std::string_view word) {
  const std::size_t dot = word.rfind('.');
  const std::string stem(word.substr(0, dot));
  const std::string extension(dot == std::string_view::npos ? std::string_view() : word.substr(dot));
  std::string name;
  for (int n = 1; n <= kLastEchoNumber; ++n) {
    support::AppendIntegerZeroPad(name, stem + "-", n, 4);
    name += extension;
    if (!support::FileExists(true, name)) break;
  }
  return name;
}

void OpenEcho(const std::string& name) {
  support::EchoFileControl(0, name);
  int unit = 0;
  support::SUPPORT_GET("echofileunit", unit);
  support::SetTimingOutput(true, unit);
  support::Message(0, "-- Echoing to file " + std::string(rio::trim_right(name)));
}

std::string NextRawWord(std::string_view line, int& pos) {
  std::string word;
  int length = 0;
  support::NextWordRaw(line, pos, word, kSetupScanEnd, length);
  return length > 0 ? word : std::string();
}

void ReadThreads(std::string_view upper, int& pos, std::string_view typed, SetupSettings& settings) {
  std::string word;
  const int start = pos;
  support::NextKeyword(upper, pos, word, kSetupScanEnd);
  int threads = 0;
  if (rio::read_from_line(word, threads) != rio::Status::Ok) {
    Incomprehensible(typed, SetupWordNotTaken(TypedWord(typed, start), "not a whole number"));
    return;
  }
  settings.threads = threads;
}

// The words a keyword reads after it: at least `fewest`, at most `most` (-1: any number).
struct KeywordWords {
  int fewest = 0;
  int most = 0;
  std::string_view what;   // what they are, said of a line without them
};

KeywordWords WordsOf(int keyword) {
  switch (keyword) {
    case kOutput:
    case kOutputBin:
      return {1, -1, "output quantity"};
    case kEcho:
    case kEchoIncr:
      return {0, 1, {}};
    case kPauseAtEnd:
    case kRstOverwrite:
      return {1, 1, "ON, OFF or DEFAULT"};
    case kNoThreads:
      return {1, 1, "thread count"};
    default:
      return {};
  }
}

// The word `skip` words on from `pos`, as typed; empty when the line has no more.
std::string WordAfter(std::string_view typed, int pos, int skip) {
  std::string word;
  int length = 0;
  for (int k = 0; k <= skip; ++k) {
    support::NextWordRaw(typed, pos, word, kSetupScanEnd, length);
    if (length <= 0) return {};
  }
  return word.substr(0, static_cast<std::size_t>(length));
}

// Whether the line holds the words its keyword reads, no fewer and no more: a line without
// them, or with words the keyword would pass over, is not carried out. Said when `report`.
bool KeywordWordsRead(std::string_view typed, int keyword, int pos, bool report) {
  const KeywordWords w = WordsOf(keyword);
  const std::string name(kKeywords[static_cast<std::size_t>(keyword - 1)]);
  if (w.fewest > 0 && WordAfter(typed, pos, 0).empty()) {
    if (report) Incomprehensible(typed, " -- no " + std::string(w.what) + " after " + name);
    return false;
  }
  if (w.most < 0) return true;
  const std::string extra = WordAfter(typed, pos, w.most);
  if (extra.empty()) return true;
  if (report)
    Incomprehensible(typed, SetupWordNotTaken(extra, name + (w.most == 0 ? " reads no word" : " reads one word") +
                                                         " after it"));
  return false;
}

// The line's keyword (0 when none matches), its upper-case copy, and the position after the word.
int LineKeyword(const std::string& typed, std::string& upper, int& pos) {
  upper = typed;
  support::UpperCase(upper);
  pos = 1;
  std::string word;
  support::NextKeyword(upper, pos, word, kSetupScanEnd);
  int keyword = 0;
  support::MatchKeywordList(word, kKeywords, keyword);
  return keyword;
}

void ReadSetupLine(const std::string& typed, const SetupLine& at, SetupSettings& settings,
                   OutputRequests& requests) {
  std::string upper;
  int pos = 1;
  const int keyword = LineKeyword(typed, upper, pos);
  if (keyword >= 1 && !KeywordWordsRead(typed, keyword, pos, true)) return;
  switch (keyword) {
    case kOutput:
    case kOutputBin:
      SetupOutputOptions(upper, pos, keyword == kOutput ? 1 : 2, typed, requests);
      break;
    case kEcho:
      OpenEcho(EchoName(NextRawWord(typed, pos), at));
      break;
    case kEchoIncr:
      OpenEcho(NumberedEchoName(EchoName(NextRawWord(typed, pos), at)));
      break;
    case kNoEcho:
      support::EchoFileControl(1, " ");
      support::SetTimingOutput(false, 0);
      break;
    case kPauseAtEnd:
      support::ReadModeOption(settings.pauseAtEnd, typed, pos, "PAUSE AT END", false);
      break;
    case kRstOverwrite:
      support::ReadModeOption(settings.rstOverwrite, typed, pos, "RST OVERWRITE", false);
      break;
    case kNoThreads:
      ReadThreads(upper, pos, typed, settings);
      break;
    case kXyzFile:
      settings.xyzFile = true;
      support::Message(0, "-- XYZ output files to be generated");
      break;
    default:
      Incomprehensible(typed, SetupWordNotTaken(TypedWord(typed, 1), kKeywords, "keyword"));
      break;
  }
}

}  // namespace

std::string ReadDefaultDirectory(std::string_view file) {
  std::string prefix;
  const std::unique_ptr<rio::LineSource> src = rio::LineSource::open_file(rio::resolve_path(file));
  if (!src) return prefix;
  std::string line;
  if (src->read_line(line) != rio::Status::Ok || src->read_line(line) != rio::Status::Ok) return prefix;
  prefix = line.substr(0, kPrefixLength);
  return prefix;
}

namespace {

// The setup file the model reads from the folder: "landrix.debug.setup" when present.
std::string SetupFileName(std::string_view folder, bool& debug) {
  const std::string d(rio::trim_right(folder));
  debug = support::FileExists(true, d + "landrix.debug.setup");
  return d + (debug ? "landrix.debug.setup" : "landrix.setup");
}

}  // namespace

bool SetupReplacesRestarts(std::string_view folder) {
  bool debug = false;
  const std::string name = SetupFileName(folder, debug);
  const std::unique_ptr<rio::LineSource> src = rio::LineSource::open_file(rio::resolve_path(name));
  bool replaces = false;
  if (!src) return replaces;
  const std::string leaf = std::filesystem::path(name).filename().string();
  std::string line;
  for (int number = 1; src->read_line(line) == rio::Status::Ok; ++number) {
    rio::tabs_as_blanks(line);
    if (CommentOrBlank(line)) continue;
    CheckLineEnd(line, {leaf, number});
    if (line.size() > static_cast<std::size_t>(kSetupLineLength)) line.resize(kSetupLineLength);
    std::string upper;
    int pos = 1;
    if (LineKeyword(line, upper, pos) == kRstOverwrite && KeywordWordsRead(line, kRstOverwrite, pos, false))
      support::ReadModeOption(replaces, line, pos, "RST OVERWRITE", false);
  }
  return replaces;
}

void SetupFileReader(std::string_view folder, SetupSettings& settings, OutputRequests& requests) {
  settings.threads = 5;
  requests.RSUCount = 0;
  const std::string name = SetupFileName(folder, settings.debug);
  if (!support::FileExists(true, name)) {
    support::ConsoleWrite(rio::FreeRecord().text(name).str());
    support::Message(4, "No #" + name + "# file");
    return;
  }
  // A folder opens as a file whose first read fails: said as what it is, the defaults kept.
  if (rio::is_folder(name)) {
    support::Message(2, name + " is a folder, not a file: the setup file is not read");
    return;
  }
  const std::unique_ptr<rio::LineSource> src = rio::LineSource::open_file(rio::resolve_path(name));
  if (!src) {
    support::Message(2, "Cannot OPEN landrix.setup file ... may be OPEN in another application");
    return;
  }
  const std::string leaf = std::filesystem::path(name).filename().string();
  int linesRead = 0;
  bool keywordLineRead = false;
  std::string line;
  for (;;) {
    const rio::Status st = src->read_line(line);
    if (st == rio::Status::End) break;
    ++linesRead;
    if (st == rio::Status::Error) {
      // A stream error does not clear: reading further would only repeat it.
      Incomprehensible(line);
      break;
    }
    rio::tabs_as_blanks(line);
    if (CommentOrBlank(line)) continue;
    const SetupLine at{leaf, linesRead};
    CheckLineEnd(line, at);
    if (line.size() > static_cast<std::size_t>(kSetupLineLength)) line.resize(kSetupLineLength);
    if (CommentOrBlank(line)) continue;   // its words all lie past byte 80
    keywordLineRead = true;
    ReadSetupLine(line, at, settings, requests);
  }
  // Empty means nothing to carry out: one keyword line is a whole setup (NO_THREADS alone).
  if (!keywordLineRead) support::Message(4, "landrix.setup file appears TO be empty");
}

}  // namespace landrix
