/*
 * Tests ArgumentChooser in a scratch folder holding "runs" with three files and "other" with one.
 * The tests cover the chosen folder and name order, a name found with its case forgiven,
 * cancelling, each kind of refusal and its message, the request's check, and mustExist turned off.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "argument_chooser.h"
#include "scratch_dir.h"

namespace {

using filechooser::ArgumentChooser;
using filechooser::Choice;
using filechooser::Request;

class ArgumentChoice : public testkit::ScratchTest {
 protected:
  // Both folders and all four files exist before each test; only their names matter.
  void SetUp() override {
    std::filesystem::create_directories(Path("runs"));
    std::filesystem::create_directories(Path("other"));
    for (const char* name : {"runs/a-100.rst2", "runs/b-200.rst2", "runs/Mixed.HYP", "other/c.rst2"})
      dir.write(name, "x\n");
  }
  // Allows several files and requires existing ones unless a test says otherwise.
  Choice Choose(std::vector<std::string> names, bool multi = true, bool mustExist = true) {
    Request request;
    request.multiSelect = multi;
    request.mustExist = mustExist;
    return ArgumentChooser(std::move(names)).Choose(request);
  }
};

TEST_F(ArgumentChoice, NamesOfOneFolderInTheirOrder) {
  // Paths spelled three ways share one plain folder, and both order and duplicates are kept.
  const Choice c = Choose({Path("runs/b-200.rst2"), Path("runs/../runs/a-100.rst2"), Path("runs/./b-200.rst2")});
  EXPECT_TRUE(c.confirmed);
  EXPECT_EQ(c.error, "");
  EXPECT_EQ(c.folder, Path("runs"));
  EXPECT_EQ(c.names, (std::vector<std::string>{"b-200.rst2", "a-100.rst2", "b-200.rst2"}));
}

TEST_F(ArgumentChoice, NameFoundWithItsCaseForgiven) {
  // Typed in the wrong case, the name comes back spelled as on disk.
  const Choice c = Choose({Path("RUNS/mixed.hyp")});
  EXPECT_TRUE(c.confirmed);
  EXPECT_EQ(c.folder, Path("runs"));
  EXPECT_EQ(c.names, std::vector<std::string>{"Mixed.HYP"});
}

TEST_F(ArgumentChoice, NoNamesIsACancel) {
  const Choice c = Choose({});
  EXPECT_FALSE(c.confirmed);
  // A cancel carries no error, unlike every refusal below.
  EXPECT_EQ(c.error, "");
  EXPECT_TRUE(c.names.empty());
}

TEST_F(ArgumentChoice, RefusedChoicesNameTheFile) {
  struct Case {
    std::vector<std::string> names;
    bool multi;
    std::string error;
  };
  // One row per refusal. The last row shows a newline in a missing name written in the message as
  // "\n".
  const Case cases[] = {
      {{Path("runs/a-100.rst2"), Path("runs/none.rst2")}, true, "File not found: " + Path("runs/none.rst2")},
      {{Path("runs")}, true, "A folder, not a file: " + Path("runs")},
      {{Path("runs/a-100.rst2"), Path("other/c.rst2")},
       true,
       "Files from two folders: " + Path("other/c.rst2") + " is not in " + Path("runs")},
      {{Path("runs/a-100.rst2"), Path("runs/b-200.rst2")}, false, "One file only: 2 names given"},
      {{Path("runs/new\nline")}, true, "File not found: " + Path("runs/new\\nline")},
  };
  for (const Case& c : cases) {
    const Choice choice = Choose(c.names, c.multi);
    EXPECT_FALSE(choice.confirmed);
    EXPECT_EQ(choice.error, c.error);
    // A refused choice carries no names, even when the names before the failing one were accepted.
    EXPECT_TRUE(choice.names.empty());
  }
}

TEST_F(ArgumentChoice, ANameTheCheckRefusesIsRefusedWithItsMessage) {
  Request request;
  request.multiSelect = true;
  // The check sees the resolved path, so ".HYP" matches though ".hyp" was typed.
  request.check = [](const std::string& path) { return path.ends_with(".HYP") ? "No curves: " + path : std::string(); };
  const Choice c = ArgumentChooser({Path("runs/a-100.rst2"), Path("runs/mixed.hyp")}).Choose(request);
  EXPECT_FALSE(c.confirmed);
  EXPECT_EQ(c.error, "No curves: " + Path("runs/Mixed.HYP"));
}

TEST_F(ArgumentChoice, WithoutMustExistANewNameIsTaken) {
  // Without mustExist nothing is looked up on disk, so a name that does not exist is taken as
  // typed.
  const Choice c = Choose({Path("runs/new.rst2")}, false, false);
  EXPECT_TRUE(c.confirmed);
  EXPECT_EQ(c.folder, Path("runs"));
  EXPECT_EQ(c.names, std::vector<std::string>{"new.rst2"});
}

}  // namespace
