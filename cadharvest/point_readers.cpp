// Entities that offer one point: POINT, VERTEX and the POLYLINE header.
#include "entity_frame.h"
#include "entity_readers.h"

namespace cadharvest {
namespace {

// The three readers differ only in the name given to the frame, which appears in their error
// messages; each gathers one corner and decides it only when GatherEntity succeeds, so an entity
// cut off by the end of input offers no point.
void ReadSinglePoint(ReaderContext& ctx, const ExtractionWindow& w, ExtractionExtent& e, std::string_view name) {
  EntityFrame frame(ctx, name);
  EntityCorners c(1);
  if (GatherEntity(frame, c)) DecideCorner(ctx, w, e, c, 0);
}

}  // namespace

void ReadPoint(ReaderContext& ctx, const ExtractionWindow& w, ExtractionExtent& e) {
  ReadSinglePoint(ctx, w, e, "ReadPoint");
}

void ReadVertex(ReaderContext& ctx, const ExtractionWindow& w, ExtractionExtent& e) {
  ReadSinglePoint(ctx, w, e, "ReadVertex");
}

void ReadPolyline(ReaderContext& ctx, const ExtractionWindow& w, ExtractionExtent& e) {
  ReadSinglePoint(ctx, w, e, "ReadPolyline");
}

}  // namespace cadharvest
