/*
 * Runs the console dialog as a loop: each pass lists the current folder under the current filter,
 * prints a prompt and reads one answer. The trimmed answer is tried in turn as a cancel, a filter
 * switch, file numbers and finally a folder to enter. Any answer that does not end in a choice
 * prints a " -- " message and the folder is shown again. The folder and the filter index are
 * locals of Choose, so each call starts at the start folder and the first filter.
 */
#include "console_chooser.h"

#include "folder_listing.h"
#include "pick_answer.h"

namespace filechooser {

namespace fs = std::filesystem;

namespace {

std::string FilterText(const Filter& f) { return f.name + " (" + f.pattern + ")"; }

// What the request's check says of the first chosen file it refuses; empty when none.
std::string Refusal(const Request& request, const Choice& choice) {
  if (!request.check) return {};
  for (const std::string& name : choice.names)
    if (std::string why = request.check((fs::path(choice.folder) / name).string()); !why.empty()) return why;
  return {};
}

}  // namespace

ConsoleChooser::ConsoleChooser(rio::LineSource& answers, std::FILE* screen, fs::path startFolder)
    : answers_(answers), screen_(screen), start_(std::move(startFolder)) {}

void ConsoleChooser::Say(const std::string& line) {
  std::fputs(line.c_str(), screen_);
  std::fputc('\n', screen_);
}

bool ConsoleChooser::SwitchFilter(const std::string& answer, const Request& request, std::size_t& filter) {
  // Only "f" or "F" followed by digits alone is a filter answer; "f" or "f2x" return false and go
  // on to be read as numbers or a folder.
  if (answer.size() < 2 || (answer[0] != 'f' && answer[0] != 'F')) return false;
  for (std::size_t k = 1; k < answer.size(); ++k)
    if (answer[k] < '0' || answer[k] > '9') return false;
  const std::string digits = answer.substr(1);
  const auto n = rio::parse_int_token(digits);
  // An answer that cannot be parsed or lies outside 1..filters.size() still returns true: it is
  // used up with a message and the filter stays as it was. With two filters, "f3" gives "No filter
  // 3: the filters are f1 to f2".
  if (!n || *n < 1 || static_cast<std::size_t>(*n) > request.filters.size()) {
    Say(" -- No filter " + digits + (request.filters.empty()
                                         ? std::string(": every file is shown")
                                         : ": the filters are f1 to f" + std::to_string(request.filters.size())));
    return true;
  }
  // Answers count filters from 1, the index from 0: "f2" selects filters[1].
  filter = static_cast<std::size_t>(*n - 1);
  return true;
}

bool ConsoleChooser::EnterFolder(const std::string& answer, fs::path& folder) {
  // A relative answer is taken against the folder shown, so ".." enters its parent.
  const fs::path wanted = fs::path(answer).is_absolute() ? fs::path(answer) : folder / answer;
  std::error_code ec;
  if (fs::is_directory(wanted, ec)) {
    folder = PlainFolder(wanted);
    return true;
  }
  // Letter case and "\" separators forgiven, as for every name the suite is given.
  const std::string found = rio::resolve_path(wanted.string());
  if (fs::is_directory(found, ec)) {
    folder = PlainFolder(found);
    return true;
  }
  return false;
}

Choice ConsoleChooser::Choose(const Request& request) {
  // PlainFolder makes the start absolute, so every Choice folder is absolute too.
  fs::path folder = PlainFolder(start_);
  std::size_t filter = 0;
  for (;;) {
    // SwitchFilter only stores indexes within the filter list, so filters[filter] is in range
    // whenever the list is not empty.
    const std::string pattern = request.filters.empty() ? std::string("*.*") : request.filters[filter].pattern;
    const FolderListing listing = ListFolder(folder, pattern);

    Say(" " + (request.title.empty() ? std::string("Open") : request.title));
    if (!request.note.empty()) Say(" " + request.note);
    Say(" Folder: " + rio::visible_name(folder.string()));
    if (!listing.readable) Say(" -- This folder cannot be read");
    if (!request.filters.empty()) {
      std::string line = " Filter: f" + std::to_string(filter + 1) + " " + FilterText(request.filters[filter]);
      Say(line);
      line = " Filters:";
      for (std::size_t k = 0; k < request.filters.size(); ++k)
        line += " f" + std::to_string(k + 1) + " " + request.filters[k].name + (k + 1 < request.filters.size() ? "," : "");
      Say(line);
    }
    Say(" Folders:");
    // A root has no relative path and so no parent to offer.
    if (folder.has_relative_path()) Say("   ../");
    for (const std::string& name : listing.folders) Say("   " + rio::visible_name(name) + "/");
    Say(" Files:");
    for (std::size_t k = 0; k < listing.files.size(); ++k) {
      std::string line;
      rio::put_I(line, static_cast<long long>(k + 1), 6);
      Say(line + "  " + rio::visible_name(listing.files[k]));
    }
    std::fputs(request.multiSelect ? " Files by number and range (\"3 1 5-7\"), a folder, f<n> for a filter; blank cancels: "
                                   : " File by number, a folder, f<n> for a filter; blank cancels: ",
               screen_);
    // The prompt ends without a newline, so it is flushed before the answer is read.
    std::fflush(screen_);

    std::string line;
    // Any status other than Ok, the end of the answers included, cancels.
    if (answers_.read_line(line) != rio::Status::Ok) return {};
    const std::string answer(rio::trim_right(rio::trim_left(line)));
    // A line of blanks trims to empty and cancels like a blank line.
    if (answer.empty()) return {};
    // Filter answers are tested before numbers, so "f2" never reaches ParsePickAnswer.
    if (SwitchFilter(answer, request, filter)) continue;

    const PickAnswer picks = ParsePickAnswer(answer, listing.files.size());
    if (picks.kind == PickAnswer::Kind::Picks) {
      // Several picks under a single selection are refused with nothing chosen, and the same
      // folder is shown again.
      if (!request.multiSelect && picks.picks.size() > 1) {
        Say(" -- One file only");
        continue;
      }
      Choice choice;
      choice.confirmed = true;
      choice.folder = folder.string();
      // ParsePickAnswer checked each number against listing.files.size(), so n - 1 is a valid
      // index.
      for (const std::size_t n : picks.picks) choice.names.push_back(listing.files[n - 1]);
      // A refusal from the check keeps the dialog open for another answer instead of ending the
      // choice.
      if (const std::string why = Refusal(request, choice); !why.empty()) {
        Say(" -- " + why);
        continue;
      }
      return choice;
    }
    // Out-of-range numbers and backwards ranges stop here. NotNumbers answers go on to the folder
    // test below: the untrimmed line first, so a folder " lead" is found, then the trimmed answer,
    // so "  sub " enters "sub". A file name typed as text gets "No folder".
    if (picks.kind == PickAnswer::Kind::Bad) {
      Say(" -- " + picks.problem);
      continue;
    }
    // A folder's name may begin or end with blanks: the answer as typed first.
    if ((line == answer || !EnterFolder(line, folder)) && !EnterFolder(answer, folder))
      Say(" -- No folder " + rio::visible_name(answer));
  }
}

}  // namespace filechooser
