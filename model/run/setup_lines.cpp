#include "setup_lines.h"

#include <array>
#include <filesystem>
#include <memory>
#include <system_error>

#include "control_characters.h"
#include "io_errors.h"
#include "keywords.h"
#include "output_options.h"
#include "recordio.h"

namespace landrix {

namespace {

constexpr std::array<std::string_view, 9> kKeywords = {"OUTPUT",   "ECHO",      "NOECHO",     "PAUSE_AT_END",
                                                       "NO_THREADS", "XYZ_FILE", "ECHO_INCR", "OUTPUT_BIN",
                                                       "RST_OVERWRITE"};
constexpr std::string_view kIncomprehensible = "Incomprehensible input 1 in landrix.setup file";
constexpr int kLastEchoNumber = 9999;

// The first free numbered name stem-nnnn.ext (the last one tried when all are taken). The
// number goes before the file name's own last dot, never one of a folder's (logs.d/run).
std::string NumberedEchoName(std::string_view word) {
  const std::size_t slash = word.rfind('/');
  std::size_t dot = word.rfind('.');
  if (slash != std::string_view::npos && dot != std::string_view::npos && dot < slash) dot = std::string_view::npos;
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

// An echo file in a folder that does not exist is refused with the other lines, before any
// line is carried out (an earlier line's echo file included).
SetupRefusal EchoFolderRefusal(const SetupLine& line) {
  const std::string name = EchoFileName(line);
  const std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return {};
  std::error_code ec;
  if (std::filesystem::is_directory(name.substr(0, slash + 1), ec)) return {};
  return {kEchoNotOpened, EchoNotOpened(name)};
}

bool CommentOrBlank(std::string_view line) {
  const std::string_view t = rio::trim_left(line);
  return rio::trim_right(t).empty() || t.front() == '#' || t.front() == '!';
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
    support::NextWordRaw(typed, pos, word, support::WholeLineScanEnd(typed), length);
    if (length <= 0) return {};
  }
  return word.substr(0, static_cast<std::size_t>(length));
}

// A line without the words its keyword reads, or with words it would pass over (a remark
// after them too: only whole lines are comments).
std::string WordCountRefusal(const SetupLine& line) {
  const KeywordWords w = WordsOf(line.keyword);
  const std::string name(kKeywords[static_cast<std::size_t>(line.keyword - 1)]);
  if (w.fewest > 0 && WordAfter(line.typed, line.pos, 0).empty()) return "no " + std::string(w.what) + " after " + name;
  if (w.most < 0) return {};
  const std::string extra = WordAfter(line.typed, line.pos, w.most);
  if (extra.empty()) return {};
  return SetupWordNotTaken(extra, name + (w.most == 0 ? " reads no word" : " reads one word") + " after it");
}

SetupRefusal Refusal(const SetupLine& line, int& outputs) {
  if (line.keyword == 0) return {kIncomprehensible, SetupWordNotTaken(TypedWord(line.typed, 1), kKeywords, "keyword")};
  if (std::string why = WordCountRefusal(line); !why.empty()) return {kIncomprehensible, why};
  switch (line.keyword) {
    case kOutput:
    case kOutputBin:
      return OutputOptionsRefusal(line.upper, line.pos, line.typed, outputs);
    case kEcho:
    case kEchoIncr:
      // A terminal escape or line end in the echo file's name would reach the console and the file system.
      if (std::string why = rio::control_character_refusal(SetupArgument(line),
                                                            "echo file name holding a control character: ");
          !why.empty())
        return {kIncomprehensible, why};
      return EchoFolderRefusal(line);
    case kPauseAtEnd:
    case kRstOverwrite: {
      std::string word;
      int pos = line.pos, mode = 0;
      support::NextKeyword(line.upper, pos, word, support::WholeLineScanEnd(line.upper));
      support::MatchKeywordList(word, support::ModeOptionWords(), mode);
      if (mode == 0) return {kIncomprehensible, SetupWordNotTaken(SetupArgument(line), "not ON, OFF or DEFAULT")};
      return {};
    }
    case kNoThreads: {
      int threads = 0;
      if (!ReadThreadCount(line, threads))
        return {kIncomprehensible, SetupWordNotTaken(SetupArgument(line), "not a whole number")};
      return {};
    }
    default:
      return {};
  }
}

SetupLine KeywordLine(std::string typed, int number) {
  SetupLine line{std::move(typed), {}, number, 0, 1};
  line.upper = line.typed;
  support::UpperCase(line.upper);
  std::string word;
  support::NextKeyword(line.upper, line.pos, word, support::WholeLineScanEnd(line.upper));
  support::MatchKeywordList(word, kKeywords, line.keyword);
  return line;
}

[[noreturn]] void Refuse(std::string_view lead, const std::string& name, int number, std::string_view typed,
                         std::string_view why) {
  EndOnFileError(std::string(lead) + ": " + FileLineText(name, number, rio::visible_name(typed), why));
}

}  // namespace

void RefuseSetupLine(const std::string& name, const SetupLine& line, std::string_view lead, std::string_view why) {
  Refuse(lead, name, line.number, line.typed, why);
}

std::string SetupArgument(const SetupLine& line) { return TypedWord(line.typed, line.pos); }

std::string EchoFileName(const SetupLine& line) {
  const std::string word = SetupArgument(line);
  return line.keyword == kEchoIncr ? NumberedEchoName(word) : word;
}

std::string EchoNotOpened(std::string_view name) {
  return "the echo file " + rio::visible_name(rio::trim_right(name)) + " cannot be opened";
}

bool ReadThreadCount(const SetupLine& line, int& threads) {
  return rio::read_from_line(SetupArgument(line), threads) == rio::Status::Ok;
}

std::vector<SetupLine> ReadSetupLines(const std::string& name) {
  const std::string shown = rio::visible_name(name), path = rio::resolve_path(name);
  if (rio::is_folder(path)) EndOnFileError(shown + " is a folder, not a file: the setup file cannot be read");
  const std::unique_ptr<rio::LineSource> src = rio::LineSource::open_text_file(path);
  if (!src) EndOnFileError("Cannot OPEN landrix.setup file ... may be OPEN in another application: " + shown);
  std::vector<SetupLine> lines;
  int outputs = 0;
  std::string typed;
  for (int number = 1;; ++number) {
    const rio::Status st = src->read_line(typed);
    if (st == rio::Status::End) break;
    if (st == rio::Status::Error) Refuse(kIncomprehensible, name, number, typed, "the line cannot be read");
    rio::tabs_as_blanks(typed);
    if (CommentOrBlank(typed)) continue;
    SetupLine line = KeywordLine(std::move(typed), number);
    if (const SetupRefusal r = Refusal(line, outputs)) Refuse(r.lead, name, number, line.typed, r.why);
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace landrix
