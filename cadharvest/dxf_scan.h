// The DXF side of the program: the search for the first group code 0, then the entity
// loop, each entity name looked up in the entity keyword table and handed to its reader.
#pragma once

#include "cmdtext.h"
#include "extraction.h"

namespace cadharvest {

// The 27 entity names of the drawing, in the order whose index selects the reader.
const cmdtext::KeywordTable& EntityTable();

enum class ScanEnd {
  Done,        // the EOF entity: the summary follows
  CutShort,    // the end of the file before the EOF entity: the summary, then a warning
  NoData,      // no line read as group code 0
  ReadError,   // the input could not be read
};

// Reader failures end the program (ProgramStop); every other end is returned.
ScanEnd ScanDxf(ReaderContext& ctx, const ExtractionWindow& w, ExtractionExtent& e);

}  // namespace cadharvest
