/*
 * Runs the quendo program as a child process for a GUI test. Start makes a folder under the
 * temporary directory named after the prefix and this process's id, lets the caller fill it, and
 * spawns the program there with standard input from /dev/null and standard output in console.txt.
 * Ended polls for its exit without blocking, Console reads what it has printed so far, and
 * ChooseFirstEntry drives its menus through the shared XDisplay. TearDown stops a program that has
 * not ended and removes the folder.
 */
#include "quendo_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

extern char** environ;

namespace shell::gui_testing {

namespace fs = std::filesystem;

void QuendoProcess::Start(const std::string& prefix, const std::function<void(const fs::path&)>& prepare) {
  // A fatal failure here returns from Start alone, before a folder or process exists, so pid stays
  // 0 and folder empty and TearDown does nothing.
  ASSERT_TRUE(x.ok()) << "no X display: the gui tests run under a virtual X server";
  // With prefix "quendo" and process id 4242 the folder is quendo4242; every test of this process
  // reuses that name, and TearDown empties it between them.
  folder = fs::temp_directory_path() / (prefix + std::to_string(::getpid()));
  fs::create_directories(folder);
  if (prepare) prepare(folder);
  const std::string out = (folder / "console.txt").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // Only standard output goes to console.txt; O_TRUNC empties any file left in the folder.
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The child runs in the folder, so relative names the program uses resolve to the files prepare
  // wrote.
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  char program[] = QUENDO_PROGRAM;
  char* argv[] = {program, nullptr};
  // The child inherits this process's environment, so it reaches the same X display as x.
  ASSERT_EQ(posix_spawn(&pid, program, &actions, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&actions);
}

void QuendoProcess::TearDown() {
  // SIGTERM then a blocking waitpid reaps the child; skipped once Ended has reaped it, since that
  // pid may no longer be ours.
  if (pid > 0 && !ended) {
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
  }
  // The error_code form keeps a failed removal from throwing out of TearDown.
  std::error_code ec;
  if (!folder.empty()) fs::remove_all(folder, ec);
}

// WNOHANG makes waitpid return 0 while the child runs; once reaped, ended caches the result and
// later calls return true without touching status. An exit(0) gives 0; a kill by signal 15 gives
// 143.
bool QuendoProcess::Ended(int& status) {
  int s = 0;
  if (ended) return true;
  if (::waitpid(pid, &s, WNOHANG) != pid) return false;
  ended = true;
  status = WIFEXITED(s) ? WEXITSTATUS(s) : 128 + WTERMSIG(s);
  return true;
}

// Reads the whole file each call; gives "" before the program has created it.
std::string QuendoProcess::Console() const {
  std::ifstream in(folder / "console.txt");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string QuendoProcess::ChooseFirstEntry(::Window main, int buttonX, int buttonY,
                                            const std::function<bool()>& chosen) {
  // In menu coordinates: where the pointer goes, and a point of the entry's face below its text.
  constexpr int kEntryX = 15, kEntryY = 8, kFaceX = 20, kFaceY = 24;
  const Rgb unlit{0, 0, 0}, lit{255, 255, 255};
  int mainX = 0, mainY = 0;
  x.ScreenPosition(main, mainX, mainY);
  std::string seen = "nothing";
  // Each attempt first checks chosen(), since a click of the previous attempt may have taken
  // effect late.
  for (int attempt = 1; attempt <= 5; ++attempt) {
    if (chosen()) return "";
    x.MovePointer(mainX + buttonX, mainY + buttonY);
    x.ClickLeft();
    ::Window menu = 0;
    // Any viewable top-level other than main counts as the menu; XQueryTree lists bottom to top,
    // so the topmost such window wins.
    if (!testkit::WaitUntil([&] {
          menu = 0;
          for (::Window t : x.ViewableTopLevels())
            if (t != main) menu = t;
          return menu != 0 || chosen();
        })) {
      seen = "attempt " + std::to_string(attempt) + ": no menu popped up";
      continue;
    }
    // The wait ended because chosen() held, with no menu needed.
    if (menu == 0) return "";
    const Awaited drawn = AwaitWindow(x, menu, "the menu drawn", [&](const Image& m) {
      return m.width > kFaceX && m.height > kFaceY && m.at(kFaceX, kFaceY) != unlit ? "" : "a menu not drawn yet";
    }, false);
    if (!drawn.ok) {
      seen = drawn.message;
      continue;
    }
    int mx = 0, my = 0;
    x.ScreenPosition(menu, mx, my);
    // The x offset alternates by attempt: 16 on odd attempts, 15 on even ones.
    x.MovePointer(mx + kEntryX + attempt % 2, my + kEntryY);
    const Awaited entry = AwaitWindow(x, menu, "the first entry lit under the pointer", [&](const Image& m) {
      return Mismatches(m, {{kFaceX, kFaceY, lit, "the first entry"}});
    }, false);
    if (!entry.ok) {
      seen = entry.message;
      continue;
    }
    x.ClickLeft();
    // The whole deadline: the entry's effect may come well after the menu has gone.
    if (testkit::WaitUntil(chosen)) return "";
    seen = "attempt " + std::to_string(attempt) + ": the click on the lit entry took no effect";
  }
  // A late effect of the last click still counts as success.
  return chosen() ? "" : seen;
}

}  // namespace shell::gui_testing
