/*
 * Tests the parameter database file: 512-byte records, where record 0 holds a 4-byte set count and
 * a 32-byte title, and each later record holds one named set of 20 integers and 50 reals. Image
 * packs the expected file by hand, and the tests compare the real file byte for byte after saves,
 * replacements and deletes made through the record window. Other tests cover refused names and
 * contents, list paging and row selection, Retrieve filling the current parameters together with
 * the grid of the current input, and read or write failures that close the database. The fixture
 * helpers Save and OpenWith chain window opening, field typing and button presses.
 */
#include "parameter_database.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

#include "database_fixture.h"
#include "failing_runs.h"
#include "placing_steps.h"

namespace shell::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The whole file as raw bytes, for exact comparison with an Image.
Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}
// Creates or truncates the file and writes every byte.
void WriteBytes(const std::string& path, const Bytes& b) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Packed by hand, byte by byte, apart from the module's own encoding.
void Put(Bytes& b, std::size_t at, std::uint64_t v, int n) {
  // Little-endian, low byte first: v = 0x0102 with n = 4 gives 02 01 00 00.
  for (int k = 0; k < n; ++k) b[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(v >> (8 * k));
}
void PutName(Bytes& b, std::size_t at, const std::string& name) {
  // A 32-byte field padded with spaces; a longer name is cut at 32 bytes.
  for (std::size_t k = 0; k < 32; ++k) b[at + k] = static_cast<std::uint8_t>(k < name.size() ? name[k] : ' ');
}
// One named set as the tests write it; its values follow from first and real, so any two sets
// differ in every field.
struct Set {
  std::string name;
  int first;      // parameter 1, the rest of the integers k + first
  double real;    // parameter 21, the rest of the reals k / 4 + real
};
// records × 512 zero bytes; sets fill records 1 onward, and any records after them stay zero. Each
// set record is a 32-byte name at 0, 20 four-byte integers at 32..111 and 50 eight-byte reals at
// 112..511, filling the record exactly. Example: Image(3, {a, b, c}, 4) is 2048 bytes.
Bytes Image(int count, const std::vector<Set>& sets, std::size_t records) {
  Bytes b(512 * records, 0);
  Put(b, 0, static_cast<std::uint32_t>(count), 4);
  PutName(b, 4, "Landrix Parameters Database");
  for (std::size_t s = 0; s < sets.size(); ++s) {
    const std::size_t at = 512 * (s + 1);
    PutName(b, at, sets[s].name);
    for (int k = 0; k < 20; ++k) Put(b, at + 32 + 4 * static_cast<std::size_t>(k), static_cast<std::uint32_t>(sets[s].first + k), 4);
    for (int k = 0; k < 50; ++k) {
      const double v = sets[s].real + k / 4.0;
      std::uint64_t bits = 0;
      // The double's bit pattern is copied as is and then written low byte first.
      std::memcpy(&bits, &v, 8);
      Put(b, at + 112 + 8 * static_cast<std::size_t>(k), bits, 8);
    }
  }
  return b;
}

class ParameterDatabaseTest : public DatabaseTest {
 protected:
  // Makes the current parameters equal to the set, so a save of them writes what Image writes for
  // it.
  void Current(const Set& s) {
    for (int k = 0; k < 20; ++k) CurrentParameters().integers[static_cast<std::size_t>(k)] = s.first + k;
    for (int k = 0; k < 50; ++k) CurrentParameters().reals[static_cast<std::size_t>(k)] = s.real + k / 4.0;
  }
  // Record window buttons as used here: 1 pages back, 2 pages forward, 3 is Retrieve, 4 is Save, 5
  // is Delete and 6 closes.
  void Press(int button, const std::string& name) {
    SetFieldText(RecordWindow(), 1, name);
    PressButton(RecordWindow(), button);
  }
  // Saves the current set under the name from a fresh record window.
  void Save(const Set& s) {
    Current(s);
    // A save closes the record window, so consecutive saves reopen it.
    if (!WindowOpen()) DatabaseRecordWindow();
    Press(4, s.name);
  }
  // A database of sets "set01".. in the folder, opened with its record window.
  void OpenWith(int count, const std::string& path = "many.sdb") {
    std::vector<Set> sets;
    // Names "set01" to "set100", each with first and real both k; the file has count + 1 records.
    for (int k = 1; k <= count; ++k) sets.push_back({"set" + std::string(k < 10 ? "0" : "") + std::to_string(k), k, double(k)});
    WriteBytes(path, Image(count, sets, static_cast<std::size_t>(count) + 1));
    ChooseName(path);
  }
  std::pair<int, int> Shown() const { return {ParameterDatabase().firstShown, ParameterDatabase().lastShown}; }
  void ClickRow(int row) {
    // The list's rows are 26 pixels tall from a 7-pixel top margin, and the click lands 5 pixels
    // into the row: row 2 is y 38.
    const int rh = 26;
    gui.Click(ParameterDatabase().databaseListWindow, 20, 7 + (row - 1) * rh + 5);
  }

  // Saved in this order, they are stored alpha, Beta, gamma by lowered name. 1e-300 checks that a
  // tiny real survives byte for byte.
  const Set gamma{"gamma", 100, 1.5}, alpha{"alpha", 200, -2.25}, beta{"Beta", 300, 1e-300};
};

TEST_F(ParameterDatabaseTest, TheRepositoryHoldsAnEmptyDatabase) {
  // The shipped empty database is one record: count 0 and the title.
  EXPECT_EQ(ReadBytes(QUENDO_EXAMPLES_DIR "/empty.sdb"), Image(0, {}, 1));
}

TEST_F(ParameterDatabaseTest, SavesGoInNameOrderReplaceInPlaceAndDeletesKeepTheFileLength) {
  std::filesystem::copy_file(QUENDO_EXAMPLES_DIR "/empty.sdb", "site.sdb");
  ChooseName("site.sdb");
  ASSERT_TRUE(FrontEnd().databaseOpen);
  ASSERT_TRUE(WindowOpen());
  // With no sets the list shows first 1 and last 0.
  EXPECT_EQ(Shown(), (std::pair{1, 0}));
  for (const Set& s : {gamma, alpha, beta}) Save(s);
  EXPECT_EQ(ReadBytes("site.sdb"), Image(3, {alpha, beta, gamma}, 4));
  EXPECT_FALSE(WindowOpen());
  EXPECT_EQ(FrontEnd().openDialogCount, 0);

  const Set beta2{"Beta", 7, 0.125};
  Save(beta2);
  EXPECT_EQ(ReadBytes("site.sdb"), Image(3, {alpha, beta2, gamma}, 4));

  DatabaseRecordWindow();
  Press(5, "Beta");
  EXPECT_TRUE(WindowOpen()) << "Delete leaves the window open";
  EXPECT_EQ(Edit(RecordWindow(), 1), "");
  // Delete moves gamma up to record 3 and lowers the count to 2, but the file keeps four records
  // and record 4 still holds gamma's old bytes.
  Bytes expected = Image(2, {alpha, gamma, gamma}, 4);
  EXPECT_EQ(ReadBytes("site.sdb"), expected) << "record 4 keeps the old bytes";
  // recordNames is one-based: [2] is the second listed set.
  EXPECT_EQ(ParameterDatabase().recordNames[2], SetName("gamma"));

  const Set upper{"Alpha", 9, 9};
  // "Alpha" has the same sort key as "alpha", yet it is a separate set, stored right after it.
  Save(upper);
  EXPECT_EQ(ReadBytes("site.sdb"), Image(3, {alpha, upper, gamma}, 4));
}

// The user's saved sets outlive a power cut: the file is synced before it takes the name
// and its folder after.
TEST_F(ParameterDatabaseTest, ASaveIsOnTheDiskBeforeItTakesTheName) {
  std::filesystem::copy_file(QUENDO_EXAMPLES_DIR "/empty.sdb", "site.sdb");
  ChooseName("site.sdb");
  const testkit::PlacingSteps steps;
  Save(alpha);
  // The file steps recorded for site.sdb must be exactly the durable sequence.
  EXPECT_EQ(steps.of("site.sdb"), steps.Durable());
}

TEST_F(ParameterDatabaseTest, SortKeyLowersCapitalsOnlyAndComparesUnsignedBytes) {
  // Only A to Z are lowered; '_' and '[' stay as they are.
  EXPECT_EQ(RecordSortKey("AbZ_["), SetName("abz_["));
  // A byte above 127 sorts after every ASCII letter.
  OpenWith(1);
  // The name is three Latin-1 bytes; after "set01" and "zeta" it sorts last, at [3].
  Save({"\xE9t\xE9", 1, 1});
  Save({"zeta", 2, 2});
  EXPECT_EQ(ParameterDatabase().recordNames[2], SetName("zeta"));
  EXPECT_EQ(ParameterDatabase().recordNames[3], SetName("\xE9t\xE9"));
}

TEST_F(ParameterDatabaseTest, NamesAndFilesThatAreRefused) {
  // An upper-case extension is accepted.
  WriteBytes("site.SDB", Image(0, {}, 1));
  Bytes b101 = Image(0, {}, 1);
  // A count of 101, one more than the 100 sets the full-database test fills.
  b101[0] = 101;
  WriteBytes("b101.sdb", b101);
  Bytes negative = Image(0, {}, 1);
  // The top byte of the little-endian count set to 0xFF makes the count negative as a signed
  // 32-bit value.
  negative[3] = 0xFF;
  WriteBytes("negative.sdb", negative);
  WriteBytes("short.sdb", Image(3, {alpha, beta}, 3));   // count 3, only two sets
  Bytes header = Image(0, {}, 1);
  // One letter of the title changed in case is enough to refuse the file.
  header[4] = 'l';
  WriteBytes("header.sdb", header);
  // Shorter than one record.
  WriteBytes("tiny.sdb", Bytes(100, 0));
  const std::string longName = "/t/" + std::string(90, 'x') + ".sdbx";
  const struct {
    std::string name, warning;
  } cases[] = {
      {"site.SDB", ""},
      {"/t/site.sdbx", "File '/t/site.sdbx' is not a valid ZOLT database name (error 2)"},
      {longName, "File '" + longName + "' is not a valid ZOLT database name (error 2)"},
      {"a.sd", "File 'a.sd' is not a valid ZOLT database name (error 1)"},
      {"missing.sdb", "Error During ZOLT parameter database Open"},
      {"b101.sdb", "File does not contain ZOLT parameters"},
      {"negative.sdb", "File does not contain ZOLT parameters"},
      {"short.sdb", "File does not contain ZOLT parameters"},
      {"header.sdb", "File does not contain ZOLT parameters"},
      {"tiny.sdb", "File does not contain ZOLT parameters"},
  };
  // An empty warning means the file opens.
  for (const auto& c : cases) {
    // The file dialog refuses it in place with the same words.
    EXPECT_EQ(DatabaseRefusal(c.name), c.warning) << c.name;
    // Resetting both states makes each case start with no database open.
    ParameterDatabase().Reset();
    FrontEnd().databaseOpen = false;
    ChooseName(c.name);
    EXPECT_EQ(Warning(), c.warning) << c.name;
    EXPECT_EQ(FrontEnd().databaseOpen, c.warning.empty()) << c.name;
    if (!Warning().empty()) CloseWarning();
    // A file that opened also opened its record window, which must be closed before the next case.
    if (WindowOpen()) PressButton(RecordWindow(), 6);
    EXPECT_EQ(FrontEnd().openDialogCount, 0) << c.name;
  }
}

TEST_F(ParameterDatabaseTest, AFailedOpenKeepsTheOpenDatabaseAndACancelDoesNothing) {
  OpenWith(2);
  PressButton(RecordWindow(), 6);
  ChooseName("missing.sdb");
  CloseWarning();
  EXPECT_TRUE(FrontEnd().databaseOpen);
  // The stored file name is fixed-width, so "many.sdb" is followed by blanks.
  EXPECT_EQ(ParameterDatabase().databaseFileName.substr(0, 9), "many.sdb ");
  // An empty choice, as a cancelled file dialog leaves it, makes the check do nothing.
  FileChoice() = {};
  CheckDatabaseName();
  EXPECT_EQ(Warning(), "");
  EXPECT_TRUE(FrontEnd().databaseOpen);
}

TEST_F(ParameterDatabaseTest, AFullDatabaseRefusesANewNameAndStaysUnchanged) {
  // 100 sets fill the database.
  OpenWith(100);
  const Bytes before = ReadBytes("many.sdb");
  Save({"new", 1, 1});
  EXPECT_EQ(Warning(), "No Room to Insert a Record");
  EXPECT_FALSE(WindowOpen());
  EXPECT_EQ(ReadBytes("many.sdb"), before);
  CloseWarning();
  EXPECT_EQ(FrontEnd().openDialogCount, 0);
  Save({"set50", 5, 5});   // an existing name is still replaced
  EXPECT_EQ(Warning(), "");
  EXPECT_NE(ReadBytes("many.sdb"), before);
}

TEST_F(ParameterDatabaseTest, TheRecordWindowIsNamedAfterTheFileAndSizedFromTheFont) {
  // The title is the part after the last '/' or '\\', so all three give "site1.sdb".
  for (const char* name : {"/d/site1.sdb", "C:\\data\\site1.sdb", "site1.sdb"}) {
    ParameterDatabase().databaseFileName = SetName(name);
    DatabaseRecordWindow();
    const DialogRecord& d = Dialog(RecordWindow());
    EXPECT_EQ(rio::trim_right(View(d.title)), "site1.sdb") << name;
    EXPECT_EQ((std::array{d.x, d.y, d.width, d.height}), (std::array{162, 44, 316, 392})) << name;
    EXPECT_EQ(FrontEnd().openDialogCount, 1);
    const auto& list = gui.window(ParameterDatabase().databaseListWindow);
    // A list height of 260 is ten rows of 26 pixels.
    EXPECT_EQ((std::array{list.parent, list.x, list.y, list.height}), (std::array{d.window, 7, 7, 260}));
    PressButton(RecordWindow(), 6);
    EXPECT_FALSE(gui.window(list.id).alive) << "the list goes with its window";
    EXPECT_EQ(FrontEnd().openDialogCount, 0);
  }
}

TEST_F(ParameterDatabaseTest, PagingAndDeletingAtTheEndOfTheList) {
  OpenWith(25);
  std::vector<std::pair<int, int>> seen{Shown()};
  // Paging goes as in the times dialog: the last page is pulled back to {16, 25}, and paging back
  // from {1, 10} stays there.
  for (int button : {2, 2, 1, 1, 1}) {
    PressButton(RecordWindow(), button);
    seen.push_back(Shown());
  }
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 10}, {11, 20}, {16, 25}, {6, 15}, {1, 10}, {1, 10}}));
  PressButton(RecordWindow(), 2);
  PressButton(RecordWindow(), 2);
  // Deleting from the last page {16, 25} leaves {16, 24}, and set19 moves up to [18]. The file
  // keeps its 26 records of 512 bytes.
  Press(5, "set18");
  EXPECT_EQ(Shown(), (std::pair{16, 24}));
  EXPECT_EQ(ParameterDatabase().ndBRecords, 24);
  EXPECT_EQ(ParameterDatabase().recordNames[18], SetName("set19"));
  EXPECT_EQ(ReadBytes("many.sdb").size(), 26u * 512);
  Press(5, "nothing");   // no such set: nothing
  EXPECT_EQ(ParameterDatabase().ndBRecords, 24);
}

TEST_F(ParameterDatabaseTest, ChoosingARowSelectsItAndChoosingItAgainClearsTheSelection) {
  OpenWith(3);
  ClickRow(2);
  EXPECT_EQ(ParameterDatabase().selectedRecord, 2);
  EXPECT_EQ(Edit(RecordWindow(), 1), "set02");
  ClickRow(2);
  EXPECT_EQ(ParameterDatabase().selectedRecord, 0);
  EXPECT_EQ(Edit(RecordWindow(), 1), "");
  // Row 5 lies below the three sets, so the click selects nothing.
  ClickRow(5);   // below the last set
  EXPECT_EQ(ParameterDatabase().selectedRecord, 0);
}

TEST_F(ParameterDatabaseTest, UnicodeNamesAreListedACharacterAGlyphAndTypingFollowsTheChosenName) {
  const std::string name = "\u00e9t\u00e9 \u00f1and\u00fa";   // "été ñandú"
  WriteBytes("utf8.sdb", Image(2, {{name, 1, 1.0}, {"set02", 2, 2.0}}, 3));
  ChooseName("utf8.sdb");
  gui.DisplayPending();
  const std::vector<std::string> rows = gui.Texts(ParameterDatabase().databaseListWindow);
  ASSERT_EQ(rows.size(), 2u);
  // One Latin-1 glyph per character, the blanks of the 32-byte record after them.
  EXPECT_EQ(rows[0], "\xE9t\xE9 \xF1" "and\xFA" + std::string(32 - name.size(), ' '));
  for (int row : {1, 2}) {
    ClickRow(row);
    gui.DisplayPending();
    gui.Key(FieldWindow(RecordWindow(), 1), '2');
    // Choosing a row puts its name in the field with the cursor at its end, so the typed '2' is
    // appended to it.
    EXPECT_EQ(Edit(RecordWindow(), 1), (row == 1 ? name : std::string("set02")) + "2") << row;
    ClickRow(row);   // clears the selection again
  }
}

TEST_F(ParameterDatabaseTest, RetrieveTakesTheSelectedSetWithErosionModesRaisedAndTheInputGrid) {
  OpenWith(3);
  const struct {
    int stored, retrieved;
  } modes[] = {{3, 23}, {20, 20}, {-1, -1}, {0, 20}, {19, 39}};
  prep::RunPrepState& grid = prep::RunPrep();
  grid.GriddedKind = "raw ";
  grid.InputNx = 120;
  grid.InputNy = 80;
  grid.InputGridSpacing = 25.0;
  grid.InputCorner = {1000.5, 2000.25};
  // Retrieve must ignore this range; the frame comes from InputCorner and InputGridSpacing.
  grid.EastRange = {0.0, 1.0};   // the survey import's window: not the grid's
  for (const auto& m : modes) {
    if (!WindowOpen()) DatabaseRecordWindow();
    CurrentParameters() = {};
    CurrentParameters().Integer(11) = m.stored;
    CurrentParameters().Integer(12) = m.stored;
    CurrentParameters().Real(57) = 3.75;
    Press(4, "set02");
    DatabaseRecordWindow();
    CurrentParameters() = {};
    ClickRow(2);
    PressButton(RecordWindow(), 3);
    ParameterSet& p = CurrentParameters();
    EXPECT_EQ((std::array{p.Integer(11), p.Integer(12)}), (std::array{m.retrieved, m.retrieved})) << m.stored;
    EXPECT_EQ((std::array{p.Integer(3), p.Integer(4)}), (std::array{120, 80}));
    // Reals 54 to 56 are spacing and corner from the input grid; real 57 comes from the stored
    // set.
    EXPECT_EQ((std::array{p.Real(54), p.Real(55), p.Real(56), p.Real(57)}), (std::array{25.0, 1000.5, 2000.25, 3.75}));
    EXPECT_FALSE(FrontEnd().parametersSet);
    EXPECT_FALSE(WindowOpen());
    EXPECT_EQ(FrontEnd().openDialogCount, 0);
  }
}

// Retrieve gives the grid of the current input: a restart's header, or the grid the
// preparation makes from the last gridded input (for gridded XYZ node (1, 1) is the masked
// ring one (subsampled) spacing west and south of the south-west point, and the size is the
// subsampled one). Loaded, not typed: the next input replaces it.
TEST_F(ParameterDatabaseTest, RetrieveGivesTheFrameOfTheCurrentInput) {
  OpenWith(1);
  const struct {
    const char* input;
    const char* gridded;
    int step;
    std::array<int, 2> size;
    std::array<double, 3> frame;   // GridXY, East, North
  } cases[] = {
      {"grd1", "grd1", 1, {121, 81}, {2.5, 3099711.5, 10070235.5}},
      {"grd1", "grd1", 2, {61, 41}, {5.0, 3099709.0, 10070233.0}},
      {"raw ", "raw ", 1, {121, 81}, {2.5, 3099714.0, 10070238.0}},
      {"rst2", "grd1", 1, {66, 44}, {10.0, 500000.5, 4100000.25}},   // the restart chosen since
      {"    ", "    ", 1, {0, 0}, {0.0, 0.0, 0.0}},   // before any input
  };
  for (const auto& c : cases) {
    prep::RunPrepState& grid = prep::RunPrep();
    grid.InputKind = c.input;
    grid.GriddedKind = c.gridded;
    grid.InputNx = 121;
    grid.InputNy = 81;
    grid.SubsampleStep = c.step;
    grid.InputGridSpacing = 2.5;
    grid.InputCorner = {3099714.0, 10070238.0};
    grid.RestartFrame = {66, 44, 10.0, 500000.5, 4100000.25};
    if (!WindowOpen()) DatabaseRecordWindow();
    ClickRow(1);
    PressButton(RecordWindow(), 3);
    ParameterSet& p = CurrentParameters();
    EXPECT_EQ((std::array{p.Integer(3), p.Integer(4)}), c.size) << c.input << c.step;
    EXPECT_EQ((std::array{p.Real(54), p.Real(55), p.Real(56)}), c.frame) << c.input << c.step;
    // None of these values is marked as typed, so a later input may replace them.
    for (int n : {3, 4, 54, 55, 56}) EXPECT_FALSE(ParameterTyped(n)) << c.input << n;
  }
}

TEST_F(ParameterDatabaseTest, RetrieveAndSaveWithABlankNameOrNoSelection) {
  OpenWith(2);
  CurrentParameters().Integer(1) = 77;
  // Retrieve with a blank name reads nothing but still closes the window.
  Press(3, " ");   // blank: nothing read, but the window goes
  EXPECT_FALSE(WindowOpen());
  EXPECT_EQ(FrontEnd().openDialogCount, 0);
  DatabaseRecordWindow();
  // A name typed without choosing a row reads nothing either.
  Press(3, "set01");   // typed, not chosen: nothing read
  EXPECT_EQ(CurrentParameters().Integer(1), 77);
  EXPECT_EQ(FrontEnd().openDialogCount, 0);
  const Bytes before = ReadBytes("many.sdb");
  DatabaseRecordWindow();
  Press(4, " ");
  EXPECT_FALSE(WindowOpen());
  EXPECT_EQ(FrontEnd().openDialogCount, 0);
  EXPECT_EQ(ReadBytes("many.sdb"), before);
}

TEST_F(ParameterDatabaseTest, OpeningBlanksTheRestartNameUnlessTheInputIsARestart) {
  for (const char* kind : {"raw ", "rst2"}) {
    prep::RunPrep().InputKind = kind;
    // The restart name is stored fixed-width, padded to kNameWidth.
    prep::RunPrep().StartRestartName = rio::fixed("start.rst2", prep::kNameWidth);
    OpenWith(1);
    EXPECT_EQ(rio::trim_right(prep::RunPrep().StartRestartName), std::string(kind) == "rst2" ? "start.rst2" : "")
        << kind;
    PressButton(RecordWindow(), 6);
  }
}

TEST_F(ParameterDatabaseTest, ARecordThatCannotBeReadClosesTheDatabaseWithAConsoleLine) {
  OpenWith(3);
  // The file keeps the header and set 1; set 3, in record 4 counting the header as 1, is now past
  // its end.
  std::filesystem::resize_file("many.sdb", 2 * 512);
  ClickRow(3);
  PressButton(RecordWindow(), 3);
  EXPECT_FALSE(FrontEnd().databaseOpen);
  EXPECT_FALSE(WindowOpen());
  EXPECT_EQ(gui.console().back(), " -- Cannot read record 4 of parameter database many.sdb");
}

// Deleting the first set moves every other one up; on a disk that takes the first records
// but not the rest, none has moved and the count is as it was.
TEST_F(ParameterDatabaseTest, ADeleteTheDiskCannotHoldLeavesTheFileAsItWasAndClosesTheDatabase) {
  OpenWith(40);
  const Bytes before = ReadBytes("many.sdb");
  {
    // Writes are capped at 8192 bytes, 16 records, while this scope lasts.
    testkit::FileSizeLimit full(8192);
    Press(5, "set01");
  }
  EXPECT_EQ(ReadBytes("many.sdb"), before);
  EXPECT_FALSE(FrontEnd().databaseOpen);
  EXPECT_EQ(gui.console().back(), " -- Cannot write record 2 of parameter database many.sdb");
  // The database has closed, and the file is byte for byte as before.
  EXPECT_EQ(QuitStatuses(), (std::array{1, 1}));
}

TEST_F(ParameterDatabaseTest, TheParametersMenuOpensTheDatabaseChoice) {
  WriteBytes("site.sdb", Image(0, {}, 1));
  chooser.path = "site.sdb";
  OpenDatabase();
  // One chooser with this title, which then opens the chosen file and its record window.
  EXPECT_EQ(chooser.titles, (std::vector<std::string>{"ZOLT parameter database"}));
  EXPECT_TRUE(FrontEnd().databaseOpen);
  EXPECT_TRUE(WindowOpen());
}

}  // namespace
}  // namespace shell::testing
