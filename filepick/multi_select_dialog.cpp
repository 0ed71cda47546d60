/*
 * Asks the chooser for several existing files with the given filters and reshapes its answer: the
 * folder gains one closing "/", and the names are capped at kMaxNames with the overflow counted.
 */
#include "multi_select_dialog.h"

namespace filepick {

DialogResult MultiSelectFileDialog(const std::vector<filechooser::Filter>& filters,
                                   filechooser::FileChooser& chooser) {
  filechooser::Request request;
  request.filters = filters;
  request.multiSelect = true;
  request.mustExist = true;
  filechooser::Choice choice = chooser.Choose(request);

  DialogResult result;
  result.error = std::move(choice.error);
  if (!choice.confirmed) return result;
  result.confirmed = true;
  result.directory = std::move(choice.folder);
  // A root folder already ends in its separator.
  if (result.directory.empty() || result.directory.back() != '/') result.directory.push_back('/');
  // 103 chosen names give leftOut 3 and keep the first 100.
  if (choice.names.size() > kMaxNames) {
    result.leftOut = choice.names.size() - kMaxNames;
    choice.names.resize(kMaxNames);
  }
  result.names = std::move(choice.names);
  return result;
}

}  // namespace filepick
