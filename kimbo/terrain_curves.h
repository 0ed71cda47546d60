// The numbers behind the distribution files and figures of ANALYSE: area-slope-elevation
// groups, the cumulative area distribution, the hypsometric curve, convergence, energy and
// the width functions' path lengths and bins. All in single precision, in the stated order,
// except the energy sums.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "curve_module_state.h"
#include "dataset.h"
#include "kimbo_console.h"

namespace kimbo {

// ---- Area-slope-elevation

inline constexpr int kAseGroupSize = 20;

struct AseGroup {
  float area = 0.0f, slope = 0.0f, elevation = 0.0f, meanElevation = 0.0f;
};

// w.Area, NodeSlope, Elevation and MeanElevation of nodes 1..NodeCount into w's lists, sorted
// together by area.
void SortAseLists(const Dataset& d, AseWork& w);
// The means of each full group of 20 sorted entries whose slope and elevation are above 0;
// a last group of fewer is dropped.
std::vector<AseGroup> AverageAseGroups(const AseWork& w);

// ---- Cumulative area distribution

struct CadPoint {
  float area = 0.0f, F = 0.0f;               // F: nodes with at least that area
  float scaledArea = 0.0f, scaledF = 0.0f;   // both over n
};
struct CadSlope {
  float midArea = 0.0f, slope = 0.0f, scaledMidArea = 0.0f;
};

struct CadCurve {
  int n = 0;               // catchment nodes
  int MinimumPoints = 0;   // n / 200, only reported
  bool pits = false;       // the largest area is not n
  std::vector<CadPoint> points;   // the first record, then one per bin area written
  std::vector<CadSlope> slopes;   // one per bin area written
  // Raw curve: (A(k), n - k + 1) for k = 1..rawPoints; its slopes.
  int rawPoints = 0;
  std::vector<CadSlope> rawSlopes;
};

// The bin areas of n catchment nodes: t * 10^d for the ten factors t while not above n,
// then n itself.
void CadBinAreas(int n, std::vector<float>& B);
// The catchment areas (|code| not 6) sorted into w.A, and the curves from them; the raw
// curve only when raw is set. False, with n = 0, when there is no catchment node.
bool CumulativeAreaCurve(const Dataset& d, CadWork& w, bool raw, CadCurve& curve);

// ---- Hypsometry

inline constexpr int kHypsometryPoints = 52;

struct HypsometricCurve {
  int n = 0;
  std::array<float, kHypsometryPoints> P{}, H{};   // point k at index k - 1
  float integral = 0.0f;
};

// Elevations of the catchment nodes sorted into w.E and the curve and integral from them.
// False when there is no catchment node.
bool HypsometricCurveOf(const Dataset& d, HypsometryWork& w, HypsometricCurve& curve);

// ---- Convergence and energy

struct ConvergenceFigures {
  long long N = 0;   // catchment nodes
  long long M = 0;   // those with an inflowing neighbour
  long long S = 0;   // their inflowing neighbours
  long long percent = 0;   // 100 M / N, truncated; 0 without catchment
  float value = 0.0f;      // S / M; 0 when no node has inflow
};
ConvergenceFigures ConvergenceOf(const Dataset& d, std::vector<std::int32_t>& inflow);

struct EnergySums {
  double plain = 0.0;      // sum of sqrt(Area)
  double diagonal = 0.0;   // the same with diagonal steps weighted by 1.4142
};
EnergySums EnergyOf(const Dataset& d);

// ---- Width functions

// Nodes outside the boundary and every node's downstream node (itself when it has none)
// are flagged; the others are the sources, in node order, into w.sources. Their count.
int CountSources(WidthWork& w, const Dataset& d);

enum class WidthPaths {
  kLength,     // steps of 1.0 or 1.414 summed along each walk
  kSteps,      // number of steps
  kWeighted,   // as kLength, with the length of the last step as the node's weight
};

// The path length of every catchment node into w.L (weights into w.w), sorted ascending.
// A walk counts the step leaving its start node and ends at the first node without a
// downstream node; a direction cycle is reported once and cut there.
void WidthPathLengths(Console& console, WidthWork& w, const Dataset& d, WidthPaths kind);

struct WidthBin {
  int distance = 0;      // the counter d of the record
  int count = 0;         // i - last
  float weight = 0.0f;   // 0.5 x the weights of entries last+1..i
};
// The records of the sorted lengths with a counter advancing by step per record; next is
// the counter after the last record.
std::vector<WidthBin> WidthBins(const WidthWork& w, int step, int& next);

}  // namespace kimbo
