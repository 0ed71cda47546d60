// Test helpers for the restart readers: a fixture, and builders that write small RST2 text
// files and RST3 binary files.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model_parameters.h"
#include "model_state.h"
#include "output_test_fixture.h"
#include "recordio.h"
#include "restart_read.h"

namespace landrix::testing {

// The readers run with no answer waiting on the console.
class RestartTest : public FileTest {
 protected:
  RestartTest() : FileTest("") {}
};

// Grids of nx by ny for the restart readers, filled with a marker value.
struct TestGrids {
  explicit TestGrids(int nx, int ny, double marker = -99.0) {
    g.nx = nx;
    g.ny = ny;
    for (Grid<double>* a : {&g.s0, &g.RanField, &g.Y, &g.Z, &g.Area, &g.cDepth, &g.SoilDepth}) {
      a->allocate(1, nx, 1, ny);
      a->fill(marker);
    }
    g.Direct.allocate(1, nx, 1, ny);
    g.Direct.fill(-99);
  }
  NodeGrids nodes() { return RestartGridsOf(g); }
  ModelGrids g;
};

inline std::string Exact(double v) { return rio::free_real64_exact(v); }

// A text restart file as the readers expect it; the node lines are given as text.
struct Rst2Text {
  std::string header = " LANDRIX         8.33              ";
  ParameterBlock params = Sized(DefaultParameters(), 2, 2);
  enum class Layout { V6, V78 } layout = Layout::V78;
  int nameLines = 10;
  std::vector<std::pair<int, int>> points;
  std::vector<std::string> nodes;

  static ParameterBlock Sized(ParameterBlock p, int kx, int ky) {
    p.i(pn::Domain_X) = kx;
    p.i(pn::Domain_Y) = ky;
    return p;
  }

  std::string Text() const {
    std::string t = header + "\n";
    const int nints = layout == Layout::V6 ? 8 : 20;
    const int nreals = layout == Layout::V6 ? 33 : 50;
    if (layout == Layout::V6) t += " 8\n";
    for (int k = 1; k <= nints; ++k) t += " " + std::to_string(params.i(k)) + (k % 6 == 0 || k == nints ? "\n" : "");
    for (int k = 21; k < 21 + nreals; ++k) t += " " + Exact(params.r(k)) + ((k - 20) % 5 == 0 || k == 20 + nreals ? "\n" : "");
    for (int k = 1; k <= nameLines; ++k) t += params.name(-k) + "\n";
    t += " " + std::to_string(points.size()) + "\n";
    for (auto [i, j] : points) t += " " + std::to_string(i) + " " + std::to_string(j) + "\n";
    for (const std::string& n : nodes) t += n + "\n";
    return t;
  }
  void Write(const std::string& path) const { WriteFile(path, Text()); }
};

// Node lines n1..n(count) of the form "s0 ran y z area direct c d" with values that
// identify the node: z = 100 + node number.
inline std::vector<std::string> NumberedNodes(int count, int values = 8) {
  std::vector<std::string> out;
  for (int n = 1; n <= count; ++n) {
    const double v[8] = {0.01 * n, 0.5, 1.0, 100.0 + n, 10.0 * n, 3.0, 0.25, 0.75};
    std::string line;
    for (int k = 0; k < values; ++k) line += " " + Exact(v[k]);
    out.push_back(line);
  }
  return out;
}

// A binary restart file.
struct Rst3Node {
  double s0 = 0, ran = 0, y = 0, z = 0;
  std::int16_t area = 0, direct = 0;
  double c = 0, d = 0;
};

struct Rst3Records {
  std::optional<std::string> word = "LAND";   // nullopt: the first record is an integer
  std::string versionRecord = "  8.33";   // blank-padded to 16 characters
  ParameterBlock params = Rst2Text::Sized(DefaultParameters(), 2, 2);
  bool v6Layout = false;
  bool names = true;          // ten name records
  bool nodeCD = true;         // version 8 node records carry cDepth and SoilDepth
  std::vector<std::pair<int, int>> points;
  std::vector<Rst3Node> nodes;
  int dropLastRecords = 0;    // leave records off the end
  std::optional<std::size_t> shortenNodeRecord;   // cut every node record to this size

  void Write(const std::string& path) const {
    std::vector<std::vector<std::uint8_t>> recs;
    std::vector<std::uint8_t> r;
    auto push = [&] { recs.push_back(r); r.clear(); };
    if (word) {
      r.assign(word->begin(), word->end());
      push();
      const std::string v = rio::fixed(versionRecord, 16);
      r.assign(v.begin(), v.end());
      push();
      rio::put_i32le(r, 0);
      push();
    } else {
      rio::put_i32le(r, 12345);
      push();
    }
    const std::vector<int> intRecs = v6Layout ? std::vector<int>{6, 2} : std::vector<int>{6, 6, 6, 2};
    int n = 1;
    for (int c : intRecs) {
      for (int k = 0; k < c; ++k) rio::put_i16le(r, static_cast<std::int16_t>(params.i(n++)));
      push();
    }
    const int reals = v6Layout ? 33 : 50;
    for (n = 21; n < 21 + reals;) {
      for (int k = 0; k < 5 && n < 21 + reals; ++k) rio::put_f64le(r, params.r(n++));
      push();
    }
    if (!v6Layout && names)
      for (int k = 1; k <= 10; ++k) {
        const std::string s = rio::fixed(params.name(-k), 80);
        r.assign(s.begin(), s.end());
        push();
      }
    rio::put_i32le(r, static_cast<std::int32_t>(points.size()));
    push();
    for (auto [i, j] : points) {
      rio::put_i32le(r, i);
      rio::put_i32le(r, j);
      push();
    }
    for (const Rst3Node& nd : nodes) {
      for (double v : {nd.s0, nd.ran, nd.y, nd.z}) rio::put_f64le(r, v);
      rio::put_i16le(r, nd.area);
      rio::put_i16le(r, nd.direct);
      if (nodeCD) {
        rio::put_f64le(r, nd.c);
        rio::put_f64le(r, nd.d);
      }
      if (shortenNodeRecord) r.resize(*shortenNodeRecord);
      push();
    }
    rio::BinaryRecordWriter w;
    ASSERT_TRUE(w.open(path));
    for (std::size_t k = 0; k + static_cast<std::size_t>(dropLastRecords) < recs.size(); ++k) w.record(recs[k]);
    ASSERT_TRUE(w.close());
  }
};

}  // namespace landrix::testing
