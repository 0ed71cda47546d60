// The binary (RST3) header and bodies: sequential records of 16-bit integers, doubles,
// 80-character names, the fixed points and one record per node.
#include <algorithm>
#include <array>
#include <vector>

#include "io_errors.h"
#include "restart_body.h"
#include "restart_upgrades.h"
#include "rst3_header.h"

namespace landrix {
namespace {

constexpr std::size_t kNodeRecordV67 = 4 * 8 + 2 * 2;
constexpr std::size_t kNodeRecordV8 = kNodeRecordV67 + 2 * 8;

// Reads one RST3 body through a single record buffer: parameters, names, fixed points, then nodes.
// Run stops at the first stage that returns false, so a reported failure ends the body without
// reading further.
class BinaryBody {
 public:
  // b_ is const, but p_ binds to the non-const ParameterBlock reference inside RestartBody, so the
  // file's parameters are still written.
  BinaryBody(rio::BinaryRecordReader& in, const RestartBody& body, Family family)
      : in_(in), b_(body), p_(body.params), family_(family) {}

  void Run() {
    // The order follows the file. ReadPoints and ReadNodes also need Domain_X and Domain_Y, which
    // ReadParameters fills.
    if (!ReadParameters() || !ReadNames() || !ReadPoints()) return;
    ReadNodes();
  }

 private:
  // The next record, at least `need` bytes long; a failure is reported and the body
  // returns when IOError does.
  bool Next(std::size_t need) {
    // rec_ is overwritten by each call, so values must be taken out of a record before the next
    // one is read.
    const rio::Status st = in_.next(rec_);
    if (st == rio::Status::End) {
      IOError(" -- Premature end of RST3 file");
      return false;
    }
    // A record shorter than need counts as a read error. Callers may then take values at fixed
    // offsets up to need bytes.
    if (st == rio::Status::Error || rec_.size() < need) {
      IOError(" -- Error reading RST3 file");
      return false;
    }
    return true;
  }

  // A count or point that the lists cannot take ends the run, whatever IOStop says.
  [[noreturn]] void RejectPoints() {
    EndOnFileError("Error reading RST3 file");
  }

  // Parameters first..first+count-1 come from one record of little-endian 16-bit values at byte
  // offsets 0, 2, 4 and so on.
  bool ReadIntegers(int first, int count) {
    if (!Next(2 * static_cast<std::size_t>(count))) return false;
    for (int k = 0; k < count; ++k) p_.i(first + k) = rio::get_i16le(rec_, 2 * static_cast<std::size_t>(k));
    return true;
  }

  // For example, first 21 and count 5 fill parameters 21..25 from bytes 0..39 of one record of
  // doubles.
  bool ReadReals(int first, int count) {
    if (!Next(8 * static_cast<std::size_t>(count))) return false;
    for (int k = 0; k < count; ++k) p_.r(first + k) = rio::get_f64le(rec_, 8 * static_cast<std::size_t>(k));
    return true;
  }

  bool ReadParameters() {
    const bool v6 = family_ == Family::V6;
    // Integer records of 6, 6, 6 and 2 values; version 6 has only the first and the last.
    constexpr std::array<int, 4> intRecords = {6, 6, 6, 2};
    // number only advances on records that are read. Versions 7 and 8 fill 1-6, 7-12, 13-18 and
    // 19-20. Version 6 fills 1-6, then 7-8.
    int number = 1;
    for (std::size_t r = 0; r < intRecords.size(); ++r) {
      if (v6 && (r == 1 || r == 2)) continue;
      if (!ReadIntegers(number, intRecords[r])) return false;
      number += intRecords[r];
    }
    // The size check comes before any node is read, and a grid larger than dimX by dimY ends the
    // run here.
    CheckRestartSize(" -- Input RST2 file too big ", p_.i(pn::Domain_X), p_.i(pn::Domain_Y), b_.grids.dimX,
                     b_.grids.dimY);
    const int reals = v6 ? 33 : 50;
    // Reals come in records of up to five. 50 reals give ten records covering 21..70. 33 reals
    // give six full records and then one of three (51..53), since min(5, 54-51) is 3.
    for (number = 21; number < 21 + reals; number += 5)
      if (!ReadReals(number, std::min(5, 21 + reals - number))) return false;
    // NonFiniteParameters starts at max(first, 21), so only the reals are checked here.
    return NothingRefused(NonFiniteParameters(in_.name(), p_, 21, reals));
  }

  bool ReadNames() {
    if (family_ == Family::V6) return true;
    // Older files carry no name records: name -1 becomes 80 blanks and the other names are not
    // touched.
    if (b_.version < kVersionTenNames) {
      p_.name(-1).assign(80, ' ');
      return true;
    }
    // The ten names are stored at indices -1 through -10, each as 80 raw bytes from its own
    // record.
    for (int k = 1; k <= 10; ++k) {
      if (!Next(80)) return false;
      p_.name(-k).assign(reinterpret_cast<const char*>(rec_.data()), 80);
    }
    return true;
  }

  bool ReadPoints() {
    // The count is a little-endian 32-bit integer. It is followed by count records, each holding
    // two 32-bit indices.
    if (!Next(4)) return false;
    const std::int32_t count = rio::get_i32le(rec_, 0);
    FixedPoints& f = b_.fixed;
    const int kx = p_.i(pn::Domain_X), ky = p_.i(pn::Domain_Y);
    // The capacity check is made only when the points are stored. A count of 0 passes and sets
    // NFixed to 0. With storePoints false, the point records are still read past.
    if (b_.storePoints) {
      const long capacity = static_cast<long>(std::min(f.FixedI.size(), f.FixedJ.size()));
      if (count < 0 || count > capacity) RejectPoints();
      f.NFixed = count;
    }
    for (std::int32_t k = 1; k <= count; ++k) {
      if (!Next(8)) return false;
      if (!b_.storePoints) continue;
      const std::int32_t i = rio::get_i32le(rec_, 0), j = rio::get_i32le(rec_, 4);
      // PointInGrid compares absolute values, so a negative index whose magnitude is in range is
      // accepted and stored with its sign.
      if (!PointInGrid(i, j, kx, ky)) RejectPoints();
      // Point k goes to slot k-1. Since k is at most count, and count was checked against
      // capacity, the slot is inside both arrays.
      f.FixedI[static_cast<std::size_t>(k - 1)] = i;
      f.FixedJ[static_cast<std::size_t>(k - 1)] = j;
    }
    return true;
  }

  void ReadNodes() {
    const int kx = p_.i(pn::Domain_X), ky = p_.i(pn::Domain_Y);
    const bool v8 = family_ == Family::V8;
    // Version 6 and 7 node records share the 36-byte layout; only version 8 needs 52 bytes.
    const std::size_t need = v8 ? kNodeRecordV8 : kNodeRecordV67;
    const NodeGrids& g = b_.grids;
    // Records arrive row by row with i varying fastest. The reverse flags map file position to
    // grid index: with kx=4 and reverseX, ii=1..4 lands on i=4,3,2,1.
    for (int jj = 1; jj <= ky; ++jj) {
      const int j = b_.reverseY ? ky + 1 - jj : jj;
      for (int ii = 1; ii <= kx; ++ii) {
        const int i = b_.reverseX ? kx + 1 - ii : ii;
        // A short or missing record stops the read, and nodes stored so far stay stored.
        if (!Next(need)) return;
        // In record order; the two 16-bit integers stand in for Area and Direct.
        const std::array<double, 8> a = {rio::get_f64le(rec_, 0),  rio::get_f64le(rec_, 8),
                                         rio::get_f64le(rec_, 16), rio::get_f64le(rec_, 24),
                                         0.0, 0.0,
                                         v8 ? rio::get_f64le(rec_, 36) : 0.0, v8 ? rio::get_f64le(rec_, 44) : 0.0};
        // Every value of a node is checked before any is stored, so a refused node leaves its
        // cells unchanged. The 0.0 placeholders keep positions aligned with the field names and
        // are never refused.
        if (!NothingRefused(NonFiniteNode(in_.name(), a, i, j))) return;
        g.s0(i, j) = a[0];
        g.RanField(i, j) = a[1];
        g.Y(i, j) = a[2];
        g.Z(i, j) = a[3];
        // Area and Direct are the two 16-bit integers at bytes 32 and 34.
        g.Area(i, j) = rio::get_i16le(rec_, 32);
        g.Direct(i, j) = rio::get_i16le(rec_, 34);
        if (v8) {
          g.cDepth(i, j) = a[6];
          g.SoilDepth(i, j) = a[7];
        } else if (family_ == Family::V7) {
          g.cDepth(i, j) = 0.0;
          g.SoilDepth(i, j) = 0.0;
        }
      }
    }
  }

  rio::BinaryRecordReader& in_;
  const RestartBody& b_;
  ParameterBlock& p_;
  Family family_;
  // The one record buffer, shared by every stage.
  std::vector<std::uint8_t> rec_;
};

}  // namespace

// Each entry point runs a reader for one family from the record after the header to the end of the
// body.
void ReadRST3V8(rio::BinaryRecordReader& in, const RestartBody& body) { BinaryBody(in, body, Family::V8).Run(); }
void ReadRST3V7(rio::BinaryRecordReader& in, const RestartBody& body) { BinaryBody(in, body, Family::V7).Run(); }
void ReadRST3V6(rio::BinaryRecordReader& in, const RestartBody& body) { BinaryBody(in, body, Family::V6).Run(); }

double ReadRST3Header(rio::BinaryRecordReader& in) {
  const RST3Header h = ParseRST3Header(in);
  // A header failure goes to FileLayerError with the failed read, the file name and the record
  // number; if that returns, h.version is still returned.
  if (h.status != rio::Status::Ok) FileLayerError(h.failedRead, in.name(), in.record_number());
  return h.version;
}

}  // namespace landrix
