// The SPOT HEIGHT point file: one "data sptht " record per kept point, no header or trailer.
#pragma once

#include <string>

#include "recordio.h"

namespace cadharvest {

// The record without its line end: A, 2(F15.3, 1X), F9.3.
void AppendPointRecord(std::string& out, double x, double y, double z);
// True when every value is finite and shows in its field of the record, not as asterisks.
bool PointRecordFits(double x, double y, double z);

class PointFile {
 public:
  // Creates the file when it is absent and leaves an existing one as it is. The file
  // appears at close: a run that ends without closing leaves no file behind.
  bool create(const std::string& name);
  // Empties the file for this run's records: the records take its place at close, and
  // an earlier file keeps its bytes until then.
  bool replace(const std::string& name);
  void write(double x, double y, double z);
  bool close() { return out_.is_open() ? out_.close() : true; }

 private:
  rio::TextWriter out_;
  std::string record_;
};

}  // namespace cadharvest
