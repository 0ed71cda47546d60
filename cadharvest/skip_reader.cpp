/*
 * Passes over the rest of an entity: it reads a group-code line and then its value line, repeating
 * until a group code of 0, which is left in ctx.line, or until input ends, which sets AtEndOfFile.
 * A read error, or input ending where a value line is due, stops the program with the failure
 * status.
 */
#include "entity_readers.h"
#include "free_items.h"

namespace cadharvest {

// A group-code line that is not a number is reported once; from then on every line of the
// entity is echoed, so that the user sees where reading picks up again.
void ReadNextEntity(ReaderContext& ctx) {
  ctx.AtEndOfFile = false;
  bool first_bad_code = true;
  bool echo = false;
  const auto echo_line = [&] {
    if (echo) ctx.console.line(rio::FreeRecord().text(rio::fixed(ctx.line, 80)).str());
  };
  for (;;) {
    const rio::Status st = ctx.input.read_line(ctx.line);
    if (st == rio::Status::End) {
      ctx.AtEndOfFile = true;
      return;
    }
    if (st == rio::Status::Error) {
      ReportSpaced(ctx, " -- ERROR -- Unrecoverable error while reading dxf file in ReadNextEntity");
      throw ProgramStop{kFailureStatus};
    }
    echo_line();
    CountLine(ctx, "ReadNextEntity1");
    // Only the first 80 characters are parsed, and a blank line is no code.
    const auto code = FirstInteger(std::string_view(ctx.line).substr(0, 80));
    if (!code) {
      const std::string first50 = rio::fixed(ctx.line, 50);
      static constexpr std::string_view kReport = " -- ERROR -- reading Group Code in ReadNextEntity ";
      // The console shows only the first bad code of the entity, while every one goes to the log.
      if (first_bad_code)
        ctx.console.line(rio::FreeRecord().text(kReport).i(ctx.LineCount).text(first50).str());
      WriteErrorLog(ctx.log, std::string(kReport) + first50);
      first_bad_code = false;
      echo = true;
      // No value line is read after a bad code, so the next line is tried as a group code.
      continue;
    }
    if (*code == 0) return;
    const rio::Status value = ctx.input.read_line(ctx.line);
    if (value == rio::Status::End) {
      static constexpr std::string_view kEnd = " Unexpected end of file in ReadNextEntity";
      ctx.console.line(rio::FreeRecord().text(kEnd).str());
      WriteErrorLog(ctx.log, kEnd);
      throw ProgramStop{kFailureStatus};
    }
    if (value == rio::Status::Error) {
      ctx.console.line(rio::FreeRecord().text(" -- ERROR -- Cannot read a value line of " + ctx.input.name()).str());
      throw ProgramStop{kFailureStatus};
    }
    echo_line();
    CountLine(ctx, "ReadNextEntity2");
  }
}

}  // namespace cadharvest
