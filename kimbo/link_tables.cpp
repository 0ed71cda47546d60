/*
 * Runs the shared link walk with two visitors: one keeps each link's length, drop, slope and class
 * together with the area it drains, the other keeps full raw-link records with magnitudes, areas
 * and path length from the source. Both clear their outputs first and depend on WalkLinks calling
 * start before each source, link at each confluence passed, zeroLinks for extra channels there and
 * finalLink at the walk's end. The walk leaves the junction array non-negative when it returns.
 */
#include "link_tables.h"

#include "link_walk.h"
#include "network_walks.h"

namespace kimbo {
namespace {

// Area of node n; 0 for a dataset without areas.
std::int32_t AreaAt(const Dataset& d, int n) { return n <= d.Area.count() ? d.Area(n) : 0; }

}  // namespace

void BuildLinksWithArea(Console& console, std::vector<LinkRecord>& links, std::vector<std::int32_t>& areas,
                        const Dataset& d, NodeArray<std::int32_t>& J, const NodeArray<std::int32_t>& V, int scheme) {
  struct WithArea {
    const Dataset& d;
    std::vector<LinkRecord>& links;
    std::vector<std::int32_t>& areas;
    const NodeArray<std::int32_t>& V;
    const NodeArray<std::int32_t>& J;
    int scheme;
    std::int32_t startArea = 0;   // Area where the current link starts
    void start(int) { startArea = 0; }
    void step(int, int, float) {}
    void link(int cur, int next, float length, float drop) {
      finalLink(cur, next, length, drop);
      // The next link starts at this confluence, so its area is measured from here: Area 40 here
      // and 55 at the next link's end gives 15.
      startArea = AreaAt(d, next);
    }
    void zeroLinks(int c, int k) {
      for (int z = 2; z < k; ++z) {
        // A confluence of k channels gets k − 2 zero-length records (two for k = 4), each classed
        // with c as both ends and draining area 0.
        links.push_back({0.0f, 0.0f, 0.0f, LinkClass(scheme, c, c, V, J)});
        areas.push_back(0);
      }
    }
    void finalLink(int cur, int end, float length, float drop) {
      links.push_back({length, drop, LinkSlope(drop, length), LinkClass(scheme, cur, end, V, J)});
      // startArea is 0 for a walk's first link, so that link drains the whole Area of its last
      // node.
      areas.push_back(AreaAt(d, cur) - startArea);
    }
  } visitor{d, links, areas, V, J, scheme};
  links.clear();
  areas.clear();
  WalkLinks(console, d, J, visitor);
}

void BuildLinkRecords(Console& console, std::vector<LinkData>& records, const Dataset& d,
                      NodeArray<std::int32_t>& Magnitude) {
  struct Records {
    const Dataset& d;
    std::vector<LinkData>& records;
    const NodeArray<std::int32_t>& J;
    std::int32_t startArea = 0;
    // Reset only in start, so cumulative is the path length from the walk's source, not from the
    // link's start.
    float cumulative = 0.0f;
    void start(int) {
      startArea = 0;
      cumulative = 0.0f;
    }
    void step(int, int, float length) { cumulative += length; }
    void link(int cur, int next, float length, float drop) {
      finalLink(cur, next, length, drop);
      startArea = AreaAt(d, next);
    }
    void zeroLinks(int, int k) {
      // Copies the record just pushed, which WalkLinks guarantees by calling zeroLinks only right
      // after link or finalLink; magnitudes and cumulative length repeat.
      LinkData zero = records.back();
      // last is the final node of the copied link, so the mid-link area is that node's Area.
      zero.midArea = AreaAt(d, last);
      zero.linkArea = 0;
      zero.length = zero.slope = zero.drop = 0.0f;
      for (int z = 2; z < k; ++z) records.push_back(zero);
    }
    void finalLink(int cur, int end, float length, float drop) {
      LinkData r;
      r.magnitude = AbsCode(J(cur));
      r.downstreamMagnitude = AbsCode(J(end));
      const std::int32_t area = AreaAt(d, cur);
      r.linkArea = area - startArea;
      // Half the link area, truncated toward zero together with the subtraction.
      r.midArea = static_cast<std::int32_t>((2 * static_cast<std::int64_t>(area) - r.linkArea) / 2);
      r.length = length;
      r.drop = drop;
      r.slope = LinkSlope(drop, length);
      r.cumulative = cumulative;
      records.push_back(r);
      last = cur;
    }
    // Set in finalLink, which link also calls, so it always names the last link stored.
    int last = 0;   // last node of the link just stored
  } visitor{d, records, Magnitude};
  records.clear();
  WalkLinks(console, d, Magnitude, visitor);
}

}  // namespace kimbo
