// Entities of two and four corners: LINE and 3DFACE.
#include "entity_frame.h"
#include "entity_readers.h"

namespace cadharvest {

void ReadLine(ReaderContext& ctx, const ExtractionWindow& w, ExtractionExtent& e) {
  EntityFrame frame(ctx, "ReadLine");
  EntityCorners ends(2);
  if (!GatherEntity(frame, ends)) return;
  DecideCorner(ctx, w, e, ends, 0);
  DecideCorner(ctx, w, e, ends, 1);
}

// A three-cornered face repeats its third corner as the fourth: that copy is dropped. A
// fourth corner is compared only with a complete third one, and is never tested for the
// origin.
void Read3DFace(ReaderContext& ctx, const ExtractionWindow& w, ExtractionExtent& e) {
  EntityFrame frame(ctx, "Read3DFace");
  EntityCorners face(4);
  if (!GatherEntity(frame, face)) return;
  for (int k = 0; k < 3; ++k) DecideCorner(ctx, w, e, face, k);
  if (!face.Complete(3)) return;
  const bool repeats_third = face.Complete(2) && face.X(3) == face.X(2) && face.Y(3) == face.Y(2) &&
                             face.Z(3) == face.Z(2);
  if (!repeats_third) DecideCorner(ctx, w, e, face, 3, /*test_origin=*/false);
}

}  // namespace cadharvest
