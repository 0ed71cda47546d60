#include "report_output.h"

namespace kimbo {

bool ReportOutput::create_log(const std::string& name) {
  logOpen_ = false;
  rio::TextWriter file;
  // One step that fails on any entry of that name: of two sessions given the same name,
  // one only takes it.
  if (!file.create_new(name) || !file.close()) return false;
  logName_ = name;
  logOpen_ = true;
  return true;
}

// Each record is appended as it comes and reaches the file at once, so that a session
// ended by a signal keeps what it logged. A record the file cannot take is cut back off
// (a log holds whole records only) and the log takes no more.
void ReportOutput::append(std::string_view record) {
  rio::TextWriter file;
  if (file.open_fixed_name(logName_, true)) {
    file.line(record);
    if (file.close()) return;
  }
  console_.line(WriteErrorRecord(logName_));
  logOpen_ = false;
  logFailed_ = true;
}

}  // namespace kimbo
