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

// Reads the thinned bank file from its start and writes the whole drawing. False, with
// the reason in error, when the file cannot be opened or read back.
bool WriteBankDxf(const std::string& thinned_name, rio::TextWriter& dxf, std::string& error);

}  // namespace banksieve
