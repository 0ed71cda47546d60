// The open-file dialog as a window of the front end's own toolkit: the title, the folder,
// the list of its entries under the chosen filter (folders first, "../" to go up), a field
// for a typed name or path, the filters as a radio group, OK and Cancel. It is modal: while
// it is up, the other windows take no input and the menus do not open, and Choose returns
// once it is dismissed. It opens in the folder of the last choice made in it.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>

#include "file_chooser.h"

namespace shell {

class WindowChooser : public filechooser::FileChooser {
 public:
  using Clock = std::chrono::steady_clock;

  // waitForEvents delivers the window system's next events: the program's event loop in
  // the program, a test's script in tests.
  WindowChooser(std::filesystem::path startFolder, std::function<void()> waitForEvents);

  // A cancel (Cancel, Escape, the window manager's close) gives an unconfirmed choice.
  filechooser::Choice Choose(const filechooser::Request& request) override;

  // Two clicks on one entry within this time choose it.
  static constexpr std::chrono::milliseconds kDoubleClick{500};
  // Where the time of a click comes from (tests set their own).
  void UseClock(std::function<Clock::time_point()> now) { now_ = std::move(now); }

 private:
  std::filesystem::path start_;
  std::filesystem::path last_;   // the folder of the last choice; empty before one
  std::function<void()> waitForEvents_;
  std::function<Clock::time_point()> now_;
};

// The dialog's layout, open for tests: list rows, the list window's place and its scroll strip.
inline constexpr int kFileWindowWidth = 500;
inline constexpr int kFileListX = 10;
inline constexpr int kFileListY = 30;
inline constexpr int kFileListWidth = 480;
inline constexpr int kFileListRows = 13;
inline constexpr int kFileRowHeight = 18;
inline constexpr int kFileScrollStrip = 14;
// Buttons: OK is 1, Cancel 2; the name field is 1; the filters are radio group 1.
inline constexpr int kFileOkButton = 1;
inline constexpr int kFileCancelButton = 2;

}  // namespace shell
