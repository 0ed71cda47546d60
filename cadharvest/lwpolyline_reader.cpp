#include "entity_frame.h"
#include "entity_readers.h"

namespace cadharvest {

// Each vertex is decided when the next one begins (a group code 10 while an x is held)
// and at the end of the entity, so memory never grows with the vertex count.
void ReadLWPolyline(ReaderContext& ctx, const ExtractionWindow& w, ExtractionExtent& e) {
  EntityFrame frame(ctx, "ReadLWPolyline");
  EntityCorners vertex(1);
  const auto next_vertex = [&] {
    if (!vertex.got[0]) return;
    DecideCorner(ctx, w, e, vertex, 0);
    vertex.got[0] = vertex.got[1] = false;
    if (!vertex.has_elevation) vertex.got[2] = false;
  };
  if (GatherEntity(frame, vertex, next_vertex)) DecideCorner(ctx, w, e, vertex, 0);
}

}  // namespace cadharvest
