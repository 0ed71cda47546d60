// Small hand-made channel networks for the network analyses: every node a non-channel
// node without outflow (-5) at elevation 0 and area 1 unless set.
#pragma once

#include <string>

#include "analyse_command.h"
#include "area_analysis.h"
#include "kimbo_test_support.h"

namespace kimbo::testing {

struct Network {
  Network(int kx, int ky) {
    d.kx = kx;
    d.ky = ky;
    d.NodeCount = kx * ky;
    d.Direct.assign(d.NodeCount, -5);
    d.Elevation.assign(d.NodeCount, 0.0f);
    d.Area.assign(d.NodeCount, 1);
    d.AreasDone = true;
  }
  // A node: its code, elevation and area.
  Network& at(int i, int j, int code, float z, int area = 1) {
    const int n = d.Node(i, j);
    d.Direct(n) = code;
    d.Elevation(n) = z;
    d.Area(n) = area;
    return *this;
  }
  // The sources as INPUT finds them; the console text is dropped.
  Dataset& done() {
    FindSources(session.console, d);
    session.output.clear();
    return d;
  }

  Session session;
  Dataset& d = session.s.current;
};

// The network with its sources, magnitudes and Strahler orders; the console text dropped.
inline Dataset& Ordered(Network& net) {
  net.done();
  StrahlerPrerequisite(net.session.s, net.d);
  net.session.output.clear();
  return net.d;
}

}  // namespace kimbo::testing

namespace kimbo::testing {

// The network of two sources meeting as a text restart file: 5 x 5 nodes, channel nodes
// (3,1), (3,2) and (1,3), (2,3) meeting at (3,3), then (4,3) and the outlet (5,3). With
// areas, the file's areas are used; without, every node reads 1.
inline GridText MeetingRestart(bool areas) {
  GridText g;
  g.kx = g.ky = 5;
  for (int n = 1; n <= 25; ++n) g.nodes.push_back({"0.0000", "0.1000000000E+02", "1", 5});
  auto set = [&](int i, int j, int code, const char* z, const char* area) {
    g.nodes[static_cast<std::size_t>((j - 1) * 5 + i - 1)] = {"1.0000", z, areas ? area : "1", code};
  };
  set(3, 1, 4, "6.0", "1");
  set(3, 2, 4, "5.0", "2");
  set(1, 3, 3, "6.0", "1");
  set(2, 3, 3, "5.0", "2");
  set(3, 3, 3, "4.0", "5");
  set(4, 3, 3, "3.0", "6");
  set(5, 3, 5, "2.0", "7");
  return g;
}

}  // namespace kimbo::testing
