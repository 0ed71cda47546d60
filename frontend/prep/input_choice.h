// The model's starting surface chosen from the Landrix menu: a restart file, a gridded raw
// file or a gridded XYZ file. Each check procedure runs when its open-file dialog closes.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "recordio.h"
#include "run_preparation.h"

namespace prep {

enum class ExtensionCheck { Accepted, TooShort, Different };

// The last n of characters 1..last of the name, upper-cased as LeftJustify does it
// (last > n: the trimmed length of the name).
std::string UpperNameTail(std::string_view name, int last, int n);

// The trimmed name must be longer than the extension and end in it, in any mix of case.
ExtensionCheck ExtensionTest(std::string_view name, std::string_view extension);

// Why a file chosen in the restart, gridded raw or gridded XYZ dialog is not of that kind
// (its extension; a restart whose header cannot be read); empty when it is. The boundary
// dialog's own: its extension.
std::string InputNameRefusal(shell::AskedFile asked, std::string_view name);
std::string BoundaryNameRefusal(std::string_view name);

// Check procedures of the restart, boundary, gridded raw and gridded XYZ dialogs.
void Rst2FileCB();
void BndNameCheck();
void GridRawNameCheck();
void GridXyzNameCheck();

// A gridded reader has made its file the model's start ("raw " or "grd1"). The restart
// name of an earlier choice goes with it: the starting files are then named after the
// output, never over that restart's own boundary file.
void TakeGriddedInput(std::string_view kind);

// The gridded input named by a blank-padded field, from its first record; nullptr, after a
// console line, when it cannot be opened.
std::unique_ptr<rio::LineSource> OpenGriddedInput(std::string_view field);

}  // namespace prep
