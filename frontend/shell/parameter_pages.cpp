// Building, opening, storing and loading the parameter pages.
#include <algorithm>
#include <cmath>

#include "dialog_toolkit.h"
#include "front_end_state.h"
#include "parameter_pages.h"
#include "recordio.h"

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
        StoreParameterFields();
        CloseAllPages();
        return;
      case 2:
        CloseAllPages();
        return;
      case 3:
        ClosePage(page);
        --FrontEnd().openPageCount;
        OpenParameterPage(page + 1);
        return;
      default:
        break;
    }
  }
}

void StoreParameterFields() {
  ParameterSet& set = CurrentParameters();
  for (const PageRow& r : PageRows()) {
    const int id = PageId(r.page);
    if (r.number < 0) {
      set.File(r.number) = std::string(rio::trim_right(GetFieldText(id, r.row, kFileNameWidth)));
    } else if (r.number <= 20) {
      set.Integer(r.number) = GetFieldInt(id, r.row);
    } else {
      bool error = false;   // an unreadable value is stored as the reader gives it
      set.Real(r.number) = GetFieldReal(id, r.row, error);
    }
  }
  FrontEnd().parametersSet = true;
}

void LoadParameterFields(bool /*selector*/) {
  ParameterSet& set = CurrentParameters();
  for (int number = 1; number <= 70; ++number) {
    const int page = PageOfParameter(number);
    if (page < 0) continue;
    const int id = PageId(page), row = PageRowOfParameter(number);
    if (number <= 20) {
      SetFieldInt(id, row, set.Integer(number));
      continue;
    }
    const double v = set.Real(number);
    const double magnitude = std::fabs(v);
    SetFieldReal(id, row, v, magnitude < 1.0 ? -4 : magnitude < 1000.0 ? 4 : 0);
  }
}

}  // namespace shell
