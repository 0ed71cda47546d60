#include "command_loop.h"

#include "analyse_command.h"
#include "cmdtext.h"
#include "command_text.h"
#include "dataset_input.h"
#include "fitted_fields.h"
#include "output_files.h"
#include "program_end.h"
#include "scripts.h"
#include "settings_commands.h"
#include "text_columns.h"

namespace kimbo {
namespace {

enum Command : int { kExit = 1, kPlot, kTitle, kShow, kQuit, kHelp, kAnalyse, kInput, kOutput, kSet, kScript, kCompare };

const cmdtext::KeywordTable kCommandTable{
    {"EXIT", 4, "Exit the program"},
    {"PLOT", 4, "Plot results (disabled) ..."},
    {"TITLE", 5, "Set title for run ..."},
    {"SHOW", 4, "Show information about current dataset"},
    {"QUIT", 4, "Quit the program without saving"},
    {"HELP", 4, "Display this help information"},
    {"ANALYSE", 7, "Analyse the datasets ..."},
    {"INPUT", 5, "Input dataset <filename>"},
    {"OUTPUT", 6, "Output results to file <filename>"},
    {"SET", 3, "Set run time options ..."},
    {"SCRIPT", 6, "SCRIPT <scriptfile> <filelist >"},
    {"COMPARE", 7, "<script> <list> <RST2>: headings only"},
};

// TITLE: the next console line, also while a script runs; at the end of console input
// the title stays as it was.
void TitleCommand(KimboState& s) {
  std::string title;
  if (s.console.read_line(title) == rio::Status::Ok) s.RunTitle = NameField(title.substr(0, CharacterBytes(title, kLineWidth)));
}

void Input(KimboState& s) {
  bool done = false;
  InputCommand(s, s.loop.CommandLine, s.loop.LinePos, s.current, done);
  if (done)
    s.out.log(rio::FreeRecord().text("  -- LAST INPUT file was ").text(FittedName(s.LastInputName, 40)).str());
  // The rest of the entry has no dataset to analyse.
  if (!done && (s.loop.ScriptMode || s.loop.CompareMode)) SkipScriptEntry(s);
}

}  // namespace

void ShowPrompt(Console& console) { console.prompt(" KIMBO >"); }

void CommandLoop(KimboState& s) {
  CommandState& c = s.loop;
  c.ScriptMode = c.CompareMode = false;
  s.current.StrahlerDone = s.reference.StrahlerDone = false;
  s.current.AreasDone = s.reference.AreasDone = false;
  s.DatasetChanged = true;
  s.LastOutputName.assign(kLineWidth, ' ');

  for (;;) {
    // The last command's report is out before the next one runs.
    s.console.flush();
    c.CommandLine.assign(kLineWidth, ' ');
    if (c.ScriptMode || c.CompareMode) {
      if (!NextScriptLine(s, c.CommandLine)) continue;   // the script ended
      c.LinePos = 1;
    } else {
      ShowPrompt(s.console);
      bool eof = false;
      ReadCommandLine(s.console, c.CommandLine, kLineWidth, c.LinePos, eof, &c.cut);
      if (eof) return;
    }
    cmdtext::NextWord(c.CommandLine, c.LinePos, c.CommandWord, static_cast<int>(c.CommandLine.size()));
    int index = 0;
    LookupKeyword(s.console, c.CommandWord, kCommandTable, index);
    try {
      switch (index) {
        case 0:
          if (c.CommandWord[0] != '#') ReportError(s.console, kErrorNotUnderstood, c.CommandWord);
          break;
        case kExit:
        case kQuit:
          return;
        case kPlot:
          s.console.line(rio::FreeRecord().text(" -- Plotting of data disabled").str());
          break;
        case kTitle:
          TitleCommand(s);
          break;
        case kHelp:
          PrintHelp(s.console, kCommandTable);
          break;
        case kInput:
          Input(s);
          break;
        case kShow:
          ShowCommand(s);
          break;
        case kAnalyse:
          AnalyseCommand(s, c.CommandLine, c.LinePos);
          break;
        case kOutput:
          OutputCommand(s, c.CommandLine, c.LinePos);
          break;
        case kSet:
          SetCommand(s, c.CommandLine, c.LinePos);
          break;
        case kScript:
          OpenScript(s, c.CommandLine, c.LinePos);
          break;
        case kCompare:
          OpenCompareScript(s, c.CommandLine, c.LinePos);
          break;
      }
    } catch (const ProgramEnd&) {
      // An error that ends the program at the prompt (a file that cannot be read, a grid
      // too large for an analysis) fails only its entry in a script: the batch goes on.
      if (!s.script.passOpen) throw;
      SkipScriptEntry(s);
    }
  }
}

int StatsMain(Console& console) {
  KimboState s(console);
  console.line("");
  console.line(s.RunTitle.substr(0, 35));
  console.line("");
  int status = 0;
  try {
    CommandLoop(s);
  } catch (const ProgramEnd& end) {
    status = end.status;
  }
  if (s.loop.ScriptMode || s.loop.CompareMode) EndScript(s);
  s.compare.close_all(s);
  CloseLogFile(s);
  return status == 0 && (s.FailedWrites > 0 || s.script.entriesFailed || s.out.log_failed()) ? 1 : status;
}

}  // namespace kimbo
