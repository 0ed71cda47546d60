// The control file: a "LANDRIX" header line, then criterion lines for RunTime -3 and -4.
#include <array>
#include <string>
#include <string_view>

#include "io_errors.h"
#include "keywords.h"
#include "messages.h"
#include "recordio.h"
#include "termination.h"

namespace landrix {

namespace {

constexpr int kLineLength = 80;
constexpr std::array<std::string_view, 4> kControlKeywords = {"NULL", "NULL", "HYP_INT_<", "HYP_INT_>"};

TerminationCriteria g_termination;

std::string Trimmed(std::string_view s) { return std::string(rio::trim_right(s)); }

bool IsCommentOrBlank(const std::string& line, int& first) {
  const std::size_t p = line.find_first_not_of(' ');
  if (p == std::string::npos) return true;
  first = static_cast<int>(p) + 1;
  return line[p] == '#' || line[p] == '!';
}

void CheckHeader(const std::string& line) {
  int pos = 1;
  std::string word;
  support::NextKeyword(line, pos, word, kLineLength);
  rio::upper_in_place(word);
  if (word.substr(0, 7) != "LANDRIX") support::Message(1, " Invalid Header in Control File = " + Trimmed(line));
}

// A criterion line of the keyword that belongs to runTime replaces the values.
void ReadCriterionLine(std::string line, int first, int runTime) {
  rio::upper_in_place(line);
  int pos = first;
  std::string word;
  support::NextKeyword(line, pos, word, kLineLength);
  int k = 0;
  support::MatchKeywordList(word, kControlKeywords, k);
  if ((k != 3 && k != 4) || -k != runTime) return;
  double criterion = 0.0;
  int maxIterations = 0;
  const std::string_view rest = std::string_view(line).substr(std::min<std::size_t>(line.size(), pos - 1));
  if (rio::read_from_line(rest, criterion, maxIterations) != rio::Status::Ok)
    support::Message(1, " Invalid Termination Criteria in Control File = " + Trimmed(line));
  g_termination.criterion = criterion;
  g_termination.maxIterations = maxIterations;
}

}  // namespace

TerminationCriteria& Termination() { return g_termination; }
void ResetTermination() { g_termination = TerminationCriteria{}; }

void ReadControlFile(bool required) {
  const ParameterBlock& p = ModelParameters();
  const int runTime = p.i(pn::RunTime);
  if (runTime >= -2) return;
  const std::string name = Trimmed(p.name(pn::Control));
  if (name.empty() || !support::FileExists(true, name)) {
    if (required) support::Message(1, " Required Control File Does Not Exist = " + name);
    return;
  }
  EndIfFolder(name);
  auto src = rio::LineSource::open_file(rio::resolve_path(name));
  if (!src) support::Message(1, " Error Opening Control file = " + name);

  std::string line;
  rio::Status st = src->read_line(line);
  if (st == rio::Status::End) return;
  line = rio::fixed(line, kLineLength);
  if (st == rio::Status::Error)
    support::Message(2, "Incomprehensible input 1 in Control File " + Trimmed(line));
  else
    CheckHeader(line);

  while ((st = src->read_line(line)) != rio::Status::End) {
    line = rio::fixed(line, kLineLength);
    if (st == rio::Status::Error) {
      support::Message(2, "Incomprehensible input 1 in Control File " + Trimmed(line));
      continue;
    }
    int first = 1;
    if (IsCommentOrBlank(line, first)) continue;
    ReadCriterionLine(line, first, runTime);
  }
}

}  // namespace landrix
