#include "point_file.h"

namespace cadharvest {

void AppendPointRecord(std::string& out, double x, double y, double z) {
  out.append("data sptht ");
  rio::put_F(out, x, 15, 3);
  rio::put_X(out, 1);
  rio::put_F(out, y, 15, 3);
  rio::put_X(out, 1);
  rio::put_F(out, z, 9, 3);
}

bool PointFile::create(const std::string& name) {
  // An absent file is made by close; an existing one is only tried, and keeps its bytes.
  if (!rio::file_exists(name)) return out_.open_whole(name, rio::Whole::NewOnly);
  rio::TextWriter probe;
  return probe.open_whole(name);
}

bool PointFile::replace(const std::string& name) { return out_.open_whole(name); }

void PointFile::write(double x, double y, double z) {
  record_.clear();
  AppendPointRecord(record_, x, y, z);
  out_.line(record_);
}

}  // namespace cadharvest
