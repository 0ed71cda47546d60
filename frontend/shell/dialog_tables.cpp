/*
 * Holds the single toolkit state and the helpers over it: fixed blank-padded text assignment,
 * resetting every record, id-to-record access, and finding which dialog widget owns a window id.
 */
#include "dialog_tables.h"

#include <algorithm>

namespace shell {

namespace {
ToolkitState toolkit_state;
}

void AssignText(Text255& to, std::string_view from) {
  // At most 255 bytes are copied and the rest are blanks: "OK" leaves 253 trailing blanks.
  const std::size_t n = std::min(from.size(), to.size());
  std::copy_n(from.begin(), n, to.begin());
  std::fill(to.begin() + static_cast<std::ptrdiff_t>(n), to.end(), ' ');
}

void ToolkitState::Reset() {
  for (DialogRecord& d : dialogs) d = DialogRecord{};
  currentDialog = 0;
  cursorVisible = true;
  pointerField = 0;
  modalDialog = 0;
  menuBar = {};
}

ToolkitState& Toolkit() { return toolkit_state; }

// The id must be 1..50; it is not checked here.
DialogRecord& Dialog(int id) { return toolkit_state.dialogs[static_cast<std::size_t>(id)]; }

WindowOwner FindWindowOwner(int window) {
  using Kind = WindowOwner::Kind;
  // Ids 0 or less, the kNoWindow and kFieldClosed markers among them, match nothing; only claimed,
  // open dialogs are searched, lowest id first.
  if (window <= 0) return {};
  for (int id = 1; id <= kMaxDialogs; ++id) {
    const DialogRecord& d = Dialog(id);
    if (!d.inUse || !d.open()) continue;
    if (d.window == window) return {Kind::Dialog, id, 0, 0};
    for (int f = 1; f <= kMaxFields; ++f)
      if (d.field(f).window == window) return {Kind::Field, id, f, 0};
    for (int g = 1; g <= kMaxGroups; ++g)
      for (int o = 1; o <= kMaxOptions; ++o)
        if (d.option(g, o).window == window) return {Kind::Radio, id, g, o};
    for (int b = 1; b <= kMaxButtons; ++b)
      if (d.button(b).window == window) return {Kind::Button, id, b, 0};
    for (int p = 1; p <= kMaxPictures; ++p)
      if (d.pictures[static_cast<std::size_t>(p)] == window) return {Kind::Picture, id, p, 0};
  }
  return {};
}

}  // namespace shell
