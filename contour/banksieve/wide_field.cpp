#include "wide_field.h"

#include "recordio.h"

namespace banksieve {
namespace {

// Wide enough for the fixed-point digits of any double.
constexpr int kRoomyWidth = 400;

}  // namespace

bool PutWideF(std::string& out, double v, int w, int d) {
  const std::size_t start = out.size();
  rio::put_F(out, v, w, d);
  if (out.find_first_not_of('*', start) != std::string::npos) return false;
  out.resize(start);
  std::string roomy;
  rio::put_F(roomy, v, kRoomyWidth, d);
  out.append(rio::trim_left(roomy));
  return true;
}

}  // namespace banksieve
