// The front end's own reading of a chosen text restart file: its version and parameter
// block, for the parameter pages. The fixed points and the nodes are left to the model.
#pragma once

#include <string_view>

#include "parameter_pages.h"
#include "recordio.h"

namespace prep {

// The parameter block of the last restart file read, laid out as the model's: integers
// 1-20, reals 21-70, model file names -1..-10 (80 characters). Zero and blank before the
// first file.
shell::ParameterSet& RestartParameters();

// Reads the header line and the parameter block of the named file (80 characters, ending
// in ".rst2" or ".RST2") into RestartParameters, with the upgrades of older versions.
// False, after its console lines, when the file cannot be opened or read; the parameters
// and version are then unchanged.
bool OpenRestartFile(std::string_view name, double& version);

// The blocks after the header line, read into block. False, after the console line and
// the file and line of the fault, when the file ends or a value cannot be read.
bool ReadParameterBlockV6(rio::ListReader& in, shell::ParameterSet& block);
bool ReadParameterBlockV7(rio::ListReader& in, double version, shell::ParameterSet& block);

// The parameters that older versions lacked or meant otherwise.
void FixRestartVersion(double version, shell::ParameterSet& block);

}  // namespace prep
