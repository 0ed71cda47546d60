// The SPOT HEIGHT point file: one "data sptht " record per kept point, no header or trailer.
#pragma once

#include <optional>
#include <string>

#include "recordio.h"

namespace cadharvest {

// The record without its line end: A, 2(F15.3, 1X), F9.3.
void AppendPointRecord(std::string& out, double x, double y, double z);
// True when every value is finite and shows in its field of the record, not as asterisks.
bool PointRecordFits(double x, double y, double z);

// The point file, opened once per run: a regular or new file is written whole beside its
// name and takes it at close, so that a failed run leaves an earlier file as it was; a pipe
// or device is written in place.
class PointFile {
 public:
  bool open(const std::string& name);
  void write(double x, double y, double z);
  // The run's records take the file's place.
  bool close() { return out_ ? out_->close() : true; }
  // A run that writes no records: an absent file is created empty, an existing regular file
  // keeps its bytes.
  bool close_without_records();

 private:
  std::optional<rio::TextWriter> out_;
  bool existing_ = false;
  std::string record_;
};

}  // namespace cadharvest
