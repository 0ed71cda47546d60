// Where the analyses' output goes: their tables to the console while ScreenOn is set and
// to the log file while LogOn is set; one-line banners to the console whatever the
// settings.
#pragma once

#include <string>
#include <string_view>

#include "kimbo_console.h"
#include "recordio.h"

namespace kimbo {

// The console record of a file that could not be written.
inline std::string WriteErrorRecord(std::string_view name) {
  return rio::FreeRecord().text(" -- Error writing file #").text(name).text("#").str();
}

class ReportOutput {
 public:
  explicit ReportOutput(Console& console) : console_(console) {}

  bool ScreenOn = true;
  bool LogOn = false;

  void banner(std::string_view record) { console_.line(record); }
  void report(std::string_view record) {
    screen(record);
    log(record);
  }
  // A record of the console form of a table only.
  void screen(std::string_view record) {
    if (ScreenOn) console_.line(record);
  }
  // Log records are dropped while no log file could be opened.
  void log(std::string_view record) {
    if (LogOn && log_.is_open()) append(record);
  }
  // Creates the log file, never replacing one: a name that another session already holds
  // is refused here. LogOn is the caller's to set.
  bool create_log(const std::string& name);
  // Ends the log. Its records are in the file already.
  void close_log() { log_.close(); }
  bool log_open() const { return log_.is_open(); }
  const std::string& log_name() const { return log_.name(); }
  // A log record could not be written: the run ends with status 1.
  bool log_failed() const { return logFailed_; }

 private:
  void append(std::string_view record);

  Console& console_;
  rio::RecordAppender log_;
  bool logFailed_ = false;
};

}  // namespace kimbo
