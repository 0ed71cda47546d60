// What the point extractor said in its error log "cadharvestError.log" during one run: a
// drawing cut short (no EOF entity) still ends with status 0, so the import says it before
// the gridded surface is used; a survey that gives no point fails, and the import says why.
#pragma once

#include <filesystem>
#include <string>

namespace prep {

// The log as it stands: a run that logs nothing leaves an earlier run's log as it was, so
// the state before a run tells its own lines from those.
struct ExtractorLog {
  bool exists = false;
  std::filesystem::file_time_type written{};
  std::string text;
};
ExtractorLog ReadExtractorLog();

// The warnings and errors that the run logged between the two states (a drawing cut short,
// no point read), distinct texts joined ("; ", with their counts when repeated) into one
// note for a box. Empty when it logged none.
std::string ExtractorLogNote(const ExtractorLog& before, const ExtractorLog& after);

}  // namespace prep
