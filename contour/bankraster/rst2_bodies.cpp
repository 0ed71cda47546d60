// The RST2 body readers: every item in free form, so the writer's columns do not matter;
// six values per node, whatever else a node record holds.
#include <array>
#include <string>

#include "parameters.h"
#include "restart_body.h"
#include "restart_bodies.h"

namespace bankraster {

namespace {

// Holds one reader, console and state for the steps of a text body. Any failed read goes through
// RestartReadFailure, which does not return, so a step that returns has read all it was asked for.
class TextBody {
 public:
  TextBody(Console& con, rio::ListReader& in, RestartState& state) : con_(con), in_(in), s_(state) {}

  void Check(rio::Status st) {
    if (st != rio::Status::Ok) RestartReadFailure(con_, RestartFormat::Text, st);
  }

  void Parameters(int first, int count) {
    Check(landrix::ReadParameterRun(in_, s_.params, first, count));
    RefuseNonFinite(con_, landrix::NonFiniteParameters(in_.source().name(), s_.params, first, count));
  }

  void Names(int count) {
    std::string line;
    for (int k = 1; k <= count; ++k) {
      Check(in_.read_line(line));
      // The names go to negative indices, -1 down to -count, in the order of their records.
      s_.params.name(-k) = rio::fixed(line, 80);
    }
  }

  void PointsAndNodes() {
    long long count = 0;
    Check(in_.read(count));
    AcceptPointCount(con_, RestartFormat::Text, count);
    for (long long n = 0; n < count; ++n) {
      std::int32_t i = 0, j = 0;
      Check(in_.read(i, j));
      s_.fixed.emplace_back(i, j);
    }
    // The grid is checked and allocated only after the fixed points, since the node loop below
    // writes into the grids it sizes.
    AcceptGrid(con_, s_);
    for (int j = 1; j <= s_.ny(); ++j) {
      for (int i = 1; i <= s_.nx(); ++i) {
        double s0 = 0.0, ran = 0.0, y = 0.0, z = 0.0, area = 0.0, direct = 0.0;
        Check(in_.read(s0, ran, y, z, area, direct));
        RefuseNonFinite(con_, landrix::NonFiniteNode(in_.source().name(), std::array{s0, ran, y, z, area, direct}, i, j));
        std::int32_t code = 0;
        // A direction that cannot be truncated to an integer code is reported as a read error.
        if (!landrix::TruncateDirection(direct, code)) Check(rio::Status::Error);
        s_.s0(i, j) = s0;
        s_.RanField(i, j) = ran;
        s_.Y(i, j) = y;
        s_.Z(i, j) = z;
        s_.Area(i, j) = area;
        s_.Direct(i, j) = code;
      }
    }
  }

  void ClearParameters() {
    s_.params.ints.fill(0);
    s_.params.reals.fill(0.0);
  }

 private:
  Console& con_;
  rio::ListReader& in_;
  RestartState& s_;
};

}  // namespace

void ReadRst2V7(Console& con, rio::ListReader& in, RestartState& state) {
  con.free_line(" -- Input V7 RST2 file");
  TextBody body(con, in, state);
  // Cleared first, so parameter numbers the file does not carry stay zero.
  body.ClearParameters();
  body.Parameters(1, 20);
  body.Parameters(21, 50);
  // From 7.03 on, ten name records follow the reals; before that, only one.
  body.Names(state.version >= kVersionTenNames ? 10 : 1);
  body.PointsAndNodes();
}

void ReadRst2V6(Console& con, rio::ListReader& in, RestartState& state) {
  con.free_line(" -- Input V6 RST2 file");
  TextBody body(con, in, state);
  body.ClearParameters();
  long long count = 0;   // the parameter count, not used
  // The leading count is read only to move past it.
  body.Check(in.read(count));
  body.Parameters(1, 8);
  // Version 6 carries integers 1-8 and reals 21-53; the rest stay at zero from the clear above.
  body.Parameters(21, 33);
  body.PointsAndNodes();
}

}  // namespace bankraster
