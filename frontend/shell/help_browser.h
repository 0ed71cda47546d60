// The help pages, opened in a web browser found once and remembered in "winSetup".
#pragma once

#include <string>
#include <string_view>

namespace shell {

struct HelpBrowserState {
  std::string browserPath;
  std::string workingFolder;   // the current folder with its closing "/"; empty until needed
  // The folders searched for the browser when "winSetup" has no entry, and its file name.
  std::string searchFolders[2] = {"/usr/bin/", "/usr/local/bin/"};
  std::string programName = "xdg-open";
};
HelpBrowserState& HelpBrowser();

// Opens the page (relative to the current folder; "\" separators allowed) in the browser.
void StartBrowser(std::string_view page);
// Starts program with the arguments as one argument, without waiting; false (with a
// console line) when it could not be executed.
bool executeProg(std::string_view program, std::string_view arguments);

}  // namespace shell
