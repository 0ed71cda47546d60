// The binary restart layout as the statistics program reads it: sequential records of
// 2-byte integers and single-precision reals, one record per step; a step that needs fewer
// bytes than its record holds ignores the rest.
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "dataset_input.h"
#include "flow_paths.h"
#include "read_failure.h"
#include "restart_messages.h"

namespace kimbo {
namespace {


class BinaryBody {
 public:
  BinaryBody(Console& console, rio::BinaryRecordReader& file) : console_(console), in_(file) {}

  // The next record, which must hold at least `need` bytes; a node's record (i, j > 0)
  // names the node when it fails.
  const std::vector<std::uint8_t>& Next(std::size_t need, std::string_view text, int i = 0, int j = 0) {
    const rio::Status st = in_.next(record_);
    if (st == rio::Status::Ok && record_.size() >= need) return record_;
    rio::FreeRecord message;
    message.text(text);
    if (i > 0) message.i(i).i(j);
    Fail(message.str(), st == rio::Status::Ok ? rio::Status::Error : st, in_.record_number() + (st == rio::Status::Ok ? 0 : 1));
  }

  [[noreturn]] void Fail(const std::string& record, rio::Status st, long number) {
    ReadFailure(console_, record, st, WhereInBinary(in_.name(), number));
  }

  // The first `count` 4-byte reals of the last record are numbers; what(k) names the k-th.
  template <class What>
  void RequireFinite(std::size_t count, What what) {
    for (std::size_t k = 0; k < count; ++k) {
      if (std::isfinite(rio::get_f32le(record_, 4 * k))) continue;
      Fail(rio::FreeRecord().text(NonFiniteText(in_.name(), what(k))).str(), rio::Status::Error, number());
    }
  }
  long number() const { return in_.record_number(); }

 private:
  Console& console_;
  rio::BinaryRecordReader& in_;
  std::vector<std::uint8_t> record_;
};

}  // namespace

void ReadRst3Body(Console& console, rio::BinaryRecordReader& file, Dataset& d) {
  BinaryBody body(console, file);
  body.Next(4, kParameterText);
  const auto& sizes = body.Next(12, kParameterText);
  const int kx = rio::get_i16le(sizes, 4);
  const int ky = rio::get_i16le(sizes, 6);
  if (kx < 1 || ky < 1)
    body.Fail(rio::FreeRecord().text(kParameterText).str(), rio::Status::Error, body.number());
  body.Next(4, kParameterText);
  const auto parameter = [](int first) {
    return [first](std::size_t k) { return "Parameter " + std::to_string(first + static_cast<int>(k)); };
  };
  for (int k = 0; k < 6; ++k) {
    body.Next(20, kParameterText);
    body.RequireFinite(5, parameter(21 + 5 * k));
  }
  body.Next(12, kParameterText);
  body.RequireFinite(3, parameter(51));
  const int count = rio::get_i32le(body.Next(4, kPointCountText), 0);
  if (count < 0) body.Fail(rio::FreeRecord().text(kPointCountText).str(), rio::Status::Error, body.number());
  body.Next(8 * static_cast<std::size_t>(count), kPointText);

  d.kx = kx;
  d.ky = ky;
  d.Elevation.clear();
  d.Direct.clear();
  for (int j = 1; j <= ky; ++j) {
    for (int i = 1; i <= kx; ++i) {
      const auto& node = body.Next(20, kNodeText, i, j);
      body.RequireFinite(4, [&](std::size_t k) { return rio::node_value_text(kNodeFields[k], i, j); });
      const float y = rio::get_f32le(node, 8);
      const std::int32_t code = rio::get_i16le(node, 18);
      d.Elevation.append(rio::get_f32le(node, 12));
      d.Direct.append(y > 0.1f ? AbsCode(code) : -AbsCode(code));
    }
  }
  d.NodeCount = kx * ky;
  d.Area.assign(d.NodeCount, 0);   // no areas here: none of an earlier file stay
}

}  // namespace kimbo
