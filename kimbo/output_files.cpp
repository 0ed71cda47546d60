#include "output_files.h"

#include "cmdtext.h"
#include "kimbo_limits.h"

namespace kimbo {

std::string OutputFileName(std::string_view line, int& pos, std::string_view genericName, std::string_view extension) {
  bool defaulted = false;
  return OutputFileName(line, pos, genericName, extension, defaulted);
}

std::string OutputFileName(std::string_view line, int& pos, std::string_view genericName, std::string_view extension,
                           bool& defaulted) {
  std::string token(kLineWidth, ' ');
  int length = 0;
  cmdtext::NextToken(line, pos, token, kLineWidth, length);
  defaulted = length <= 0;
  if (!defaulted) return token.substr(0, static_cast<std::size_t>(length));
  const int end = cmdtext::FirstWordLength(genericName, kLineWidth);
  return std::string(genericName.substr(0, static_cast<std::size_t>(end))) + std::string(extension);
}

bool OpenOutputFile(rio::TextWriter& out, const std::string& name, bool clobber) {
  return clobber ? out.open(name) : out.create_new(name);
}

}  // namespace kimbo
