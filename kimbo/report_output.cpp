#include "report_output.h"

namespace kimbo {

bool ReportOutput::create_log(const std::string& name) {
  // One step that fails on any entry of that name: of two sessions given the same name,
  // one only takes it.
  return log_.open(name, rio::RecordAppender::Start::New);
}

// Each record reaches the file as it comes, so that a session ended by a signal keeps what
// it logged. A record the file cannot take is cut back off (a log holds whole records only)
// and the log takes no more.
void ReportOutput::append(std::string_view record) {
  if (log_.line(record)) return;
  console_.line(WriteErrorRecord(log_.name()));
  log_.close();
  logFailed_ = true;
}

}  // namespace kimbo
