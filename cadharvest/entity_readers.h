// The DXF entity readers. Each is called on the line after its entity's name, reads the
// entity's groups through the group code 0 that ends it (so that the next line is the
// following entity's name) and writes the entity's spot heights; or returns with
// AtEndOfFile set, writing nothing that was still pending.
#pragma once

#include "extraction.h"

namespace cadharvest {

void ReadPoint(ReaderContext& ctx, const ExtractionWindow& w, ExtractionExtent& e);
void ReadVertex(ReaderContext& ctx, const ExtractionWindow& w, ExtractionExtent& e);
// The header of a polyline: one point at most (normally none: it stands at 0, 0).
void ReadPolyline(ReaderContext& ctx, const ExtractionWindow& w, ExtractionExtent& e);
// Streamed vertex by vertex; a code 38 sets the z of the whole entity.
void ReadLWPolyline(ReaderContext& ctx, const ExtractionWindow& w, ExtractionExtent& e);
void ReadLine(ReaderContext& ctx, const ExtractionWindow& w, ExtractionExtent& e);
void Read3DFace(ReaderContext& ctx, const ExtractionWindow& w, ExtractionExtent& e);
// Passes over an entity that gives no points.
void ReadNextEntity(ReaderContext& ctx);

}  // namespace cadharvest
