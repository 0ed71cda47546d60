#include "output_files.h"

#include "cmdtext.h"
#include "command_text.h"
#include "kimbo_limits.h"
#include "kimbo_state.h"

namespace kimbo {

std::string OutputFileName(std::string_view line, int& pos, std::string_view genericName, std::string_view extension) {
  bool defaulted = false;
  return OutputFileName(line, pos, genericName, extension, defaulted);
}

std::string OutputFileName(std::string_view line, int& pos, std::string_view genericName, std::string_view extension,
                           bool& defaulted) {
  std::string token(kLineWidth, ' ');
  int length = 0;
  cmdtext::NextToken(line, pos, token, kLineWidth, length);
  defaulted = length <= 0;
  if (!defaulted) return token.substr(0, static_cast<std::size_t>(length));
  const int end = cmdtext::FirstWordLength(genericName, kLineWidth);
  return std::string(genericName.substr(0, static_cast<std::size_t>(end))) + std::string(extension);
}

bool RefuseOutputName(KimboState& s, std::string_view line, int pos) {
  const NameRefusal refusal = RefusedName(s.console, s.loop.cut, line, pos);
  if (refusal == NameRefusal::kControlCharacter) s.WriteFailed = true;
  return refusal != NameRefusal::kNone;
}

bool OpenOutputFile(rio::TextWriter& out, const std::string& name, bool clobber) {
  return out.open_whole(name, clobber ? rio::Whole::Replace : rio::Whole::NewOnly);
}

bool OpenOutputFile(KimboState& s, rio::TextWriter& out, const std::string& name, std::string_view before,
                    std::string_view after) {
  if (OpenOutputFile(out, name, s.Clobber)) return true;
  s.console.line(rio::FreeRecord().text(before).text(name).text(after).str());
  s.WriteFailed = true;
  return false;
}

namespace {
void WriteError(KimboState& s, const std::string& name) {
  s.console.line(WriteErrorRecord(name));
  s.WriteFailed = true;
}
}  // namespace

bool CloseOutputFiles(KimboState& s, std::span<rio::TextWriter> outs) {
  bool ok = true;
  for (rio::TextWriter& out : outs) {
    if (out.finish()) continue;
    WriteError(s, out.name());
    ok = false;
  }
  for (rio::TextWriter& out : outs) {
    if (!ok) break;
    if (out.commit()) continue;
    WriteError(s, out.name());
    ok = false;
  }
  return ok;
}

void CloseLogFile(KimboState& s) { s.out.close_log(); }

bool CloseOutputFile(KimboState& s, rio::TextWriter& out) { return CloseOutputFiles(s, std::span(&out, 1)); }

}  // namespace kimbo
