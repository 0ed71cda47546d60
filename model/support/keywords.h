// Keyword scanning and matching and the small text routines of the model's readers.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "recordio.h"

namespace support {

void NextKeyword(std::string_view line, int& pos, std::string& word, int n);
// The scan end `n` that takes words to the end of `line`, however long: a line read whole is
// scanned whole, so that no word is cut.
inline int WholeLineScanEnd(std::string_view line) { return static_cast<int>(line.size()) + 1; }
void NextWordRaw(std::string_view line, int& pos, std::string& word, int n, int& length);
void MatchKeywordList(std::string_view word, std::span<const std::string_view> keywords, int& index);
// The entries a word matches when it matches none exactly (none after an exact match), each
// once, trimmed: those it abbreviates and those it begins with (XYZ_FILES matches XYZ_FILE).
// More than one is an ambiguous word, none an unknown one.
std::vector<std::string_view> KeywordMatches(std::string_view word, std::span<const std::string_view> keywords);
// Keywords as a message names them: "OUTPUT, OUTPUT_BIN".
std::string KeywordListText(std::span<const std::string_view> keywords);
void UpperCase(std::string& text);
void ReadModeOption(bool& flag, std::string_view line, int& pos, std::string_view name, bool deflt);
// The words ReadModeOption takes: ON, OFF and DEFAULT.
std::span<const std::string_view> ModeOptionWords();
// Reads one line from the source; status 0 match, -1 other word, -2 value missing/bad.
// End of file or a read error gives -1.
void ReadKeywordLine(rio::LineSource& src, std::string_view keyword, int& status, float* value = nullptr);
bool FileExists(bool flag, std::string_view name);
void AppendInteger(std::string& out, std::string_view text, int n);
void AppendIntegerZeroPad(std::string& out, std::string_view text, int n, int width);

int CountChar(std::string_view text, char c);
void ChangeCase(std::string& text, int mode, int count = -1);
void ChangeCaseCopy(std::string& out, std::string& text, int mode = 0);
void SplitFirstWord(std::string& text, std::string& word);
void AppendReal(std::string& out, std::string_view text, double x, int& width, int decimals);
void FindEndString(rio::LineSource& src, std::string_view end1, std::string_view end2 = {}, std::string_view end3 = {});

}  // namespace support
