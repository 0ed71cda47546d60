#include "error_log.h"

namespace cadharvest {

void WriteErrorLog(ErrorLog& log, std::string_view text) {
  if (!log.open) {
    // A log that cannot be created loses its texts (the console has them all) and the
    // end of the run says so.
    log.out.open_whole(log.file_name, rio::Whole::FixedName);
    log.open = true;
  }
  if (log.out.is_open()) log.out.line(rio::FreeRecord().text(text).str());
}

bool CloseErrorLog(ErrorLog& log) {
  const bool ok = !log.open || (log.out.is_open() && log.out.close());
  log.open = false;
  return ok;
}

}  // namespace cadharvest
