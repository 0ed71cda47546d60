// Building, opening, storing and loading the parameter pages.
#include <algorithm>
#include <string>

#include "dialog_toolkit.h"
#include "front_end_state.h"
#include "model_parameters.h"
#include "parameter_pages.h"
#include "recordio.h"
#include "standard_dialogs.h"

namespace shell {

namespace {

bool IsFile(int number) { return number < 0; }

int PageId(int page) { return ParameterPages().pageDialogId[static_cast<std::size_t>(page)]; }

// Closes page k if it is open, as OK, Cancel and Next do.
void ClosePage(int page) {
  ParameterPagesState& p = ParameterPages();
  CloseDialog(PageId(page));
  MakeMainWindowCurrent();
  if (p.pageOpen[static_cast<std::size_t>(page)]) {
    --FrontEnd().openDialogCount;
    p.pageOpen[static_cast<std::size_t>(page)] = false;
  }
}

void CloseAllPages() {
  for (int k = 1; k <= kPages; ++k) ClosePage(k);
  FrontEnd().openPageCount = 0;
}

// The index in PageRows() of a shown parameter; -1 when no page shows it.
int RowIndex(int number) {
  const std::array<PageRow, kPageRows>& rows = PageRows();
  for (std::size_t k = 0; k < rows.size(); ++k)
    if (rows[k].number == number) return static_cast<int>(k);
  return -1;
}

std::string FieldText(const PageRow& r) {
  return std::string(rio::trim_right(GetFieldText(PageId(r.page), r.row)));
}

// Writes the row's value of the current set into its field as the program's own: the
// field is unedited again.
void ShowRow(int index) {
  const PageRow& r = PageRows()[static_cast<std::size_t>(index)];
  const ParameterSet& set = CurrentParameters();
  const int id = PageId(r.page);
  if (IsFile(r.number))
    SetFieldText(id, r.row, rio::trim_right(set.File(r.number)));
  else if (r.number <= 20)
    SetFieldInt(id, r.row, set.Integer(r.number));
  else
    SetFieldReal(id, r.row, set.Real(r.number));
  ParameterPagesState& p = ParameterPages();
  p.shown[static_cast<std::size_t>(index)] = FieldText(r);   // "" while the pages are not built
  p.typed[static_cast<std::size_t>(index)] = false;
}

// Why an edited field cannot be stored; empty when it can.
std::string Refusal(const PageRow& r) {
  const std::string name = std::string(PageTitle(r.page)) + ": " + std::string(r.label);
  const int id = PageId(r.page);
  if (IsFile(r.number))
    return FieldText(r).size() <= kFileNameWidth ? ""
                                                 : name + ": longer than " + std::to_string(kFileNameWidth) + " characters";
  if (r.number <= 20) return NotAWholeNumber(id, r.row, name);
  return FieldHoldsReal(id, r.row) ? "" : name + ": not a number";
}

// The fields of page k (every page for 0) show the values in effect again, as the program
// wrote them or as they were typed and stored: text typed and not stored is dropped.
void ShowValuesInEffect(int only) {
  const ParameterPagesState& p = ParameterPages();
  const std::array<PageRow, kPageRows>& rows = PageRows();
  for (std::size_t k = 0; k < rows.size(); ++k)
    if (only == 0 || rows[k].page == only) SetFieldText(PageId(rows[k].page), rows[k].row, p.shown[k]);
}

// Stores the edited fields of page k (every page for 0) into the current set; an unedited
// field leaves its value exactly as it is. Every edited field is read before any is
// stored: a refusal, returned, stores nothing.
std::string StoreFields(int only) {
  ParameterPagesState& pages = ParameterPages();
  const std::array<PageRow, kPageRows>& rows = PageRows();
  const auto edited = [&](std::size_t k) {
    return (only == 0 || rows[k].page == only) && FieldText(rows[k]) != pages.shown[k];
  };
  for (std::size_t k = 0; k < rows.size(); ++k)
    if (edited(k))
      if (std::string why = Refusal(rows[k]); !why.empty()) return why;

  ParameterSet& set = CurrentParameters();
  for (std::size_t k = 0; k < rows.size(); ++k) {
    if (!edited(k)) continue;
    const PageRow& r = rows[k];
    const int id = PageId(r.page);
    if (IsFile(r.number)) {
      set.File(r.number) = FieldText(r);
    } else if (r.number <= 20) {
      set.Integer(r.number) = GetFieldInt(id, r.row);
    } else {
      bool error = false;
      set.Real(r.number) = GetFieldReal(id, r.row, error);
    }
    pages.shown[k] = FieldText(r);
    pages.typed[k] = true;
  }
  return {};
}

}  // namespace

ParameterSet& CurrentParameters() {
  static ParameterSet set;
  return set;
}

ParameterPagesState& ParameterPages() {
  static ParameterPagesState state;
  return state;
}

void BuildParameterPages() {
  int nw = 0, nh = 0, xw = 0, xh = 0, bw = 0, bh = 0;
  TextExtent("0.000000000", nw, nh);
  nw += 14;
  nh += 14;
  TextExtent("X", xw, xh);
  const int fileWidth = 60 * xw + 14, fileHeight = 26;
  TextExtent("Cancel", bw, bh);
  bw += 14;
  bh += 14;

  for (int page = 1; page <= kPages; ++page) {
    int labelWidth = 0, rowsHeight = 0;
    bool files = false;
    for (const PageRow& r : PageRows()) {
      if (r.page != page) continue;
      labelWidth = std::max(labelWidth, TextWidth(r.label));
      rowsHeight += IsFile(r.number) ? 2 * nh + 7 : nh + 7;
      files = files || IsFile(r.number);
    }
    int width = nw + labelWidth + 21;
    if (files) width = std::max(width, std::max(fileWidth, labelWidth) + 14);
    const int height = rowsHeight + bh + 14;
    const int id = CreateDialog((640 - width) / 2, (480 - height) / 2, width, height, PageTitle(page));
    ParameterPages().pageDialogId[static_cast<std::size_t>(page)] = id;

    int y = 7;
    for (const PageRow& r : PageRows()) {
      if (r.page != page) continue;
      if (IsFile(r.number)) {
        AddLabel(id, r.row, r.label, 7, y + nh - 7, labelWidth, nh);
        AddTextField(id, r.row, "", 7, y + nh, fileWidth, fileHeight, " ", 0, 0);
        y += 2 * nh + 7;
      } else {
        AddTextField(id, r.row, "", 7, y, nw, nh, " ", 0, 0);
        AddLabel(id, r.row, r.label, nw + 14, y + nh - 7, labelWidth, nh);
        y += nh + 7;
      }
    }
    AddButton(id, 1, "OK", 7, y, bw, bh, kActionConfirm);
    AddButton(id, 2, "Cancel", 7 + bw + 7, y, bw, bh, kActionCancel);
    if (page < kPages) AddButton(id, 3, "Next", 7 + 2 * (bw + 7), y, bw, bh, 0);
  }
}

void OpenParameterPage(int page) {
  if (page < 1 || page > kPages) return;
  ParameterPagesState& p = ParameterPages();
  const int id = PageId(page);
  if (p.pageOpen[static_cast<std::size_t>(page)]) {
    RedisplayDialog(id);
    return;
  }
  OpenDialog(id, ParameterPageCB);
  FrontEndState& s = FrontEnd();
  ++s.openPageCount;
  ++s.openDialogCount;
  p.pageOpen[static_cast<std::size_t>(page)] = true;
  s.parametersSet = false;
}

void ParameterPageCB() {
  ParameterPagesState& p = ParameterPages();
  for (int page = 1; page <= kPages; ++page) {
    if (!p.pageOpen[static_cast<std::size_t>(page)]) continue;
    switch (DialogButton(PageId(page))) {
      case 1:
        if (const std::string why = StoreParameterFields(); !why.empty()) {
          OpenDialog(PageId(page), ParameterPageCB);
          SayInWarningBox(why);   // the page stays with what was typed
          return;
        }
        CloseAllPages();
        ShowValuesInEffect(0);
        return;
      case 2:
        CloseAllPages();
        ShowValuesInEffect(0);
        return;
      case 3:
        // Next stores its page as OK does (the set is still to be confirmed with OK), so
        // that the page opens again with what it was left with.
        if (const std::string why = StoreFields(page); !why.empty()) {
          SayInWarningBox(why);   // the page stays with what was typed
          return;
        }
        ClosePage(page);
        ShowValuesInEffect(page);
        --FrontEnd().openPageCount;
        OpenParameterPage(page + 1);
        return;
      default:
        break;
    }
  }
}

std::string StoreParameterFields() {
  if (std::string why = StoreFields(0); !why.empty()) return why;
  FrontEnd().parametersSet = true;
  return {};
}

void LoadParameterField(int number) {
  const int k = RowIndex(number);
  if (k >= 0 && number > 0) ShowRow(k);
}

void LoadParameterFields(bool /*selector*/) {
  for (int number = 1; number <= 70; ++number) LoadParameterField(number);
}

void LoadFileNameFields() {
  for (int number = -1; number >= -10; --number)
    if (const int k = RowIndex(number); k >= 0) ShowRow(k);
}

void ShowModelDefaults() {
  const landrix::ParameterBlock d = landrix::DefaultParameters();
  ParameterSet& set = CurrentParameters();
  for (int k = 1; k <= 20; ++k) set.Integer(k) = d.i(k);
  for (int k = 21; k <= 70; ++k) set.Real(k) = d.r(k);
  for (int k = -1; k >= -10; --k) set.File(k) = std::string(rio::trim_right(d.name(k)));
  LoadParameterFields(false);
  LoadFileNameFields();
}

bool ParameterTyped(int number) {
  const int k = RowIndex(number);
  return k >= 0 && ParameterPages().typed[static_cast<std::size_t>(k)];
}

}  // namespace shell
