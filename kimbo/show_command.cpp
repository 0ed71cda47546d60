#include <string>

#include "fitted_fields.h"
#include "recordio.h"
#include "settings_commands.h"

namespace kimbo {
namespace {

std::string Ruler() {
  std::string r = " ";
  for (int k = 0; k < 8; ++k) r += "----+----|";
  return r;
}

// " No " and the word for a count of 0, else the label and the count in ten columns.
std::string CountLine(int count, std::string_view word, std::string_view label) {
  if (count == 0) return " No " + std::string(word) + " Input";
  return std::string(label) + FittedI(count, 10);
}

}  // namespace

void ShowCommand(KimboState& s) {
  Console& c = s.console;
  c.line(" \x1b[1;1H\x1b[2J");
  c.line(Ruler());
  c.line(std::string(21, ' ') + "RUN TITLE IS");
  c.line(" " + s.RunTitle);
  c.line("");
  c.line(" LAST input file name  = " + FittedName(s.LastInputName, 40));
  c.line(" LAST output file name = " + FittedName(s.LastOutputName, 40));
  c.line(Ruler());
  // The sizes of the last file read, of either dataset.
  c.line(CountLine(s.NodeCount, " NODES  ", " Number of Nodes Input = "));
  c.line(CountLine(s.DirectionCount, " DIRECT ", " Directions Input = "));
  c.line(CountLine(s.ElementCount, "ELEMENTS", " Number of Elements Input = "));
  const int sources = s.current.SourceCount();
  if (sources == 0)
    c.line(CountLine(0, "SOURCES ", ""));
  else
    c.line(" Number of Sources Input = " + FittedI(sources, 10) + " First Source is at Node = " +
           FittedI(s.current.Sources.front(), 10));
  c.line(Ruler());
  c.line(rio::FreeRecord().text(s.Clobber ? "  -- File Clobber" : "  -- No File Clobber").str());
  c.line(Ruler());
}

}  // namespace kimbo
