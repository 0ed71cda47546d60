// The nine parameter pages: the front end's current parameter set shown and edited by
// group, built once at start-up and opened from the Edit Parameters menu.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace shell {

inline constexpr int kPages = 9;
inline constexpr int kPageRows = 65;

// The front end's parameter set, numbered as the model's: integers 1..20, reals 21..70,
// file names -1..-10.
struct ParameterSet {
  std::array<int, 20> integers{};
  std::array<double, 50> reals{};
  std::array<std::string, 10> files{};
  int& Integer(int number) { return integers[static_cast<std::size_t>(number - 1)]; }
  double& Real(int number) { return reals[static_cast<std::size_t>(number - 21)]; }
  std::string& File(int number) { return files[static_cast<std::size_t>(-number - 1)]; }
  int Integer(int number) const { return integers[static_cast<std::size_t>(number - 1)]; }
  double Real(int number) const { return reals[static_cast<std::size_t>(number - 21)]; }
  const std::string& File(int number) const { return files[static_cast<std::size_t>(-number - 1)]; }
};
ParameterSet& CurrentParameters();

// One row of a page: its parameter number and its page label.
struct PageRow {
  int page;
  int row;
  int number;
  std::string_view label;
};
const std::array<PageRow, kPageRows>& PageRows();
std::string_view PageTitle(int page);
// The page showing a parameter (-1: none) and its row there; numbers 1..70 and -1..-10.
int PageOfParameter(int number);
int PageRowOfParameter(int number);

struct ParameterPagesState {
  std::array<int, kPages + 1> pageDialogId{};   // pages 1..9
  std::array<bool, kPages + 1> pageOpen{};
  // By row of PageRows(): the text the program last wrote into the field (a field showing
  // anything else was edited), and whether the stored value is one the user typed.
  std::array<std::string, kPageRows> shown{};
  std::array<bool, kPageRows> typed{};
};
ParameterPagesState& ParameterPages();

void BuildParameterPages();
// Opens page k, or redraws it when it is open.
void OpenParameterPage(int page);
// The procedure of every page. OK stores what was typed on every page and confirms the
// set; Next stores what was typed on its page; Cancel drops what was typed and not stored
// on every page. A page thus always opens with the values in effect.
void ParameterPageCB();
// Stores the fields the user edited into the current set (an unedited field leaves its
// value exactly as it is) and marks the set complete. When an edited number field does not
// read whole as a number of its kind (or a name is longer than 80 characters), nothing is
// stored and the refusal, naming the page and the parameter, is returned; empty when stored.
std::string StoreParameterFields();
// Writes the current set into every page's number fields, reals in RealFieldText's form
// (file-name fields are left as they are). Every caller passes false.
void LoadParameterFields(bool selector);
// Writes the current set's model file names into their fields: after a restart header,
// whose names the run takes.
void LoadFileNameFields();
// Writes one shown parameter into its field, as loading does.
void LoadParameterField(int number);
// The start-up set: the model's own defaults, shown on the pages.
void ShowModelDefaults();
// Whether the current value of a shown parameter is one the user typed on a page (stored
// by OK since the program last wrote that field).
bool ParameterTyped(int number);

}  // namespace shell
