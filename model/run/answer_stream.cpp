#include "answer_stream.h"

#include <system_error>

#include "console.h"

namespace landrix {

namespace {

AnswerStream g_answers;

rio::LineSource& Source() {
  return g_answers.commandFile ? *g_answers.commandFile : support::ConsoleInput();
}

rio::ListReader& Reader() {
  return g_answers.commandReader ? *g_answers.commandReader : support::ConsoleReader();
}

std::filesystem::path Canonical(const std::string& path) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::weakly_canonical(path, ec);
  return ec ? std::filesystem::path(path) : p;
}

}  // namespace

void AnswerStream::Reset() {
  commandReader.reset();
  commandFile.reset();
  chain.clear();
}

AnswerStream& Answers() { return g_answers; }

bool CommandFileInUse() { return g_answers.commandFile != nullptr; }

bool SwitchToCommandFile(const std::string& path) {
  std::unique_ptr<rio::LineSource> file = rio::LineSource::open_file(path);
  if (!file) return false;
  g_answers.commandReader.reset();
  g_answers.commandFile = std::move(file);
  g_answers.commandReader = std::make_unique<rio::ListReader>(*g_answers.commandFile);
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
  g_answers.commandReader.reset();
  g_answers.commandFile.reset();
}

rio::Status ReadAnswerLine(std::string& line, std::size_t width) {
  const rio::Status st = Source().read_line(line);
  if (st != rio::Status::Ok) {
    line.clear();
    return st;
  }
  if (line.size() > width) line.resize(width);
  return st;
}

rio::Status ReadAnswerValues(std::span<const rio::Target> targets) { return Reader().read(targets); }

bool BlankAnswer(std::string_view line) { return rio::trim_right(line.substr(0, 10)).empty(); }

}  // namespace landrix
