// The text (RST2) bodies: parameter records, model file names, fixed points and nodes.
#include <algorithm>
#include <array>

#include "io_errors.h"
#include "restart_body.h"
#include "restart_upgrades.h"

namespace landrix {
namespace {

// The stage a failed read was in; with the family it chooses the text PartMessage reports.
enum class Part { Integers, Reals, Names, Points };

// Reads one RST2 body of a known family: parameters, model file names, fixed points, then one
// record per node into the body's grids.
class TextBody {
 public:
  TextBody(rio::ListReader& in, const RestartBody& body, Family family)
      : in_(in), b_(body), p_(body.params), family_(family) {}

  void Run() {
    ShowText(family_ == Family::V8   ? " -- Input V8 RST2 file"
             : family_ == Family::V7 ? " -- Input V7 RST2 file"
                                     : " -- Input V6 RST2 file");
    // Version-6 records carry neither channel nor soil depth, so both grids are zeroed here and
    // ReadNodes never writes them for that family.
    if (family_ == Family::V6) {
      b_.grids.cDepth.fill(0.0);
      b_.grids.SoilDepth.fill(0.0);
    }
    if (!ReadParameters() || !ReadNames() || !ReadPoints()) return;
    ReadNodes();
  }

 private:
  // Reports a failed read; the body returns when IOError does.
  bool Fail(const std::string& text) {
    IOError(text);
    return false;
  }

  // The text for a failed read before the nodes; p is the read's position number.
  std::string PartMessage(Part part, rio::Status st, long p) const {
    const bool end = st == rio::Status::End;
    switch (family_) {
      case Family::V8:
        if (!end) return " -- Error reading header of RST2 file";
        // Only with intoMessages does an end of file in the point list give its position;
        // otherwise it is a premature end.
        if (part == Part::Points && b_.intoMessages) return Composed(" -- Error reading body of RST2 file", p, 0);
        return " -- Premature end of RST2 file";
      case Family::V7:
        // Version 7 always names the position for errors, and reports an end of file after the
        // integers as a header error.
        if (!end) return Composed(" -- Error reading RST2 file @", p, 0);
        if (part == Part::Integers) return " -- Premature end of RST2 file";
        return Composed(" -- Error reading RST2 file header", p);
      case Family::V6:
        if (!end) return " -- Error reading RST2 file";
        if (part == Part::Points && b_.intoMessages) return Composed(" -- Error reading RST2 file body @", p, 0);
        return " -- Premature end of RST2 file";
    }
    return {};
  }

  std::string NodeMessage(rio::Status st, int i, int j) const {
    if (st == rio::Status::End) return " -- Premature end of RST2 file";
    switch (family_) {
      case Family::V8: return Composed(" -- Error reading body of RST2 file", i, j);
      case Family::V7: return Composed(" -- Error reading RST2 file @", i, j);
      case Family::V6: return Composed(" -- Error reading RST2 file body @", i, j);
    }
    return {};
  }

  // A count or point that the lists cannot take ends the run, whatever IOStop says.
  [[noreturn]] void RejectPoints(long p) {
    // Passing Error picks each family's non-end text, e.g. the header error for version 8 and the
    // positioned text for version 7.
    EndOnFileError(PartMessage(Part::Points, rio::Status::Error, p));
  }

  bool ReadBlock(int first, int count, Part part, long p) {
    const rio::Status st = ReadParameterRun(in_, p_, first, count);
    return st == rio::Status::Ok || Fail(PartMessage(part, st, p));
  }

  bool ReadParameters() {
    if (family_ == Family::V6) {
      // Version 6 holds a discarded leading integer, eight integers and 33 reals from position 21;
      // the fills leave every other slot 0.
      p_.ints.fill(0);
      p_.reals.fill(0.0);
      int ignored = 0;
      const rio::Status st = in_.read(ignored);
      if (st != rio::Status::Ok) return Fail(PartMessage(Part::Integers, st, 0));
      if (!ReadBlock(1, 8, Part::Integers, 0)) return false;
      // The size is checked as soon as the integers give Domain_X and Domain_Y, before the reals
      // are read.
      CheckRestartSize(" -- Input RST2 file too big ", p_.i(pn::Domain_X), p_.i(pn::Domain_Y), b_.grids.dimX,
                       b_.grids.dimY);
      return ReadBlock(21, 33, Part::Reals, 0) && FiniteReals(33);
    }
    if (!ReadBlock(1, 20, Part::Integers, 21)) return false;
    CheckRestartSize("  -- Input RST2 file too big ", p_.i(pn::Domain_X), p_.i(pn::Domain_Y), b_.grids.dimX,
                     b_.grids.dimY);
    return ReadBlock(21, 50, Part::Reals, 51) && FiniteReals(50);
  }

  bool FiniteReals(int count) { return NothingRefused(NonFiniteParameters(in_.source().name(), p_, 21, count)); }

  bool ReadNames() {
    if (family_ == Family::V6) {
      pointCountPosition_ = 34;
      return true;
    }
    // Ten name lines for version 8 and for version 7 at or above kVersionTenNames, one line below
    // it.
    const bool ten = family_ == Family::V8 || b_.version >= kVersionTenNames;
    std::string line;
    for (int k = 1; k <= (ten ? 10 : 1); ++k) {
      const rio::Status st = in_.read_line(line);
      if (st != rio::Status::Ok) return Fail(PartMessage(Part::Names, st, ten ? k : 51));
      p_.name(-k) = rio::fixed(line, 80);
    }
    // The count's position follows what was read last: 11 after ten names, 51 after one, 34 in
    // version 6.
    pointCountPosition_ = ten ? 11 : 51;
    return true;
  }

  bool ReadPoints() {
    int count = 0;
    rio::Status st = in_.read(count);
    if (st != rio::Status::Ok) return Fail(PartMessage(Part::Points, st, pointCountPosition_));
    FixedPoints& f = b_.fixed;
    const int kx = p_.i(pn::Domain_X), ky = p_.i(pn::Domain_Y);
    // Only stored points are checked; otherwise pairs are read and dropped, and a count of 0 or
    // less reads none.
    if (b_.storePoints) {
      const long capacity = static_cast<long>(std::min(f.FixedI.size(), f.FixedJ.size()));
      if (count < 0 || count > capacity) RejectPoints(pointCountPosition_);
      f.NFixed = count;
    }
    for (int k = 1; k <= count; ++k) {
      int i = 0, j = 0;
      st = in_.read(i, j);
      if (st != rio::Status::Ok) return Fail(PartMessage(Part::Points, st, k));
      if (!b_.storePoints) continue;
      // PointInGrid tests against the Domain_X and Domain_Y just read, not the caller's grid
      // extents.
      if (!PointInGrid(i, j, kx, ky)) RejectPoints(k);
      f.FixedI[static_cast<std::size_t>(k - 1)] = i;
      f.FixedJ[static_cast<std::size_t>(k - 1)] = j;
    }
    return true;
  }

  void ReadNodes() {
    const int kx = p_.i(pn::Domain_X), ky = p_.i(pn::Domain_Y);
    const std::size_t nvalues = family_ == Family::V8 ? 8 : family_ == Family::V7 ? 7 : 6;
    std::array<double, 8> a{};
    std::array<rio::Target, 8> targets;
    for (std::size_t k = 0; k < 8; ++k) targets[k] = &a[k];
    // Each record fills only the first nvalues entries of a: 8, 7 or 6 by family.
    const std::span<const rio::Target> wanted(targets.data(), nvalues);

    // From 8.09 the file holds s0 and Area in physical units of its own GridXY; a GridXY
    // of 0 means "not set" and stands for 1.
    const bool scaled = family_ == Family::V8 && b_.version >= kVersionScaledNodes;
    const double gridXY = p_.r(pn::GridXY) == 0.0 ? 1.0 : p_.r(pn::GridXY);
    const NodeGrids& g = b_.grids;

    for (int jj = 1; jj <= ky; ++jj) {
      // With reverseY the first row of records lands on the last row, e.g. ky 5 maps jj 1 to j 5.
      const int j = b_.reverseY ? ky + 1 - jj : jj;
      for (int ii = 1; ii <= kx; ++ii) {
        const int i = b_.reverseX ? kx + 1 - ii : ii;
        rio::Status st = in_.read(wanted);
        // A record with refused values ends the body before anything of that node is stored.
        if (st == rio::Status::Ok &&
            !NothingRefused(NonFiniteNode(in_.source().name(), std::span<const double>(a.data(), nvalues), i, j)))
          return;
        std::int32_t direct = 0;
        // A direction that does not truncate to an integer is treated as a read error, so it gets
        // the node's positioned message.
        if (st == rio::Status::Ok && !TruncateDirection(a[5], direct)) st = rio::Status::Error;
        if (st != rio::Status::Ok) {
          Fail(NodeMessage(st, i, j));
          return;
        }
        double s0 = a[0];
        double area = a[4];
        // For example, with GridXY 10 a stored s0 of 0.5 becomes 5 and an area of 400 becomes 4.
        if (scaled) {
          s0 = a[0] * gridXY;
          area = a[4] / (gridXY * gridXY);
        }
        // Version 7 keeps negative s0 as read; the other families clamp it to 0.
        g.s0(i, j) = family_ == Family::V7 ? s0 : (s0 > 0.0 ? s0 : 0.0);
        g.RanField(i, j) = a[1];
        g.Y(i, j) = a[2];
        g.Z(i, j) = a[3];
        g.Area(i, j) = area;
        g.Direct(i, j) = direct;
        if (family_ != Family::V6) g.cDepth(i, j) = a[6] > 0.0 ? a[6] : 0.0;
        if (family_ == Family::V8) g.SoilDepth(i, j) = a[7] > 0.0 ? a[7] : 0.0;
        // Version-7 records hold no soil depth, so it is set to 0; version 6 was zeroed in Run.
        if (family_ == Family::V7) g.SoilDepth(i, j) = 0.0;
        if (g.rawRecords) (*g.rawRecords)(i, j) = family_ == Family::V8 && in_.items_left_on_line() ? 1 : 0;
      }
    }
  }

  rio::ListReader& in_;
  const RestartBody& b_;
  ParameterBlock& p_;
  Family family_;
  long pointCountPosition_ = 11;
};

}  // namespace

void ReadRST2V8(rio::ListReader& in, const RestartBody& body) { TextBody(in, body, Family::V8).Run(); }
void ReadRST2V7(rio::ListReader& in, const RestartBody& body) { TextBody(in, body, Family::V7).Run(); }
void ReadRST2V6(rio::ListReader& in, const RestartBody& body) { TextBody(in, body, Family::V6).Run(); }

}  // namespace landrix
