// ANALYSE LINKS <option>: link statistics of the current channel network by Strahler order,
// by topological class or as exterior and interior links, or the raw link table to a file.
#pragma once

#include <string_view>

#include "dataset.h"
#include "kimbo_state.h"

namespace kimbo {

// Reads the option word; options other than HELP first make sure that the Strahler
// ordering of the current dataset is done.
void LinksCommand(KimboState& s, std::string_view line, int& pos);

// The link reports; they read Magnitude and StrahlerOrder of a Strahler run on d.
void LinkStrahler(KimboState& s, const Dataset& d);
void LinkTopological(KimboState& s, const Dataset& d);
void LinkInteriorExterior(KimboState& s, const Dataset& d);

// The ".lnk" file, named by the next token of the line or by GenericName.
void LinkOutput(KimboState& s, const Dataset& d, std::string_view line, int& pos);

}  // namespace kimbo
