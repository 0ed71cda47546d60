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
};
ParameterPagesState& ParameterPages();

void BuildParameterPages();
// Opens page k, or redraws it when it is open.
void OpenParameterPage(int page);
// The procedure of every page.
void ParameterPageCB();
// Reads every page's fields into the current set and marks it complete.
void StoreParameterFields();
// Writes the current set into every page's number fields (file-name fields are left as
// they are). Every caller passes false.
void LoadParameterFields(bool selector);

}  // namespace shell
