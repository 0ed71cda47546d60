// The comparison files of COMPARE runs: each comparable statistic opens its file once per
// run, writes the three header lines and its column line, and nothing more.
#pragma once

#include <array>
#include <string_view>

#include "output_files.h"
#include "recordio.h"

namespace kimbo {

struct KimboState;

enum CompareKind : int { kCompareEnergy, kCompareConvergence, kCompareHypsometry, kCompareCad, kCompareAse,
                         kCompareWidth, kCompareKinds };

struct CompareFile {
  bool open = false;   // set on the first use in a run, also when the file could not be opened
  rio::TextWriter file;
};

struct CompareFiles {
  std::array<CompareFile, kCompareKinds> files;

  // The end of a run: every file closed and its flag cleared.
  void close_all(KimboState& s) {
    for (CompareFile& f : files) {
      if (f.open) CloseOutputFile(s, f.file);
      f.open = false;
    }
  }
};

// Opens a comparison file named by the token after pos, else by the first word of
// GenericName and extension, and writes its first three lines; on failure the error line.
bool OpenCompareFile(KimboState& s, std::string_view line, int& pos, rio::TextWriter& file, std::string_view extension);

// The writers: the first call of a run opens the file and writes its column line.
void CompareEnergy(KimboState& s, std::string_view line, int& pos);
void CompareConvergence(KimboState& s, std::string_view line, int& pos);
void CompareHypsometry(KimboState& s, std::string_view line, int& pos);
void CompareCad(KimboState& s, std::string_view line, int& pos);
void CompareAse(KimboState& s, std::string_view line, int& pos);
void CompareWidth(KimboState& s, std::string_view line, int& pos);

}  // namespace kimbo
