#include <algorithm>
#include <string>

#include "cmdtext.h"
#include "command_text.h"
#include "fitted_fields.h"
#include "output_files.h"
#include "settings_commands.h"
#include "text_columns.h"

namespace kimbo {
namespace {

enum OutputOption : int { kHelp = 1, kNoFile, kScreen, kNoScreen };

const cmdtext::KeywordTable kOutputTable{{"HELP", 4}, {"NOFILE", 6}, {"SCREEN", 6}, {"NOSCREEN", 8}};

// The log file's seven header lines.
void WriteLogHeader(KimboState& s) {
  const std::string ten(10, ' ');
  s.out.log(ten + "OUTPUT log file from kimbo : VERSION " + rio::F(kVersion, 10, 3));
  s.out.log(ten + std::string(26, '='));
  s.out.log("");
  s.out.log(" " + CharacterField(s.RunTitle, 70));
  s.out.log("");
  // The input name in 25 columns, right-justified in 40; a longer name whole.
  const std::string input = FittedName(s.LastInputName, 25);
  s.out.log(std::string(5, ' ') + "LAST INPUT FILE was " + rio::A(input, std::max(40, static_cast<int>(input.size()))));
  s.out.log("");
}

void OpenLog(KimboState& s, const std::string& token) {
  CloseLogFile(s);
  s.LastOutputName = NameField(token);
  s.out.LogOn = true;
  // The whole name names the file. LogOn stays set after a failure: the log records are
  // then dropped, and the run ends with status 1.
  if (RefuseFileInUse(s, token)) return;
  if (s.out.create_log(token)) {
    WriteLogHeader(s);
    return;
  }
  s.console.line(rio::FreeRecord().text(" --- ERROR --- Cannot open output file ").text(token).str());
  s.console.line(rio::FreeRecord().text("               Does it already exist?").str());
  ++s.FailedWrites;
}

}  // namespace

void OutputCommand(KimboState& s, std::string_view line, int& pos) {
  const std::optional<std::string> token = TakeName(s, line, pos, NameUse::kWritten);
  if (!token) return;
  int option = kScreen;
  if (!token->empty()) LookupKeywordAbbrev(s.console, rio::fixed(*token, kLineWidth), kOutputTable, option);
  switch (option) {
    case kHelp:   // also an ambiguous word, after its error line
      ListKeywordsColumnsTrimmed(s.console, kOutputTable, 1, "<filename>");
      break;
    case kNoFile:
      s.LastOutputName.assign(kLineWidth, ' ');
      CloseLogFile(s);
      s.out.LogOn = false;
      break;
    case kScreen:
      s.out.ScreenOn = true;
      break;
    case kNoScreen:
      s.out.ScreenOn = false;
      break;
    default:
      OpenLog(s, *token);
      break;
  }
}

}  // namespace kimbo
