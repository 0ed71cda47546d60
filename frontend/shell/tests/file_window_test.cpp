// The open-file dialog window over the recording backend: each wait of the dialog for
// events runs the next step of the test's script.
#include "file_window.h"

#include <sys/stat.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>

#include "file_dialog.h"
#include "folder_fixture.h"
#include "front_end.h"
#include "front_end_fixture.h"

namespace shell::testing {
namespace {

namespace fs = std::filesystem;
using Clock = WindowChooser::Clock;

// Counts the check callback's runs; SetUp zeroes it.
int checks = 0;
void CountCheck() { ++checks; }

// Drives a WindowChooser whose wait hook runs the next scripted step. Each lambda in script
// therefore sees the dialog as it stands at one wait and acts on it through the recording backend.
class FileWindowTest : public FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    checks = 0;
    folder = fs::canonical(here.path()).string();
    // The matching files are written out of sorted order, so the list's sorting shows. notes.txt
    // checks the filter.
    for (const char* name : {"b.rst2", "a.rst2", "notes.txt"}) testkit::WriteFile(name, "x");
    fs::create_directory("sub");
    testkit::WriteFile("sub/deep.rst2", "x");
    // The chooser reads the fixture's now instead of a real clock. ClickRow advances it, so
    // whether two clicks form a double click is decided by the test alone.
    chooser.UseClock([this] { return now; });
  }

  // Whether the folder line shows the path, or its tail after "..." when a long scratch
  // folder makes it wider than the dialog.
  bool ShowsFolder(const std::string& path) const {
    const std::string line = Label(1);
    if (line == "Folder: " + path) return true;
    const std::string cut = "Folder: ...";
    // For example "Folder: ...b/sub" matches any path that ends in "b/sub", while a bare "Folder:
    // ..." matches nothing.
    return line.starts_with(cut) && line.size() > cut.size() && path.ends_with(line.substr(cut.size()));
  }

  // The next step of the script; an exhausted script fails and cancels with Escape.
  void Wait() {
    // Pending redisplays are drawn first, so a step reads what the window shows.
    gui.DisplayPending();
    // Escape on the dialog window ends it, so an unexpected extra wait fails the test instead of
    // hanging it.
    if (script.empty()) {
      ADD_FAILURE() << "the dialog waits for more than the script holds";
      gui.Key(Dialog(Open()).window, 27);
      return;
    }
    // Taken off the queue before it runs, so the script holds only steps not yet run when Choose
    // checks it for leftovers.
    const auto step = std::move(script.front());
    script.pop_front();
    step();
  }
  filechooser::Choice Choose(const std::vector<filechooser::Filter>& filters = {{"LANDRIX RST2 file", "*.rst2"}}) {
    filechooser::Request request;
    request.title = title;
    request.filters = filters;
    // All files is appended last, so with one caller filter it becomes the second radio option.
    request.filters.push_back({"All files", "*.*"});
    const filechooser::Choice choice = chooser.Choose(request);
    EXPECT_TRUE(script.empty()) << "steps left over";
    // Zero means no modal dialog is left behind once the chooser returns.
    EXPECT_EQ(Toolkit().modalDialog, 0);
    return choice;
  }

  // Zero when no dialog with the fixture's title is open; tests use this to see that the dialog
  // has closed.
  int Open() const { return OpenDialogTitled(title); }
  // Picture 1 of the dialog is the file list and picture 2 is the name field.
  int List() const { return Dialog(Open()).pictures[1]; }
  int NameField() const { return Dialog(Open()).pictures[2]; }
  std::vector<std::string> Rows() const { return gui.Texts(List()); }
  // Label 1 is the folder line and label 2 is the message line; trailing blanks are trimmed.
  std::string Label(int n) const { return std::string(rio::trim_right(View(Dialog(Open()).label(n).text))); }
  // The name field as it shows now: its glyphs, and the cursor's x in the field.
  std::string Field() {
    gui.DisplayPending();
    // Only the first text drawn counts. A long name scrolled in the field shows only its tail.
    const auto texts = gui.Texts(NameField());
    return texts.empty() ? "" : texts.front();
  }
  int CursorX() {
    gui.DisplayPending();
    // The cursor is the single rectangle drawn with these values; -1 when there is not exactly
    // one.
    const auto cursor = gui.Shapes(NameField(), RecordingBackend::Shape::Kind::Rect, {1, 0, 0});
    return cursor.size() == 1 ? static_cast<int>(cursor.front().x1) : -1;
  }
  // A click on a row of the list, a moment after the last one.
  void ClickRow(int row, std::chrono::milliseconds after = std::chrono::milliseconds(100)) {
    // The default 100 ms pairs with the previous click into a double click; tests pass 900 ms
    // where two clicks must stay single. The click lands 5 pixels below the row's top.
    now += after;
    gui.Click(List(), 20, row * kFileRowHeight + 5);
  }
  void Type(const std::string& text) {
    // Cast through unsigned char, so bytes above 127 arrive as positive key codes.
    for (const char c : text) gui.Key(NameField(), static_cast<unsigned char>(c));
  }

  InScratchFolder here;
  std::string folder;
  std::deque<std::function<void()>> script;
  Clock::time_point now{};
  // Its wait hook is Wait, so every event wait inside Choose runs one script step.
  WindowChooser chooser{".", [this] { Wait(); }};
  std::string title = "Input RST2 File";
};

TEST_F(FileWindowTest, ShowsTheFolderWithFoldersFirstAndChoosesByDoubleClick) {
  // The first step ends with a click that does not close the dialog, so the dialog waits again and
  // the second step runs.
  script = {[&] {
              const int d = Open();
              ASSERT_NE(d, 0);
              EXPECT_EQ(Rows(), (std::vector<std::string>{"../", "sub/", "a.rst2", "b.rst2"}));
              EXPECT_TRUE(ShowsFolder(folder)) << Label(1);
              const auto texts = gui.Texts(Dialog(d).window);
              EXPECT_NE(std::find_if(texts.begin(), texts.end(), [](const std::string& t) { return Trimmed(t) == "File name"; }),
                        texts.end());
              // One click selects and names the file; a second one much later is no double-click.
              ClickRow(3);
              EXPECT_EQ(Field(), "b.rst2");
              // 900 ms after the last click this only selects again, so the dialog stays open.
              ClickRow(3, std::chrono::milliseconds(900));
            },
            [&] {
              EXPECT_NE(Open(), 0);
              // The 900 ms gap keeps this click from pairing with the one before; the next click,
              // 100 ms later, double-clicks a.rst2.
              ClickRow(2, std::chrono::milliseconds(900));
              ClickRow(2);
            }};
  const filechooser::Choice choice = Choose();
  EXPECT_TRUE(choice.confirmed);
  EXPECT_EQ(choice.folder, folder);
  EXPECT_EQ(choice.names, std::vector<std::string>{"a.rst2"});
  // The dialog's window is gone and only the main window is left.
  EXPECT_EQ(Open(), 0);
  EXPECT_EQ(gui.LiveWindows(), std::vector<int>{FrontEnd().mainWindowId});
}

TEST_F(FileWindowTest, FoldersAreEnteredByDoubleClickAndByATypedPath) {
  script = {[&] {
              ClickRow(1);
              // Two clicks 100 ms apart on a folder row enter the folder instead of choosing.
              ClickRow(1);   // sub/
            },
            [&] {
              EXPECT_TRUE(ShowsFolder(folder + "/sub")) << Label(1);
              EXPECT_EQ(Rows(), (std::vector<std::string>{"../", "deep.rst2"}));
              ClickRow(0);
              ClickRow(0);   // ../
            },
            [&] {
              EXPECT_TRUE(ShowsFolder(folder)) << Label(1);
              Type("SUB");   // letter case forgiven; OK enters it
              // OK with a folder name in the field enters that folder and empties the field.
              gui.Click(Dialog(Open()).button(kFileOkButton).window);
            },
            [&] {
              EXPECT_TRUE(ShowsFolder(folder + "/sub")) << Label(1);
              EXPECT_EQ(Field(), "");
              // A typed relative path moves the choice's folder up a level, and its name is the
              // file alone.
              Type("../b.rst2");
              gui.Key(NameField(), 13);
            }};
  const filechooser::Choice choice = Choose();
  EXPECT_TRUE(choice.confirmed);
  EXPECT_EQ(choice.folder, folder);
  EXPECT_EQ(choice.names, std::vector<std::string>{"b.rst2"});
}

TEST_F(FileWindowTest, TheFilterRadioGroupChangesTheList) {
  script = {[&] {
              const DialogRecord& d = Dialog(Open());
              // Radio group 1 holds the two filters: the caller's and All files.
              ASSERT_EQ(d.options_in(1), 2);
              EXPECT_EQ(Trimmed(gui.Texts(d.option(1, 2).window).at(0)), "All files (*.*)");
              gui.Click(d.option(1, 2).window);
            },
            [&] {
              // With All files the non-matching notes.txt joins the list, and the first option is
              // switched off.
              EXPECT_EQ(Rows(), (std::vector<std::string>{"../", "sub/", "a.rst2", "b.rst2", "notes.txt"}));
              EXPECT_EQ(GetRadioState(Open(), 1, 1), 0);
              ClickRow(4);
              gui.Click(Dialog(Open()).button(kFileOkButton).window);
            }};
  const filechooser::Choice choice = Choose();
  EXPECT_EQ(choice.names, std::vector<std::string>{"notes.txt"});
}

TEST_F(FileWindowTest, CancelEscapeAndTheWindowManagersCloseCancel) {
  const std::vector<std::function<void()>> cancels = {
      [&] { gui.Click(Dialog(Open()).button(kFileCancelButton).window); },
      [&] { gui.Key(List(), 27); },
      [&] { gui.Key(NameField(), 27); },
      [&] { gui.CloseByWindowManager(Dialog(Open()).window); }};
  for (std::size_t k = 0; k < cancels.size(); ++k) {
    // Each cancel comes after a single click on a.rst2, so a selection alone is never taken as a
    // choice.
    script = {[&] { ClickRow(2); }, cancels[k]};
    const filechooser::Choice choice = Choose();
    EXPECT_FALSE(choice.confirmed) << k;
    EXPECT_EQ(choice.error, "") << k;
    EXPECT_EQ(gui.LiveWindows(), std::vector<int>{FrontEnd().mainWindowId}) << k;
    // Every dialog slot is freed, not only closed.
    for (int d = 1; d <= kMaxDialogs; ++d) EXPECT_FALSE(Dialog(d).inUse) << k;
  }
}

TEST_F(FileWindowTest, WrongNamesAreShownInTheDialogWhichStaysOpen) {
  testkit::WriteFile("ev\nil.rst2", "x");
  script = {[&] {
              // The newline in the file's name is listed escaped as a backslash and n.
              EXPECT_EQ(Rows(), (std::vector<std::string>{"../", "sub/", "a.rst2", "b.rst2", "ev\\nil.rst2"}));
              ClickRow(4);
              ClickRow(4);
            },
            [&] {
              ASSERT_NE(Open(), 0);
              EXPECT_EQ(Label(2), "A name holding a control character is not taken: ev\\nil.rst2");
              // Ten backspaces empty the field, one for each character of the name with its
              // newline.
              Type(std::string(10, '\b'));
              EXPECT_EQ(Field(), "");
              // Enter on the list with an empty field leaves the dialog open with a hint.
              gui.Key(List(), 13);
            },
            [&] {
              EXPECT_EQ(Label(2), "Choose a file from the list or type its name");
              Type("missing.rst2");
              gui.Key(Dialog(Open()).window, 13);
            },
            [&] {
              // A typed name with no file behind it is named in the message, and the dialog stays
              // open.
              EXPECT_EQ(Label(2), "No such file or folder: missing.rst2");
              gui.Key(List(), 27);
            }};
  EXPECT_FALSE(Choose().confirmed);
}

TEST_F(FileWindowTest, ALongFolderScrollsByWheelStripAndKeys) {
  // Thirty more files make 2 folder rows and 32 file rows, 34 in all.
  for (int k = 10; k < 40; ++k) testkit::WriteFile("f" + std::to_string(k) + ".rst2", "x");
  // 2 folders and 32 files, 13 rows shown.
  script = {[&] {
              ASSERT_EQ(Rows().size(), 13u);
              EXPECT_EQ(Rows().front(), "../");
              // Three rows down from the top: ../, sub/ and a.rst2 scroll off, so b.rst2 is first.
              gui.Mouse(List(), 4, kButtonDown, 20, 20);   // wheel down: 3 rows
            },
            [&] {
              EXPECT_EQ(Rows().front(), "b.rst2");
              // Below the thumb on the strip: one page on; the last page stops at the end.
              gui.Click(List(), kFileListWidth - 5, kFileListRows * kFileRowHeight - 2);
              gui.Click(List(), kFileListWidth - 5, kFileListRows * kFileRowHeight - 2);
              gui.Click(List(), kFileListWidth - 5, kFileListRows * kFileRowHeight - 2);
            },
            [&] {
              EXPECT_EQ(Rows().back(), "f39.rst2");
              EXPECT_EQ(Rows().size(), 13u);
              gui.Mouse(List(), 3, kButtonDown, 20, 20);   // wheel up
              gui.Special(List(), 106);                    // Home selects the first row
              gui.Special(List(), 103);                    // Down
            },
            [&] {
              EXPECT_EQ(Rows().front(), "../");
              // Down from the first row selects sub/, and the selection fills the field.
              EXPECT_EQ(Field(), "sub/");
              gui.Special(List(), 107);   // End
            },
            [&] {
              EXPECT_EQ(Rows().back(), "f39.rst2");
              EXPECT_EQ(Field(), "f39.rst2");
              // Enter on the list takes the selected row.
              gui.Key(List(), 13);
            }};
  const filechooser::Choice choice = Choose();
  EXPECT_EQ(choice.names, std::vector<std::string>{"f39.rst2"});
}

TEST_F(FileWindowTest, WhileItIsUpOtherWindowsAndTheMenusTakeNoInput) {
  int other = 0;
  // A second dialog is opened first, so the test can show that it takes no input while the file
  // dialog is up.
  InputNumber("Number", "n", 3, CountCheck, other);
  script = {[&] {
              gui.Click(Dialog(other).button(1).window);   // OK of the other dialog
              EXPECT_TRUE(Dialog(other).open());
              EXPECT_EQ(checks, 0);
              // The menu entry would open another file dialog; while one is up it opens none.
              MenuDispatch(kInputGridXyz);   // no second file dialog
              EXPECT_EQ(OpenDialogTitled("Input Gridded XYZ File"), 0);
              gui.Key(List(), 27);
            }};
  EXPECT_FALSE(Choose().confirmed);
  // Once the chooser has returned, the same click reaches the other dialog and runs its check.
  gui.Click(Dialog(other).button(1).window);
  EXPECT_EQ(checks, 1);
}

TEST_F(FileWindowTest, FileDialogTakesTheWindowsChoiceAndRunsTheCheck) {
  UseFileChooser(&chooser);
  // A double click on row 2 chooses a.rst2.
  script = {[&] { ClickRow(2), ClickRow(2); }};
  FileDialog("Input RST2 File", CountCheck, {{"LANDRIX RST2 file", "*.rst2"}});
  EXPECT_EQ(checks, 1);
  EXPECT_TRUE(FileChoice().fileChosen);
  EXPECT_EQ(FileChoice().chosenFileName, folder + "/a.rst2");
  // Escape leaves nothing chosen, yet FileDialog still runs the check.
  script = {[&] { gui.Key(List(), 27); }};
  FileDialog("Input RST2 File", CountCheck, {{"LANDRIX RST2 file", "*.rst2"}});
  EXPECT_EQ(checks, 2);
  EXPECT_FALSE(FileChoice().fileChosen);
}

TEST_F(FileWindowTest, TheNameIsEditedWhereTheCursorStands) {
  constexpr int kHome = 106, kEnd = 107;
  script = {[&] {
              // After a click the cursor stands after the name, and typing goes there.
              ClickRow(3);
              EXPECT_EQ(Field(), "b.rst2");
              // The field's text starts 5 pixels in, so a cursor after the name sits at 5 plus the
              // name's width.
              EXPECT_EQ(CursorX(), 5 + TextWidth("b.rst2"));
              // Four backspaces take rst2 from b.rst2, leaving b., and x is added, giving b.x.
              Type("\b\b\b\bx");
              EXPECT_EQ(Field(), "b.x");
              gui.Special(NameField(), kHome);
              gui.Special(NameField(), kKeyRight);
              // Home and Right put the cursor after b. The first two deletes take .x, and the
              // third has nothing left to take.
              Type("\x7F\x7F\x7F");   // Delete takes what follows
              EXPECT_EQ(Field(), "b");
              // Left goes back to the start, so the a lands before b.
              gui.Special(NameField(), kKeyLeft);
              Type("a");
              gui.Special(Dialog(Open()).window, kEnd);   // keys anywhere but the list edit the name
              Type(".rst2");
              EXPECT_EQ(Field(), "ab.rst2");
              EXPECT_EQ(CursorX(), 5 + TextWidth("ab.rst2"));
              // A click in the field puts the cursor at the boundary nearest to it.
              gui.Click(NameField(), 5 + TextWidth("ab") + 1, 10);
              EXPECT_EQ(CursorX(), 5 + TextWidth("ab"));
              Type("\b\b");
              EXPECT_EQ(Field(), ".rst2");
              // Five deletes take .rst2 from after the cursor, leaving the field empty before sub/
              // is typed.
              Type("\x7F\x7F\x7F\x7F\x7Fsub/");   // the typed folder is entered and the field emptied
              gui.Key(NameField(), 13);
            },
            [&] {
              EXPECT_TRUE(ShowsFolder(folder + "/sub")) << Label(1);
              EXPECT_EQ(Field(), "");
              Type("deep.rst2");
              gui.Key(NameField(), 13);
            }};
  const filechooser::Choice choice = Choose();
  EXPECT_EQ(choice.folder, folder + "/sub");
  EXPECT_EQ(choice.names, std::vector<std::string>{"deep.rst2"});
}

TEST_F(FileWindowTest, ALongNameScrollsInTheField) {
  const std::string name = std::string(70, 'n') + ".rst2";   // 70 x 7 pixels, the field shows 400
  testkit::WriteFile(name, "x");
  script = {[&] {
              ClickRow(4);
              // 75 characters of 7 pixels each are wider than the field, so only a tail is drawn.
              EXPECT_LT(Field().size(), name.size());   // shown from a later character
              EXPECT_EQ(Field().substr(Field().size() - 5), ".rst2");
              EXPECT_GT(CursorX(), 390);   // at the field's right end
              EXPECT_LE(CursorX(), 405);
              gui.Special(NameField(), 106);   // Home
              // After Home the whole name is drawn from the start and the cursor is back at 5.
              EXPECT_EQ(Field(), name);
              EXPECT_EQ(CursorX(), 5);
              gui.Key(NameField(), 13);
            }};
  EXPECT_EQ(Choose().names, std::vector<std::string>{name});
}

TEST_F(FileWindowTest, ANameThatBeginsWithABlankIsTakenByClickAndOkAndAsTyped) {
  testkit::WriteFile(" lead.rst2", "x");
  script = {[&] {
              // A blank sorts before letters, so the leading-blank name comes first among the
              // files.
              EXPECT_EQ(Rows(), (std::vector<std::string>{"../", "sub/", " lead.rst2", "a.rst2", "b.rst2"}));
              ClickRow(2);
              gui.Click(Dialog(Open()).button(kFileOkButton).window);
            }};
  EXPECT_EQ(Choose().names, std::vector<std::string>{" lead.rst2"});
  script = {[&] {
    Type(" lead.rst2");
    gui.Key(NameField(), 13);
  }};
  EXPECT_EQ(Choose().names, std::vector<std::string>{" lead.rst2"});
  script = {[&] {
    // The name exactly as typed matches no file; with the blanks dropped it matches a.rst2.
    Type("  a.rst2 ");   // blanks around a name no file holds are dropped
    gui.Key(NameField(), 13);
  }};
  EXPECT_EQ(Choose().names, std::vector<std::string>{"a.rst2"});
}

TEST_F(FileWindowTest, NamesShowTheirCharactersAndTypedOnesAreUtf8) {
  const std::string accented = "caf\xC3\xA9 donn\xC3\xA9" "es";
  fs::create_directory(accented);
  testkit::WriteFile(accented + "/\xC3\xA9t\xC3\xA9.rst2", "x");
  testkit::WriteFile("\xE6\x97\xA5\xE6\x9C\xAC.rst2", "x");
  script = {[&] {
              // Rows show each name in the single-byte form the expected strings give.
              EXPECT_EQ(Rows(), (std::vector<std::string>{"../", "caf\xE9 donn\xE9" "es/", "sub/", "a.rst2", "b.rst2",
                                                          "\xBF\xBF.rst2"}));
              // Each byte is sent as one key; the folder whose name holds their UTF-8 form is
              // entered on Enter.
              Type("caf\xE9 donn\xE9" "es");   // Latin-1 keys, as the window system gives them
              EXPECT_EQ(Field(), "caf\xE9 donn\xE9" "es");
              gui.Key(NameField(), 13);
            },
            [&] {
              EXPECT_TRUE(ShowsFolder(folder + "/caf\xE9 donn\xE9" "es")) << Label(1);
              Type("\xE9t\xE9.rst2");
              gui.Key(NameField(), 13);
            }};
  const filechooser::Choice choice = Choose();
  EXPECT_EQ(choice.folder, folder + "/" + accented);
  // The chosen name comes back in UTF-8, as it is stored on disk.
  EXPECT_EQ(choice.names, std::vector<std::string>{"\xC3\xA9t\xC3\xA9.rst2"});
}

TEST_F(FileWindowTest, EveryRefusalIsSaidInTheDialogWhichStaysOpen) {
  // A named pipe matches the filter but is not a regular file.
  ASSERT_EQ(::mkfifo("pipe.rst2", 0644), 0);
  // 81 + 5 = 86 characters, over the width of 80 given to FileDialog below.
  const std::string longName = std::string(81, 'x') + ".rst2";
  testkit::WriteFile(longName, "x");
  UseFileChooser(&chooser);
  script = {[&] {
              Type("pipe.rst2");
              gui.Key(NameField(), 13);
              EXPECT_EQ(Label(2), "Not a file: pipe.rst2");
              // Row 4 is the long name; the pipe is not among the listed rows.
              ClickRow(4);   // the long name, in the folder where the model runs
              ClickRow(4);
            },
            [&] {
              ASSERT_NE(Open(), 0);
              EXPECT_EQ(Label(2), "Name too long: more than 80 characters, also from the working folder");
              ClickRow(2);
              gui.Click(Dialog(Open()).button(kFileOkButton).window);
            }};
  // The width of 80 limits every chosen name; the check runs once, after the valid choice.
  FileDialog(title, CountCheck, {{"LANDRIX RST2 file", "*.rst2"}}, 80);
  EXPECT_EQ(checks, 1);
  // Refusals made inside the window leave the console empty.
  EXPECT_EQ(FileChoice().chosenFileName, folder + "/a.rst2");
  EXPECT_TRUE(gui.console().empty());
}

TEST_F(FileWindowTest, ADialogOpensWhereTheLastChoiceWasMadeAndShowsItsNote) {
  UseFileChooser(&chooser);
  script = {[&] {
              // The chosen folder, sub, becomes where the next dialog opens.
              Type("sub/deep.rst2");
              gui.Key(NameField(), 13);
            }};
  FileDialog(title, CountCheck, {{"LANDRIX RST2 file", "*.rst2"}});
  // The next dialog opens there; a cancel in it changes nothing; the note shows in every
  // folder. An empty title leaves the window a plain one.
  title = "Open";
  // Run twice, to show that the first run's cancel, made after moving up a folder, leaves the
  // start folder at sub.
  for (int k = 0; k < 2; ++k) {
    script = {[&] {
                EXPECT_TRUE(ShowsFolder(folder + "/sub")) << Label(1);
                EXPECT_EQ(Label(2), "Cancel if there is none");
                ClickRow(0);
                // A double click on ../ moves up. The note is still shown in the new folder.
                ClickRow(0);
              },
              [&] {
                EXPECT_EQ(Label(2), "Cancel if there is none");
                gui.Key(List(), 27);
              }};
    FileDialog("", CountCheck, {{"LANDRIX BND file", "*.bnd"}}, 80, "Cancel if there is none");
  }
  // Once that folder is gone, the start folder.
  fs::remove_all("sub");
  // With sub removed the dialog falls back to the start folder.
  title = "Input RST2 File";
  script = {[&] {
              EXPECT_TRUE(ShowsFolder(folder)) << Label(1);
              gui.Key(List(), 27);
            }};
  FileDialog(title, CountCheck, {{"LANDRIX RST2 file", "*.rst2"}});
  // Four dialogs ran, one of them with a choice and three cancelled, and each ran the check.
  EXPECT_EQ(checks, 4);
}

TEST_F(FileWindowTest, TheMenusDoNotOpenWhileItIsUp) {
  ASSERT_NE(FrontEnd().menuBarId = BuildMenuBar(), 0);
  // Collects the menu attached to each menu-bar button; zero means no menu is attached.
  const auto menus = [&] {
    std::vector<int> attached;
    for (const int b : FrontEnd().buttonIds) attached.push_back(gui.window(b).menu);
    return attached;
  };
  const std::vector<int> before = menus();
  // Before the dialog, every button has a menu.
  EXPECT_EQ(std::count(before.begin(), before.end(), 0), 0);
  UseFileChooser(&chooser);
  script = {[&] {
              // While the dialog is up, every button's menu is detached.
              EXPECT_EQ(menus(), std::vector<int>(kMenuButtons, 0));
              gui.Key(List(), 27);
            }};
  FileDialog(title, CountCheck, {{"LANDRIX RST2 file", "*.rst2"}});
  // When the dialog closes, the same menus are attached again.
  EXPECT_EQ(menus(), before);
}

}  // namespace
}  // namespace shell::testing
