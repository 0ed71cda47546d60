// The control file: a "LANDRIX" header line, then criterion lines for RunTime -3 and -4.
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "io_errors.h"
#include "keywords.h"
#include "messages.h"
#include "recordio.h"
#include "region_model_file.h"
#include "termination.h"

namespace landrix {

namespace {

constexpr std::array<std::string_view, 4> kControlKeywords = {"NULL", "NULL", "HYP_INT_<", "HYP_INT_>"};

TerminationCriteria g_termination;

std::string Trimmed(std::string_view s) { return std::string(rio::trim_right(s)); }

bool IsCommentOrBlank(const std::string& line, int& first) {
  const std::size_t p = line.find_first_not_of(' ');
  if (p == std::string::npos) return true;
  first = static_cast<int>(p) + 1;
  return line[p] == '#' || line[p] == '!';
}

void CheckHeader(std::string_view name, const std::string& line) {
  int pos = 1;
  std::string word;
  support::NextKeyword(line, pos, word, support::WholeLineScanEnd(line));
  rio::upper_in_place(word);
  if (word.substr(0, 7) != "LANDRIX")
    support::Message(1, " Invalid Header in Control File = " + AtLineOf(name, 1, line) +
                            " (its first word must begin with LANDRIX)");
}

// A criterion line of the keyword that belongs to runTime replaces the values (true back);
// another criterion's line and NULL lines are passed over. A word that is no keyword ends
// the run, as the line would be carried out by no run.
bool ReadCriterionLine(std::string_view name, long number, std::string line, int first, int runTime) {
  rio::upper_in_place(line);
  int pos = first;
  std::string word;
  support::NextKeyword(line, pos, word, support::WholeLineScanEnd(line));
  int k = 0;
  support::MatchKeywordList(word, kControlKeywords, k);
  if (k == 0) EndOnFileLine(name, number, line, KeywordRefusal(word, kControlKeywords, "control file keyword"));
  if ((k != 3 && k != 4) || -k != runTime) return false;
  double criterion = 0.0;
  int maxIterations = 0;
  const std::string_view rest = std::string_view(line).substr(std::min<std::size_t>(line.size(), pos - 1));
  const std::string layout = Trimmed(word) + " criterion maximum-iterations";
  if (rio::read_from_line(rest, criterion, maxIterations) != rio::Status::Ok) {
    // A criterion read with a word after it: the most years are what cannot be read.
    std::string years;
    const bool notWhole = rio::read_from_line(rest, criterion, years) == rio::Status::Ok;
    support::Message(1, " Invalid Termination Criteria in Control File = " + AtLineOf(name, number, line) + " (" +
                            (notWhole ? "its most years to run, " + rio::visible_name(years) +
                                            ", is not a whole number; "
                                      : "") +
                            "the line reads " + layout + ")");
  }
  std::string behind;
  if (rio::read_from_line(rest, criterion, maxIterations, behind) == rio::Status::Ok)
    EndOnFileLine(name, number, line, "it holds more than a criterion line reads (" + layout + ")");
  if (!std::isfinite(criterion)) EndOnNonFinite(name, LineOfFile(number, line));
  // The termination test ends a run at its maximum before its first year's criterion.
  if (maxIterations < 1)
    EndOnFileLine(name, number, line,
                  "its most years to run, " + std::to_string(maxIterations) +
                      ", would end the run after its first year whatever the criterion: give 1 or more (" + layout +
                      ")");
  g_termination.criterion = criterion;
  g_termination.maxIterations = maxIterations;
  return true;
}

// RunTime -3 and -4 end on their own criterion: a file without its line would end the run
// at its first iteration.
void RequireCriterion(std::string_view name, int runTime) {
  if (runTime != -3 && runTime != -4) return;   // no criterion of its own: the termination test refuses it
  const std::string_view keyword = kControlKeywords[static_cast<std::size_t>(-runTime - 1)];
  EndOnFileError("Control file " + std::string(name) + " holds no " + std::string(keyword) +
                 " line, the criterion of RunTime = " + std::to_string(runTime) + " (" + std::string(keyword) +
                 " criterion maximum-iterations)");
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
    if (required)
      EndOnMissingFile(" Required Control File Does Not Exist = " + name, AskedByMode(p, pn::RunTime, pn::Control));
    return;
  }
  EndIfFolder(name);
  auto src = rio::LineSource::open_text_file(rio::resolve_path(name));
  if (!src) EndOnMissingFile(" Error Opening Control file = " + name, AskedByMode(p, pn::RunTime, pn::Control));

  std::string line;
  rio::Status st = src->read_line(line);
  if (st == rio::Status::End) RequireCriterion(name, runTime);
  rio::tabs_as_blanks(line);
  if (st == rio::Status::Error)
    support::Message(2, "Incomprehensible input 1 in Control File " + Trimmed(line));
  else
    CheckHeader(name, line);

  bool criterion = false;
  while ((st = src->read_line(line)) != rio::Status::End) {
    rio::tabs_as_blanks(line);
    if (st == rio::Status::Error) {
      support::Message(2, "Incomprehensible input 1 in Control File " + Trimmed(line));
      continue;
    }
    int first = 1;
    if (IsCommentOrBlank(line, first)) continue;
    if (ReadCriterionLine(name, src->line_number(), line, first, runTime)) criterion = true;
  }
  if (!criterion) RequireCriterion(name, runTime);
}

}  // namespace landrix
