// Survey import: a DXF, XYZ or RAW survey file chosen under "Import TIN" becomes the
// answers of the point extractor ("extractkb.input") and of the gridding step
// ("discretekb.input"), and the command file "extractcmd" runs both.
#pragma once

#include <string>
#include <string_view>

namespace prep {

// Why a chosen survey file is refused (its name is no DXF, XYZ or RAW one); empty when not.
std::string SurveyNameRefusal(std::string_view name);
// Check procedure of the three import file dialogs.
void CheckImportName();
// Procedure of the area-of-interest dialog: writes "extractkb.input", asks for the spacing.
void WriteExtractInput();
// Procedure of the grid spacing dialog: writes "discretekb.input" and runs "extractcmd".
void WriteDiscreteInput();

}  // namespace prep
