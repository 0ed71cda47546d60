// Where a gridded raw file has no data: the gridding step writes its no-data value
// (-9999) there, and a node of a raw grid whose elevation is below 0 lies outside the
// catchment. The front end's boundary file of a raw grid and every count of the masked
// records of a starting file made from one follow this one rule.
#pragma once

namespace landrix {

inline bool RawNoDataElevation(double z) { return z < 0.0; }

}  // namespace landrix
