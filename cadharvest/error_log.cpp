#include "error_log.h"

namespace cadharvest {

void WriteErrorLog(ErrorLog& log, std::string_view text) {
  if (!log.open) {
    // A log that cannot be created loses its texts; the console has them all.
    log.out.open(log.file_name);
    log.open = true;
  }
  if (log.out.is_open()) log.out.line(rio::FreeRecord().text(text).str());
}

void CloseErrorLog(ErrorLog& log) {
  if (log.out.is_open()) log.out.close();
  log.open = false;
}

}  // namespace cadharvest
