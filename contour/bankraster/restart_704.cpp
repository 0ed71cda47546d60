// The version-7.04 RST2 file of the burnt elevations. The records keep their fixed
// columns; a record whose fields would show asterisks or run together is written as one
// free-form record at full precision instead, so that every reader gets its values back.
#include <algorithm>
#include <cmath>
#include <string>

#include "fixed_fields.h"
#include "inout.h"

namespace bankraster {

namespace {

constexpr double kWrittenVersion = double(7.04f);

// A field that fills its columns joins the one before it; asterisks fill them too.
bool Cramped(std::string_view field) { return field.empty() || field.front() != ' '; }

// Integers 1-20 in I10, six to a record.
void WriteIntegers(rio::TextWriter& out, const landrix::ParameterBlock& p) {
  for (int first = 1; first <= 20; first += 6) {
    const int last = std::min(first + 5, 20);
    std::string line;
    bool cramped = false;
    for (int n = first; n <= last; ++n) {
      const std::string field = rio::I(p.i(n), 10);
      cramped = cramped || Cramped(field);
      line += field;
    }
    if (cramped) {
      rio::FreeRecord rec;
      for (int n = first; n <= last; ++n) rec.i(p.i(n));
      line = rec.str();
    }
    out.line(line);
  }
}

// Reals 21-70 in F15.6, five to a record.
void WriteReals(rio::TextWriter& out, const landrix::ParameterBlock& p) {
  for (int first = 21; first <= 70; first += 5) {
    std::string line;
    bool cramped = false;
    for (int n = first; n < first + 5; ++n) {
      const std::string field = rio::F(p.r(n), 15, 6);
      cramped = cramped || Cramped(field);
      line += field;
    }
    if (cramped) {
      rio::FreeRecord rec;
      for (int n = first; n < first + 5; ++n) rec.d_exact(p.r(n));
      line = rec.str();
    }
    out.line(line);
  }
}

// Area leaves truncated toward zero, as an integer wherever one can hold it.
landrix::NodeValue AreaValue(double area) {
  const double t = std::trunc(area);
  if (std::fabs(t) < 1e18) return static_cast<long long>(t);
  return t;
}

}  // namespace

void WriteRestart704(rio::TextWriter& out, const RestartState& s) {
  std::string header = " LANDRIX";
  rio::put_F(header, kWrittenVersion, 13, 2);
  header.append(14, ' ');
  out.line(header);
  WriteIntegers(out, s.params);
  WriteReals(out, s.params);
  for (const std::string& name : s.params.names) out.line(rio::fixed(name, 80));
  out.line(rio::FreeRecord().i(static_cast<long long>(s.fixed.size())).str());
  for (const auto& [i, j] : s.fixed) out.line(rio::FreeRecord().i(i).i(j).str());

  landrix::FieldRecord rec;
  for (int j = 1; j <= s.ny(); ++j) {
    for (int i = 1; i <= s.nx(); ++i) {
      rec.clear();
      rec.text(" ").ELettered(s.s0(i, j), 9, 4).text(" ").F(s.RanField(i, j), 6, 4).text(" ").F(s.Y(i, j), 6, 4);
      rec.text(" ").ELettered(s.Z(i, j), 13, 7).text(" ").ITrunc(s.Area(i, j), 4).text(" ").I(s.Direct(i, j), 2).text(" ");
      if (rec.overflowed())
        out.line(landrix::FallbackRecord({s.s0(i, j), s.RanField(i, j), s.Y(i, j), s.Z(i, j), AreaValue(s.Area(i, j)),
                                          static_cast<long long>(s.Direct(i, j))}));
      else
        out.line(rec.str());
    }
  }
}

}  // namespace bankraster
