// The DXF drawing of the thinned banks for the display program PAVIN: an ENTITIES section
// only, one 3D POLYLINE on layer "COUNTOUR" per bank with a VERTEX per point (layer
// "CONTINUOUS"), group codes I3, coordinates F10.2 (wider when a value needs it).
#pragma once

#include <span>
#include <string>

#include "contour_bank.h"
#include "recordio.h"

namespace banksieve {

void WriteDxfHead(rio::TextWriter& dxf);
void WriteDxfBank(rio::TextWriter& dxf, std::span<const BankPoint> points);
void WriteDxfTail(rio::TextWriter& dxf);

// Reads the finished thinned bank file from its start (where it is written, before it takes
// its name) and writes the whole drawing. False, with the reason in error naming the file
// by its own name, when the file cannot be opened or read back.
bool WriteBankDxf(const rio::TextWriter& thinned, rio::TextWriter& dxf, std::string& error);

}  // namespace banksieve
