// INPUT: a restart file of the model read into the current or the reference dataset, by
// the layout its extension names (".rst3" binary, ".rst2" text, ".rst" the older text
// layout, in any case), with an optional irregular boundary, then the channel sources.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dataset.h"
#include "kimbo_console.h"
#include "kimbo_state.h"
#include "recordio.h"

namespace kimbo {

// Reads the file named by the next token of line (from pos) into d, which is s.current or
// s.reference. InputDone is set when d holds the file; otherwise (a refused name, a file
// that does not exist or cannot be opened, a boundary that cannot be opened, an unsupported
// ending) d holds no dataset, never the one before. A file that cannot be read empties d
// and ends the program (ProgramEnd; a script fails only its entry).
void InputCommand(KimboState& s, std::string_view line, int& pos, Dataset& d, bool& InputDone);

// Empties d, and what was derived from either dataset (magnitudes, orders, outlets, the
// analyses' stored results): nothing of it may pass for the next file's.
void ForgetDataset(KimboState& s, Dataset& d);

// The text restart file: body, node coordinates, then the boundary named by an optional
// -IRREGULAR word (and the token after it, else the restart name ending in .bnd) and the
// sources. False when the file or its boundary cannot be opened.
bool ReadRst2(KimboState& s, const std::string& name, std::string_view line, int& pos, Dataset& d);
void ReadRst2Body(Console& console, rio::LineSource& file, Dataset& d);
// The older text layout (no header line, no areas).
void ReadRst(KimboState& s, rio::LineSource& file, Dataset& d);
void ReadRstBody(Console& console, rio::LineSource& file, Dataset& d);
// The binary layout (single-precision node records, no areas).
void ReadRst3(KimboState& s, rio::BinaryRecordReader& file, const std::string& name, Dataset& d);
void ReadRst3Body(Console& console, rio::BinaryRecordReader& file, Dataset& d);

// Reads a boundary file over d: "." gives code 6, "^" an outlet (the first 500 kept),
// anything else lies inside (a short row counts as blank-padded). A file whose size line
// is not d's kx and ky, or that ends before row ky, cannot be read: the program ends
// (ProgramEnd).
void ApplyIrregularBoundary(Console& console, rio::LineSource& file, Dataset& d, std::vector<std::int32_t>& OutletI,
                            std::vector<std::int32_t>& OutletJ);

// The name without its extension (the text from the last dot of the file's own name on),
// as an 80-character field.
std::string GenericNameOf(std::string_view name);
// The restart name with its last four characters replaced by "bnd".
std::string BoundaryNameOf(std::string_view restartName);

}  // namespace kimbo
