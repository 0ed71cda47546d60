// The warnings of the point extractor's run, from its error log "cadharvestError.log":
// a drawing cut short (no EOF entity) or an entity it passed over still ends with status 0,
// so the import says them before the gridded surface is used.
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

// The distinct warnings that the run logged between the two states, joined ("; ", with
// their counts when repeated) into one note for a box. Empty when it logged none.
std::string ExtractorWarningNote(const ExtractorLog& before, const ExtractorLog& after);

}  // namespace prep
