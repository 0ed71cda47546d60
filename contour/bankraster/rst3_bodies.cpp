// The RST3 body readers: binary records of 16-bit integers, doubles, 80-character names,
// the fixed points and one record per node (four doubles, then Area and Direct as 16-bit
// integers; a version-8 node record's further values are not read).
#include <algorithm>
#include <array>
#include <vector>

#include "parameters.h"
#include "restart_body.h"
#include "restart_bodies.h"

namespace bankraster {

namespace {

// Four doubles and then two 16-bit integers make 36 bytes, the least a node record must hold; Next
// accepts longer records, so version-8 node records pass with their extra values ignored.
constexpr std::size_t kNodeBytes = 4 * 8 + 2 * 2;

class BinaryBody {
 public:
  // Clearing here means that every parameter number the file does not carry stays zero.
  BinaryBody(Console& con, rio::BinaryRecordReader& in, RestartState& state) : con_(con), in_(in), s_(state) {
    s_.params.ints.fill(0);
    s_.params.reals.fill(0.0);
  }

  // Each entry is one record of that many little-endian 16-bit integers, numbered on from 1: {6,
  // 6, 6, 2} fills 1-20 and {6, 2} fills 1-8.
  void Integers(std::initializer_list<int> records) {
    int number = 1;
    for (int count : records) {
      Next(2 * static_cast<std::size_t>(count));
      for (int k = 0; k < count; ++k) s_.params.i(number++) = rio::get_i16le(rec_, 2 * static_cast<std::size_t>(k));
    }
  }

  void Reals(int count) {
    for (int number = 21; number < 21 + count;) {
      // Five reals to a record, and the last record holds the rest: 33 reals take six records of
      // five and one of three, numbers 21-53.
      const int inRecord = std::min(5, 21 + count - number);
      Next(8 * static_cast<std::size_t>(inRecord));
      for (int k = 0; k < inRecord; ++k) s_.params.r(number++) = rio::get_f64le(rec_, 8 * static_cast<std::size_t>(k));
    }
    RefuseNonFinite(con_, landrix::NonFiniteParameters(in_.name(), s_.params, 21, count));
  }

  void Names() {
    // Before 7.03 no name record is read, and only name -1 is set, to blanks.
    if (s_.version < kVersionTenNames) {
      s_.params.name(-1).assign(80, ' ');
      return;
    }
    for (int k = 1; k <= 10; ++k) {
      Next(80);
      s_.params.name(-k).assign(reinterpret_cast<const char*>(rec_.data()), 80);
    }
  }

  void PointsAndNodes() {
    Next(4);
    const std::int32_t count = rio::get_i32le(rec_, 0);
    AcceptPointCount(con_, RestartFormat::Binary, count);
    for (std::int32_t n = 0; n < count; ++n) {
      Next(8);
      s_.fixed.emplace_back(rio::get_i32le(rec_, 0), rio::get_i32le(rec_, 4));
    }
    AcceptGrid(con_, s_);
    for (int j = 1; j <= s_.ny(); ++j) {
      for (int i = 1; i <= s_.nx(); ++i) {
        Next(kNodeBytes);
        const std::array<double, 4> a = {rio::get_f64le(rec_, 0), rio::get_f64le(rec_, 8), rio::get_f64le(rec_, 16),
                                         rio::get_f64le(rec_, 24)};
        // Only the four doubles are checked for non-finite values; Area and Direct come from
        // integers.
        RefuseNonFinite(con_, landrix::NonFiniteNode(in_.name(), a, i, j));
        s_.s0(i, j) = a[0];
        s_.RanField(i, j) = a[1];
        s_.Y(i, j) = a[2];
        s_.Z(i, j) = a[3];
        s_.Area(i, j) = rio::get_i16le(rec_, 32);
        s_.Direct(i, j) = rio::get_i16le(rec_, 34);
      }
    }
  }

 private:
  // The next record, at least `need` bytes long.
  void Next(std::size_t need) {
    // A failed read and a record shorter than asked for both end the program, so the callers can
    // index the record up to need bytes.
    const rio::Status st = in_.next(rec_);
    if (st != rio::Status::Ok) RestartReadFailure(con_, RestartFormat::Binary, st);
    if (rec_.size() < need) RestartReadFailure(con_, RestartFormat::Binary, rio::Status::Error);
  }

  Console& con_;
  rio::BinaryRecordReader& in_;
  RestartState& s_;
  std::vector<std::uint8_t> rec_;
};

}  // namespace

void ReadRst3V6(Console& con, rio::BinaryRecordReader& in, RestartState& state) {
  BinaryBody body(con, in, state);
  body.Integers({6, 2});
  // Version 6 has no name records, so the fixed-point count comes straight after the reals.
  body.Reals(33);
  body.PointsAndNodes();
}

void ReadRst3V7(Console& con, rio::BinaryRecordReader& in, RestartState& state) {
  BinaryBody body(con, in, state);
  body.Integers({6, 6, 6, 2});
  body.Reals(50);
  body.Names();
  body.PointsAndNodes();
}

}  // namespace bankraster
