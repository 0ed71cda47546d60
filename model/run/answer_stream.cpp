#include "answer_stream.h"

#include <memory>
#include <string>
#include <system_error>

#include "console.h"
#include "edge_tabs.h"
#include "messages.h"

namespace landrix {

namespace {

AnswerStream g_answers;

AnswerLine g_last;

rio::LineSource& Source() {
  return g_answers.commandFile ? *g_answers.commandFile : support::ConsoleInput();
}

// Reads the next line of the answers, kept as read for a refusal to show.
rio::Status ReadLine(std::string& line) {
  rio::LineSource& s = Source();
  const rio::Status st = s.read_line(line);
  g_last = {st == rio::Status::Ok ? line : std::string(), s.name(), s.line_number()};
  return st;
}

// The answers as the list reader sees them: the command file or the console, whichever is
// in use at each read.
class AnswerLines final : public rio::LineSource {
 public:
  rio::Status read_line(std::string& line) override {
    const rio::Status st = ReadLine(line);
    name_ = g_last.source;
    line_number_ = g_last.number;
    return st;
  }
  bool rewind() override { return Source().rewind(); }
};

AnswerLines g_lines;
rio::ListReader g_reader(g_lines);

rio::ListReader& Reader() { return g_reader; }

std::filesystem::path Canonical(const std::string& path) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::weakly_canonical(path, ec);
  return ec ? std::filesystem::path(path) : p;
}

}  // namespace

void AnswerStream::Reset() {
  commandFile.reset();
  chain.clear();
  g_last = {};
}

AnswerStream& Answers() { return g_answers; }

const AnswerLine& LastAnswerLine() { return g_last; }

bool CommandFileInUse() { return g_answers.commandFile != nullptr; }

bool SwitchToCommandFile(const std::string& path) {
  std::unique_ptr<rio::LineSource> file = rio::LineSource::open_file(path);
  if (!file) return false;
  g_answers.commandFile = std::move(file);
  g_answers.chain.push_back(Canonical(path));
  return true;
}

bool CommandFileOpenedBefore(const std::string& path) {
  const std::filesystem::path p = Canonical(path);
  for (const auto& q : g_answers.chain)
    if (q == p) return true;
  return false;
}

void CloseCommandFile() {
  g_answers.commandFile.reset();
}

rio::Status ReadAnswerLine(std::string& line, std::size_t width) {
  const rio::Status st = ReadLine(line);
  if (st != rio::Status::Ok) {
    line.clear();
    return st;
  }
  // What lies past the field would be dropped unread: a name cut there names another file.
  if (rio::trim_right(line).size() > width) {
    support::Message(1, "Answer longer than the " + std::to_string(width) + " characters it reads: \"" +
                            rio::visible_name(rio::trim_right(line)) + "\"");
    support::StopRun(1);
  }
  if (line.size() > width) line.resize(width);
  // Tabs before and after what an answer holds are blanks, as a trailing blank is.
  rio::edge_tabs_as_blanks(line);
  return st;
}

bool PeekAnswerLine(std::size_t k, std::string& line) { return Source().peek_line(k, line); }

rio::Status ReadAnswerValues(std::span<const rio::Target> targets) { return Reader().read(targets); }

namespace {

std::string Trimmed(std::string_view s) { return std::string(rio::trim_right(rio::trim_left(s))); }

[[noreturn]] void FurtherItems(std::string_view prompt, std::string_view line, int count) {
  const std::string values = count == 1 ? "the one value" : "the " + std::to_string(count) + " values";
  support::Message(1, "Answer to \"" + std::string(Trimmed(prompt)) + "\" holds more than " + values +
                          " it reads: \"" + rio::visible_name(Trimmed(line)) + "\" (one answer a line)");
  support::StopRun(1);
}

}  // namespace

void RefuseFurtherItems(std::string_view prompt, std::string_view line) {
  // Read again as it was read (a whole number), so that the value ends where it ended then.
  const std::unique_ptr<rio::LineSource> src = rio::LineSource::from_string(std::string(line));
  rio::ListReader reader(*src);
  int value = 0;
  if (reader.read(value) == rio::Status::Ok && reader.items_left_on_line()) FurtherItems(prompt, line, 1);
}

void RefuseFurtherItems(std::string_view prompt, int count) {
  if (Reader().items_left_on_line()) FurtherItems(prompt, g_last.text, count);
}

// Tabs are blanks, as in every file the model reads.
bool BlankAnswer(std::string_view line) {
  return line.substr(0, 10).find_first_not_of(" \t\r") == std::string_view::npos;
}

}  // namespace landrix
