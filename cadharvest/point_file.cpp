#include "point_file.h"

#include <sys/stat.h>

#include <cmath>

namespace cadharvest {

void AppendPointRecord(std::string& out, double x, double y, double z) {
  out.append("data sptht ");
  rio::put_F(out, x, 15, 3);
  rio::put_X(out, 1);
  rio::put_F(out, y, 15, 3);
  rio::put_X(out, 1);
  rio::put_F(out, z, 9, 3);
}

namespace {

// Values of a smaller magnitude always fit Fw.3 (w = 15: 10 digits and a sign; w = 9: 4 and
// a sign); larger ones are formatted to see.
bool FieldFits(double v, int w, double always_fits) {
  if (!std::isfinite(v)) return false;
  if (std::abs(v) < always_fits) return true;
  std::string field;
  rio::put_F(field, v, w, 3);
  return field.find('*') == std::string::npos;
}

}  // namespace

bool PointRecordFits(double x, double y, double z) {
  return FieldFits(x, 15, 9.0e9) && FieldFits(y, 15, 9.0e9) && FieldFits(z, 9, 9.0e3);
}

bool PointFile::open(const std::string& name) {
  struct stat st {};
  existing_ = ::stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  out_.emplace();
  return out_->open_whole(name);
}

bool PointFile::close_without_records() {
  if (!existing_) return close();
  out_.reset();   // drops the empty replacement
  return true;
}

void PointFile::write(double x, double y, double z) {
  record_.clear();
  AppendPointRecord(record_, x, y, z);
  out_->line(record_);
}

}  // namespace cadharvest
