/*
 * Opens help pages in a browser. The browser's path is read from "winSetup", else found in the
 * searched folders or chosen by the user, then saved there. Each page is opened by starting the
 * browser detached with the working folder plus the page's path.
 */
#include "help_browser.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "file_dialog.h"
#include "front_end_state.h"
#include "platform_process.h"
#include "recordio.h"

namespace shell {

namespace {

constexpr std::size_t kLineWidth = 100;
const char* const kSetupFile = "winSetup";

std::string Trimmed(std::string_view text) { return std::string(rio::trim_right(text)); }

// The browser entry of "winSetup": the line after "START BROWSER"; false when there is none.
bool ReadSetupFile(std::string& browser) {
  // No setup file is read as no entry.
  const std::unique_ptr<rio::LineSource> in = rio::LineSource::open_file(kSetupFile);
  if (!in) return false;
  std::string line;
  while (in->read_line(line) == rio::Status::Ok) {
    // Only the first 100 characters of a line are compared, after trailing blanks are dropped.
    if (Trimmed(line.substr(0, kLineWidth)) != "START BROWSER") continue;
    if (in->read_line(line) != rio::Status::Ok) return false;
    if (rio::trim_right(line).size() > kLineWidth)
      WriteConsoleLine("-- The browser's path in " + std::string(kSetupFile) + " is longer than " +
                       std::to_string(kLineWidth) + " characters: it is read as its first " + std::to_string(kLineWidth));
    // A longer path is cut to 100 characters; OpenPage trims the trailing blanks later.
    browser = line.substr(0, kLineWidth);
    return true;
  }
  return false;
}

void WriteSetupFile(const std::string& browser) {
  std::string path = browser;
  // The path is padded with blanks to a fixed 100-character record.
  path.resize(kLineWidth, ' ');
  rio::TextWriter out;
  out.open_whole(kSetupFile, rio::Whole::FixedName);
  out.write("START BROWSER\n" + path + "\nEND BROWSER\n");
  // A failed close is reported on the console and makes the session end with status 1.
  if (out.close()) return;
  WriteConsoleLine(std::string(" --- Error writing ") + kSetupFile);
  NoteFailedWrite();
}

// Finds the browser in the searched folders, else asks the user; false when none was chosen.
bool FindBrowser(HelpBrowserState& h) {
  h.browserPath.clear();
  for (const std::string& folder : h.searchFolders) {
    // For example, "/usr/bin/" plus "xdg-open" gives "/usr/bin/xdg-open"; a filesystem error
    // counts as not found.
    const std::string candidate = Trimmed(folder) + h.programName;
    std::error_code ec;
    if (std::filesystem::exists(candidate, ec)) {
      h.browserPath = candidate;
      return true;
    }
  }
  WriteConsoleLine("To setup Tamrel help use the OPEN file dialog to locate the Internet Explorer file iexplore.exe");
  std::string name, folder;
  // The browser's path is one line of winSetup.
  OpenFileDialog({{"iexplore.exe", "*.exe"}}, "", name, kLineWidth, folder, kLineWidth, kLineWidth);
  // An empty name means the dialog was cancelled.
  if (name.empty()) return false;
  h.browserPath = folder + name;
  return true;
}

void OpenPage(HelpBrowserState& h, std::string_view page) {
  std::string path = Trimmed(page);
  // For example, "help\quendo-homepage.html" becomes "help/quendo-homepage.html".
  std::replace(path.begin(), path.end(), '\\', '/');
  executeProg(Trimmed(h.browserPath), h.workingFolder + path);
}

}  // namespace

HelpBrowserState& HelpBrowser() {
  static HelpBrowserState state;
  return state;
}

void StartBrowser(std::string_view page) {
  HelpBrowserState& h = HelpBrowser();
  // With a saved browser, any working folder already set is kept.
  if (ReadSetupFile(h.browserPath)) {
    if (h.workingFolder.empty()) h.workingFolder = CurrentFolder();
    OpenPage(h, page);
    return;
  }
  // Nothing opens when no browser was found or chosen.
  if (!FindBrowser(h)) return;
  WriteSetupFile(h.browserPath);
  h.workingFolder = CurrentFolder();
  OpenPage(h, page);
}

bool executeProg(std::string_view program, std::string_view arguments) {
  if (StartDetached(Trimmed(program), Trimmed(arguments))) return true;
  std::string text = "f-executeProg/Could not execute " + std::string(program);
  // The message is padded with blanks to 128 characters.
  text.resize(128, ' ');
  WriteConsoleLine(text);
  return false;
}

}  // namespace shell
