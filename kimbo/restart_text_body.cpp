// The text restart layouts as the statistics program reads them: the current one with a
// header line and the older one without, into the nodes of a dataset.
#include <array>
#include <climits>
#include <cmath>
#include <vector>

#include "cmdtext.h"
#include "dataset_input.h"
#include "flow_paths.h"
#include "kimbo_limits.h"
#include "read_failure.h"
#include "restart_messages.h"

namespace kimbo {
namespace {


// Thresholds held in single precision, as the version is.
constexpr float kLastVersion6 = 6.99f;
constexpr float kFirstTenNames = 7.03f;

// Which node values a layout holds: the current one reads a real area, the older one an
// integer it does not use.
enum class NodeLayout { WithArea, WithoutArea };

class TextBody {
 public:
  TextBody(Console& console, rio::LineSource& file, Dataset& d) : console_(console), in_(file), d_(d) {}

  float Version() {
    std::string line;
    const rio::Status st = in_.read_line(line);
    if (st != rio::Status::Ok) Fail(kVersionText, st);
    std::string header = rio::fixed(line, kLineWidth);
    cmdtext::LeftJustify(header, kLineWidth);
    float version = 0.0f;
    if (rio::read_from_line(rio::column(header, 10, 21), version) != rio::Status::Ok)
      Fail(kVersionText, rio::Status::Error);
    return version;
  }

  // Version 6 layout: one integer; 6 integers (kx, ky 3rd and 4th); 2 integers; six
  // records of 5 reals and one of 3. Later: three records of 6 integers, one of 2, ten of
  // 5 reals and the model file names, one record below 7.03 and ten from it.
  void Parameters(float version) {
    std::array<int, 6> ints{};
    std::array<double, 5> reals{};
    if (version <= kLastVersion6) {
      Read(kParameterText, ints[0]);
      Read(kParameterText, ints[0], ints[1], ints[2], ints[3], ints[4], ints[5]);
      SetSize(ints[2], ints[3]);
      Read(kParameterText, ints[0], ints[1]);
      for (int k = 0; k < 6; ++k) {
        Read(kParameterText, reals[0], reals[1], reals[2], reals[3], reals[4]);
        RequireFiniteParameters(reals, 5, 21 + 5 * k);
      }
      Read(kParameterText, reals[0], reals[1], reals[2]);
      RequireFiniteParameters(reals, 3, 51);
      return;
    }
    for (int k = 0; k < 3; ++k) {
      Read(kParameterText, ints[0], ints[1], ints[2], ints[3], ints[4], ints[5]);
      if (k == 0) SetSize(ints[2], ints[3]);
    }
    Read(kParameterText, ints[0], ints[1]);
    for (int k = 0; k < 10; ++k) {
      Read(kParameterText, reals[0], reals[1], reals[2], reals[3], reals[4]);
      RequireFiniteParameters(reals, 5, 21 + 5 * k);
    }
    std::string skipped;
    for (int k = 0, names = version < kFirstTenNames ? 1 : 10; k < names; ++k) {
      const rio::Status st = in_.read_line(skipped);
      if (st != rio::Status::Ok) Fail(kParameterText, st);
    }
  }

  // The count of fixed-elevation points and the points, read in one free-format read
  // that may span lines (none when the count is 0); they are not kept.
  void FixedPoints() {
    int count = 0;
    Read(kPointCountText, count);
    if (count < 0) Fail(kPointCountText, rio::Status::Error);
    if (count > MaxFixedPoints)
      ReadFailure(console_, rio::FreeRecord().text("Max. no of outlets ").i(MaxFixedPoints).text("exceeded ").i(count).str(),
                  rio::Status::Error, WhereInText(in_.source().name(), in_.source().line_number()));
    if (count == 0) return;
    std::vector<int> values(2 * static_cast<std::size_t>(count));
    std::vector<rio::Target> targets(values.size());
    for (std::size_t k = 0; k < values.size(); ++k) targets[k] = &values[k];
    const rio::Status st = in_.read(std::span<const rio::Target>(targets));
    if (st != rio::Status::Ok) Fail(kPointText, st);
  }

  // One record per node, j outer, i inner: four reals, then the area as a real (or an
  // unused integer) and the direction code; the rest of the record is ignored.
  void Nodes(NodeLayout layout) {
    const int kx = d_.kx, ky = d_.ky;
    d_.Elevation.clear();
    d_.Direct.clear();
    if (layout == NodeLayout::WithArea) d_.Area.clear();
    float s0 = 0.0f, ran = 0.0f, y = 0.0f, z = 0.0f, area = 0.0f;
    int unused = 0, code = 0;
    for (int j = 1; j <= ky; ++j) {
      for (int i = 1; i <= kx; ++i) {
        rio::Status st = layout == NodeLayout::WithArea ? in_.read(s0, ran, y, z, area, code)
                                                        : in_.read(s0, ran, y, z, unused, code);
        // Codes and areas must fit the 32-bit values they are stored in.
        if (st == rio::Status::Ok && (code == INT32_MIN || !(std::fabs(area) < 2147483648.0f)))
          st = rio::Status::Error;
        if (st != rio::Status::Ok)
          ReadFailure(console_, rio::FreeRecord().text(kNodeText).i(i).i(j).str(), st,
                      WhereInText(in_));
        const std::array<double, 5> values = {s0, ran, y, z, layout == NodeLayout::WithArea ? area : 0.0f};
        const std::size_t bad = rio::first_non_finite(values);
        if (bad < values.size()) RefuseNonFinite(rio::node_value_text(kNodeFields[bad], i, j));
        d_.Elevation.append(z);
        d_.Direct.append(y > 0.1f ? AbsCode(code) : -AbsCode(code));
        if (layout == NodeLayout::WithoutArea) continue;
        d_.Area.append(static_cast<std::int32_t>(area));
        if (area != 0.0f && area != 1.0f) d_.AreasDone = true;
      }
    }
    d_.NodeCount = kx * ky;
    if (layout == NodeLayout::WithoutArea) d_.Area.assign(d_.NodeCount, 0);   // none of an earlier file stay
  }

 private:
  template <class... T>
  void Read(std::string_view text, T&... targets) {
    const rio::Status st = in_.read(targets...);
    if (st != rio::Status::Ok) Fail(text, st);
  }

  // Node numbers are 32-bit: the grid must have at least one node and fit them.
  void SetSize(int kx, int ky) {
    if (kx < 1 || ky < 1 || static_cast<long long>(kx) * ky > INT_MAX) {
      ReadFailure(console_, rio::FreeRecord().text(kParameterText).str(), rio::Status::Error,
                  WhereInText(in_.source().name(), in_.source().line_number()) + ": kx, ky = " +
                      std::to_string(kx) + ", " + std::to_string(ky));
    }
    d_.kx = kx;
    d_.ky = ky;
  }

  // Parameters first..first+count-1 of a record of reals.
  void RequireFiniteParameters(const std::array<double, 5>& reals, int count, int first) {
    const std::size_t bad = rio::first_non_finite(std::span<const double>(reals.data(), static_cast<std::size_t>(count)));
    if (bad < static_cast<std::size_t>(count)) RefuseNonFinite("Parameter " + std::to_string(first + static_cast<int>(bad)));
  }

  [[noreturn]] void RefuseNonFinite(std::string_view what) {
    ReadFailure(console_, rio::FreeRecord().text(NonFiniteText(in_.source().name(), what)).str(), rio::Status::Error,
                WhereInText(in_));
  }

  [[noreturn]] void Fail(std::string_view text, rio::Status st) {
    ReadFailure(console_, rio::FreeRecord().text(text).str(), st, WhereInText(in_));
  }

  Console& console_;
  rio::ListReader in_;
  Dataset& d_;
};

}  // namespace

void ReadRst2Body(Console& console, rio::LineSource& file, Dataset& d) {
  TextBody body(console, file, d);
  body.Parameters(body.Version());
  body.FixedPoints();
  body.Nodes(NodeLayout::WithArea);
  if (d.AreasDone) {
    console.line(rio::FreeRecord().text("  -- Areas read in RST file input ").str());
    console.line(rio::FreeRecord().text("  -- No of Nodes = ").i(d.NodeCount).str());
  }
}

void ReadRstBody(Console& console, rio::LineSource& file, Dataset& d) {
  TextBody body(console, file, d);
  body.Parameters(kLastVersion6);
  body.FixedPoints();
  body.Nodes(NodeLayout::WithoutArea);
}

}  // namespace kimbo
