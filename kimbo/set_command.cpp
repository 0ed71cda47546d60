/*
 * Carries out SET: the first word after the command is looked up in kSetTable, and the option
 * chosen prints help, switches the Clobber or DebugMode flag, replaces the generic file name, or
 * reads a support area and redraws the channels of the current dataset. SetChannels works from the
 * accumulated areas, building them first if needed. It then re-signs each direction code against
 * the threshold, finds the sources again and marks the Strahler ordering as out of date.
 */
#include <string>

#include "area_analysis.h"
#include "cmdtext.h"
#include "command_text.h"
#include "flow_paths.h"
#include "name_checks.h"
#include "settings_commands.h"
#include "text_columns.h"

namespace kimbo {
namespace {

// The values start at 1 and follow the order of kSetTable's entries, so any option outside 1..7,
// as left by a failed lookup, reaches the default case.
enum SetOption : int { kHelp = 1, kClobber, kNoClobber, kChannels, kDebug, kNoDebug, kGenericFileName };

// Each number equals the length of its keyword.
const cmdtext::KeywordTable kSetTable{
    {"HELP", 4, "Display this help information"},
    {"CLOBBER", 7, "Delete existing files in ANALYSE  output"},
    {"NOCLOBBER", 9, "Save existing files in ANALYSE output"},
    {"CHANNELS", 8, "Channels above a threshold area <area>"},
    {"DEBUG", 5, "Set DEBUG output mode"},
    {"NODEBUG", 7, "Unset DEBUG output mode"},
    {"GENERICFILENAME", 15, "Set a new generic file name <filename>"},
};

void Say(KimboState& s, std::string_view text) { s.console.line(rio::FreeRecord().text(text).str()); }

std::string NextTokenText(std::string_view line, int& pos) {
  // The buffer is as long as the whole line, so no token can overrun it; the returned substring
  // drops the blank padding and is empty when the line has no more tokens.
  std::string token(line.size(), ' ');
  int length = 0;
  cmdtext::NextToken(line, pos, token, static_cast<int>(line.size()), length);
  return token.substr(0, static_cast<std::size_t>(length));
}

void Channels(KimboState& s, std::string_view line, int& pos) {
  const std::string token = NextTokenText(line, pos);
  if (token.empty()) {
    Say(s, " -- ERROR -- No support area was specified");
    return;
  }
  int threshold = 0;
  // A token that does not read as an integer is echoed back, and the channels stay as they were.
  if (rio::read_from_line(token, threshold) != rio::Status::Ok) {
    s.console.line(rio::FreeRecord().text(" -- ERROR -- Invalid input for support area :").text(token).str());
    return;
  }
  s.console.line(
      rio::FreeRecord().text(" -- Channels will be set for support area (pixels) greater than ").i(threshold).str());
  SetChannels(s, s.current, threshold);
}

}  // namespace

void SetChannels(KimboState& s, Dataset& d, int threshold) {
  // The threshold is compared with accumulated areas, so they are computed first when the dataset
  // has none.
  if (!d.AreasDone) AccumulateAreas(s.console, s.areaWork, d);
  for (int n = 1; n <= d.NodeCount; ++n) {
    const std::int32_t c = AbsCode(d.Direct(n));
    if (c == kCodeOutside) continue;
    // With threshold 5, a code 3 on a node of area 4 becomes -3 and one of area 5 stays 3; outside
    // nodes were skipped above and keep their code.
    d.Direct(n) = d.Area(n) >= threshold ? c : -c;
  }
  FindSources(s.console, d);
  // The orders and magnitudes belong to the old channels.
  d.StrahlerDone = false;
}

void SetCommand(KimboState& s, std::string_view line, int& pos) {
  std::string word(kLineWidth, ' ');
  cmdtext::NextWord(line, pos, word, static_cast<int>(line.size()));
  int option = 0;
  LookupKeyword(s.console, word, kSetTable, option);
  switch (option) {
    case kHelp:
      PrintHelp(s.console, kSetTable);
      break;
    case kClobber:
      s.Clobber = true;
      Say(s, " -- Output file overwrite mode set");
      break;
    case kNoClobber:
      s.Clobber = false;
      Say(s, " -- Output file overwrite mode unset");
      break;
    case kChannels:
      Channels(s, line, pos);
      break;
    case kDebug:
      s.DebugMode = true;
      Say(s, " -- DEBUG output mode set");
      break;
    case kNoDebug:
      s.DebugMode = false;
      Say(s, " -- DEBUG output mode unset");
      break;
    case kGenericFileName: {
      const std::optional<std::string> token = TakeName(s, line, pos, NameUse::kRead);
      // An absent result ends the option without a message of its own, and an empty name leaves
      // GenericName unchanged.
      if (!token) break;
      if (token->empty())
        Say(s, " -- ERROR -- New generic file name was not specified");
      else
        s.GenericName = NameField(*token);
      break;
    }
    default:
      Say(s, " -- Option on SET command required or invalid option");
      break;
  }
}

}  // namespace kimbo
