// Fixed-point fields that never turn into asterisks: the bank tools' files are read back
// by programs, and a field of asterisks is a value lost.
#pragma once

#include <string>

namespace banksieve {

// Fw.d; a value too wide for w columns is written with as many characters as it needs
// (its Fw.d digits without the padding). Returns whether the field had to grow.
bool PutWideF(std::string& out, double v, int w, int d);

}  // namespace banksieve
