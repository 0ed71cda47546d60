// Where the analyses' output goes: their tables to the console while ScreenOn is set and
// to the log file while LogOn is set; one-line banners to the console whatever the
// settings.
#pragma once

#include <string>
#include <string_view>

#include "kimbo_console.h"
#include "recordio.h"

namespace kimbo {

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
    if (LogOn && log_.is_open()) log_.line(record);
  }
  // Creates the log file, never replacing one; LogOn is the caller's to set. The log is
  // written whole: it takes its name at close_log, complete, or not at all.
  bool create_log(const std::string& name) { return log_.open_whole(name, rio::Whole::NewOnly); }
  // False when the log could not be written (see CloseLogFile).
  bool close_log() { return log_.close(); }
  bool log_open() const { return log_.is_open(); }
  const std::string& log_name() const { return log_.name(); }

 private:
  Console& console_;
  rio::TextWriter log_;
};

}  // namespace kimbo
