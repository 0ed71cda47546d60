// Gridded raw input: the header of a raw grid file of the PAVIN family (the gridding step's
// ".grid.raw"), with the small token readers that split its records. Positions count from
// 1; n is the last position examined; characters past the end of the text are blanks.
#pragma once

#include <string_view>

namespace prep {

// Reads the header of the file named by RawGridName: extent, variables, dimensions and
// spacing, then opens the output details. The node records are read when the run is
// prepared.
void ReadRawGrid();

// Node field (1..8) that a variable name supplies, compared over 10 characters; 0 for
// none.
int RawVariableField(std::string_view name);

// The first position p, pos <= p <= n, that is not a blank; 0 when there is none.
int SkipBlanks(std::string_view text, int n, int pos);
// The first position p, pos <= p <= n, that is a blank or a comma; 0 when there is none.
int SeparatorPosition(std::string_view text, int n, int pos);
// The next token from pos on, ending before a blank or comma (or after n), as a number;
// last is its last position. A blank rest gives 0 with last = pos. False, with value 0,
// when the token is not a number.
bool ReadRealToken(std::string_view text, int n, int pos, double& value, int& last);
bool ReadIntToken(std::string_view text, int n, int pos, int& value, int& last);

}  // namespace prep
