// The parameter pages driven by their own events (keys typed into the fields, OK, Cancel,
// Next, Escape, Return, reopening from the menu), each path checked by what the pages show
// when they open again and by what the next preparation's answer file holds.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "dialog_toolkit.h"
#include "front_end.h"
#include "model_answer_file.h"
#include "model_parameters.h"
#include "parameter_database.h"
#include "parameter_database_file.h"
#include "parameter_pages.h"
#include "prepared_quendo_fixture.h"
#include "recordio.h"

namespace prep {
namespace {

namespace pn = landrix::pn;

constexpr int kLandrixMenu = 2, kPagesMenu = 3, kParametersMenu = 4;
constexpr unsigned char kReturn = 13, kEscape = 27, kBackspace = 8;

using shell::Dialog;

class PagePaths : public testing::PreparedQuendoTest {
 public:
  static int PageId(int page) { return shell::ParameterPages().pageDialogId[static_cast<std::size_t>(page)]; }
  int FieldWindowOf(int number) const {
    return Dialog(PageId(shell::PageOfParameter(number))).field(shell::PageRowOfParameter(number)).window;
  }
  // The page from its Edit Parameters entry (menu order: 1, 2, 3, 5, 4, 6, 7, 8, 9).
  void Open(int page) {
    constexpr int kEntryOfPage[] = {0, 0, 1, 2, 4, 3, 5, 6, 7, 8};
    Choose(kPagesMenu, shell::kRunParameters + kEntryOfPage[page]);
    ASSERT_TRUE(Dialog(PageId(page)).open()) << page;
  }
  // Clicks into the field, goes to its end, clears it with BackSpace and types the text.
  void Type(int number, const std::string& text) {
    const int w = FieldWindowOf(number);
    ASSERT_GT(w, 0) << "page of " << number << " is not open";
    gui.Click(w, 1, 5);
    gui.Special(w, shell::kKeyEnd);
    for (std::size_t k = 0; k < 40; ++k) gui.Key(w, kBackspace);
    for (char c : text) gui.Key(w, static_cast<unsigned char>(c));
  }
  void Press(int page, int button) { PressButton(PageId(page), button); }
  void Key(int number, unsigned char key) { gui.Key(FieldWindowOf(number), key); }
  // What the parameter's field shows.
  std::string Shows(int number) const {
    return Edit(PageId(shell::PageOfParameter(number)), shell::PageRowOfParameter(number));
  }
  // The parameters of the answer file the next preparation writes, by number.
  std::map<int, std::string> Answers() {
    int nx = 0, ny = 0;
    EXPECT_TRUE(CreateLandrixInput(nx, ny));
    const std::vector<std::string> lines = testkit::ReadLines("landrixkb.input");
    std::map<int, std::string> answers;
    for (std::size_t k = 0; k + 1 < lines.size(); ++k)
      if (lines[k].size() == 9 && rio::parse_I_field(lines[k]) && lines[k + 1].starts_with(' '))
        answers[static_cast<int>(*rio::parse_I_field(lines[k]))] = std::string(rio::trim_left(rio::trim_right(lines[k + 1])));
    return answers;
  }
  // The input chosen from the Landrix menu; the boundary file and the output details after
  // it are cancelled.
  void ChooseInput(int entry, const std::string& name) {
    chooser.answers = {name, ""};
    Choose(kLandrixMenu, entry);
    while (!Warning().empty()) CloseWarning();
    if (const int id = OpenDialogTitled("Landrix Output File Details")) PressButton(id, 2);
  }
  static std::string Exact(double v) { return rio::free_real64_exact(v); }
  // Every shown parameter of the current set in the answer file, as the pages show it.
  void ExpectAnswersAreTheSet() {
    const std::map<int, std::string> a = Answers();
    const shell::ParameterSet& p = shell::CurrentParameters();
    for (const shell::PageRow& r : shell::PageRows()) {
      if (r.number < 0) continue;
      const std::string want = r.number <= 20 ? std::to_string(p.Integer(r.number)) : Exact(p.Real(r.number));
      EXPECT_EQ(a.at(r.number), want) << r.number;
      const std::string shown =
          r.number <= 20 ? std::to_string(p.Integer(r.number)) : shell::RealFieldText(p.Real(r.number));
      EXPECT_EQ(Shows(r.number), shown) << r.number;
    }
  }
};

// Each path, then page 1 opened again: what it shows, and what the next answer file holds.
TEST_F(PagePaths, EveryButtonLeavesThePagesShowingTheValuesInEffect) {
  const landrix::ParameterBlock d = landrix::DefaultParameters();
  const struct Case {
    const char* path;
    void (*steps)(PagePaths&);
    std::map<int, std::string> shown, answered;
  } cases[] = {
      {"typed, Next through the pages, OK on the last",
       [](PagePaths& t) {
         t.Open(1);
         t.Type(pn::RunTime, "100");
         t.Type(pn::StatsTime, "50");
         t.Press(1, 3);
         t.Press(2, 3);
         t.Type(pn::ModeDir, "8");
         for (int page = 3; page <= 8; ++page) t.Press(page, 3);
         t.Press(9, 1);
       },
       {{pn::RunTime, "100"}, {pn::StatsTime, "50"}, {pn::ModeDir, "8"}},
       {{pn::RunTime, "100"}, {pn::StatsTime, "50"}, {pn::ModeDir, "8"}}},
      {"typed, Next, Cancel on the next page: Next stored it",
       [](PagePaths& t) {
         t.Open(1);
         t.Type(pn::RunTime, "100");
         t.Press(1, 3);
         t.Type(pn::ModeErode, "21");
         t.Press(2, 2);
       },
       {{pn::RunTime, "100"}, {pn::ModeErode, std::to_string(d.i(pn::ModeErode))}},
       {{pn::RunTime, "100"}, {pn::ModeErode, std::to_string(d.i(pn::ModeErode))}}},
      {"typed, Cancel",
       [](PagePaths& t) {
         t.Open(1);
         t.Type(pn::RunTime, "100");
         t.Press(1, 2);
       },
       {{pn::RunTime, "1000"}},
       {{pn::RunTime, "1000"}}},
      {"typed, Escape",
       [](PagePaths& t) {
         t.Open(1);
         t.Type(pn::StatsTime, "50");
         t.Key(pn::StatsTime, kEscape);
       },
       {{pn::StatsTime, "100"}},
       {{pn::StatsTime, "100"}}},
      {"typed, Return",
       [](PagePaths& t) {
         t.Open(1);
         t.Type(pn::StatsTime, "50");
         t.Key(pn::StatsTime, kReturn);
       },
       {{pn::StatsTime, "50"}},
       {{pn::StatsTime, "50"}}},
      {"typed on an open page, OK on another open page",
       [](PagePaths& t) {
         t.Open(1);
         t.Open(3);
         t.Type(pn::RunTime, "100");
         t.Press(3, 1);
       },
       {{pn::RunTime, "100"}},
       {{pn::RunTime, "100"}}},
      {"OK, then typed and Cancel: the stored value stays",
       [](PagePaths& t) {
         t.Open(1);
         t.Type(pn::RunTime, "100");
         t.Press(1, 1);
         t.Open(1);
         t.Type(pn::RunTime, "7");
         t.Press(1, 2);
       },
       {{pn::RunTime, "100"}},
       {{pn::RunTime, "100"}}},
      {"the widest default cleared whole and retyped",
       [](PagePaths& t) {
         t.Open(1);
         t.Type(pn::TimeStep, "0.5");
         t.Press(1, 1);
       },
       {{pn::TimeStep, "0.5"}},
       {{pn::TimeStep, "0.5"}}},
      {"OK with nothing typed",
       [](PagePaths& t) {
         t.Open(1);
         t.Press(1, 1);
       },
       {{pn::TimeStep, "-0.025"}, {pn::RunTime, "1000"}},
       {{pn::TimeStep, Exact(d.r(pn::TimeStep))}, {pn::RunTime, "1000"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    shell::ShowModelDefaults();
    c.steps(*this);
    for (int page = 1; page <= shell::kPages; ++page) ASSERT_FALSE(Dialog(PageId(page)).open()) << page;
    // Opened again, every page shows the values in effect; OK on them changes nothing.
    for (int page = 1; page <= shell::kPages; ++page) {
      Open(page);
      for (const auto& [number, text] : c.shown)
        if (shell::PageOfParameter(number) == page) {
          EXPECT_EQ(Shows(number), text) << number;
        }
      const shell::ParameterSet before = shell::CurrentParameters();
      Press(page, 1);
      EXPECT_EQ(shell::CurrentParameters().integers, before.integers) << page;
      EXPECT_EQ(shell::CurrentParameters().reals, before.reals) << page;
    }
    const std::map<int, std::string> a = Answers();
    for (const auto& [number, text] : c.answered) EXPECT_EQ(a.at(number), text) << number;
  }
}

// No default is wider than its field: each shows whole, and reads back (in single precision,
// as the model holds it) as the value.
TEST_F(PagePaths, EveryDefaultFitsItsField) {
  shell::ShowModelDefaults();
  const landrix::ParameterBlock d = landrix::DefaultParameters();
  for (const shell::PageRow& r : shell::PageRows()) {
    if (r.number < 0) continue;
    const shell::TextFieldRecord& f = Dialog(PageId(r.page)).field(r.row);
    const std::string text = Shows(r.number);
    EXPECT_LE(text.size(), shell::kNumberFieldCharacters) << r.number << " " << text;
    EXPECT_LE(5 + shell::TextWidth(text), f.width - 3) << r.number << " " << text;   // inside the frame
    if (r.number <= 20) {
      EXPECT_EQ(text, std::to_string(d.i(r.number)));
    } else {
      const std::optional<double> v = rio::parse_F_field(text);
      ASSERT_TRUE(v) << text;
      EXPECT_EQ(double(float(*v)), d.r(r.number)) << r.number << " " << text;
    }
  }
  ExpectAnswersAreTheSet();
}

// A restart input: the pages show its header's values, odd ones exactly, and OK on them
// without typing hands the model the same numbers.
TEST_F(PagePaths, AfterARestartInputThePagesShowItsHeader) {
  std::string text = " LANDRIX" + rio::F(8.17, 13, 2) + "\n";
  for (int k = 1; k <= 20; ++k) text += std::to_string(k == 1 ? 300 : k) + (k % 6 == 0 || k == 20 ? "\n" : " ");
  for (int k = 21; k <= 70; ++k) {
    const std::string v = k == pn::TimeStep ? "1E-07" : k == pn::East ? "12345678.9" : k == pn::North ? "3100010.371234"
                                                                                                      : std::to_string(k) + ".5";
    text += v + ((k - 20) % 5 == 0 ? "\n" : " ");
  }
  for (int k = 1; k <= 10; ++k) text += "\n";
  testkit::WriteFile("start.rst2", text + "1\n1 1\n");
  Open(1);
  Type(pn::RunTime, "100");
  Press(1, 3);   // stored, then replaced by the header
  Press(2, 2);
  ChooseInput(shell::kInputRst2, "start.rst2");
  EXPECT_EQ(Shows(pn::RunTime), "300");
  EXPECT_EQ(Shows(pn::TimeStep), "1E-07");
  EXPECT_EQ(Shows(pn::East), "12345678.9");
  EXPECT_EQ(Shows(pn::North), "3100010.371234") << "wider than its box, whole";
  for (int page = 1; page <= shell::kPages; ++page) {
    Open(page);
    Press(page, 1);
  }
  EXPECT_EQ(shell::CurrentParameters().Real(pn::North), 3100010.371234);
  ExpectAnswersAreTheSet();
  const std::map<int, std::string> a = Answers();
  EXPECT_EQ(a.at(pn::TimeStep), "1E-07");
  EXPECT_EQ(a.at(pn::East), "12345678.9");
}

// A gridded input: the D.T.M. page shows the grid the preparation will use (loaded, not
// typed); a spacing typed before stays typed; a set retrieved then shows the same grid.
TEST_F(PagePaths, AfterAGriddedInputAndARetrieveTheGridPageShowsTheGridInUse) {
  std::string raw = "par scale=1 er=3100000.123456,3100040.123456 nr=10070000.5,10070030.5 var=elevation\n"
                    "line 5 4\ntime 0\n";
  for (int k = 0; k < 20; ++k) raw += "grid 5\n";
  testkit::WriteFile("survey.grid.raw", raw);
  const auto grid = [this] {
    return std::vector<std::string>{Shows(pn::Domain_X), Shows(pn::Domain_Y), Shows(pn::GridXY), Shows(pn::East),
                                    Shows(pn::North)};
  };
  ChooseInput(shell::kInputGridRaw, "survey.grid.raw");
  EXPECT_EQ(grid(), (std::vector<std::string>{"5", "4", "10.0", "3100000.123456", "10070000.5"}));
  for (int n : {pn::Domain_X, pn::GridXY, pn::East}) EXPECT_FALSE(shell::ParameterTyped(n)) << n;
  Open(5);
  Press(5, 1);   // nothing typed: the input's frame stands, exactly
  std::map<int, std::string> a = Answers();
  EXPECT_EQ(a.at(pn::East), "3100000.123456");
  EXPECT_EQ(a.at(pn::GridXY), "10.0");

  // A spacing typed stays typed through the next input; the corner follows the input.
  Open(5);
  Type(pn::GridXY, "2.5");
  Press(5, 1);
  ChooseInput(shell::kInputGridRaw, "survey.grid.raw");
  EXPECT_EQ(grid(), (std::vector<std::string>{"5", "4", "2.5", "3100000.123456", "10070000.5"}));
  EXPECT_TRUE(shell::ParameterTyped(pn::GridXY));

  // A retrieved set: its values, with the input's grid, shown as loaded.
  shell::DatabaseSet set;
  set.name = shell::SetName("site");
  const landrix::ParameterBlock d = landrix::DefaultParameters();
  std::copy(d.ints.begin(), d.ints.end(), set.integers.begin());
  std::copy(d.reals.begin(), d.reals.end(), set.reals.begin());
  set.integers[pn::RunTime - 1] = 250;
  set.reals[pn::TimeStep - 21] = 12345678.9;
  std::string bytes;
  for (const shell::DatabaseRecord& r : {shell::PackHeaderRecord(1), shell::PackSetRecord(set)})
    bytes.append(reinterpret_cast<const char*>(r.data()), r.size());
  testkit::WriteFile("sets.sdb", bytes);
  Open(1);
  Type(pn::RunTime, "100");
  Press(1, 3);
  chooser.answers = {"sets.sdb"};
  Choose(kParametersMenu, shell::kOpenDatabase);
  const int window = OpenDialogTitled("sets.sdb");
  ASSERT_NE(window, 0);
  gui.Click(shell::ParameterDatabase().databaseListWindow, 20, 12);
  PressButton(window, 3);
  while (!Warning().empty()) CloseWarning();
  for (int page = 1; page <= shell::kPages; ++page)
    if (Dialog(PageId(page)).open()) Press(page, 2);
  EXPECT_EQ(Shows(pn::RunTime), "250");
  EXPECT_EQ(Shows(pn::TimeStep), "12345678.9");
  EXPECT_EQ(grid(), (std::vector<std::string>{"5", "4", "10.0", "3100000.123456", "10070000.5"}));
  for (int page = 1; page <= shell::kPages; ++page) {
    Open(page);
    Press(page, 1);
  }
  ExpectAnswersAreTheSet();
  a = Answers();
  EXPECT_EQ(a.at(pn::RunTime), "250");
  EXPECT_EQ(a.at(pn::TimeStep), "12345678.9");
}

}  // namespace
}  // namespace prep
