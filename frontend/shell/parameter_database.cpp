/*
 * Runs the parameter database over one open ".sdb" file. DatabaseRefusal vets a chosen file, and
 * CheckDatabaseName opens it and loads the set names. InsertRecord, DeleteRecord and SaveRecord
 * then change set records. Every change goes through DatabaseFile writes kept in memory, then the
 * header, then one commit, so the file changes whole or not at all. recordNames[k] mirrors the
 * name in record k + 1, kept in sort-key order. A failed read, write or commit prints a console
 * line and closes the database. All state lives in the one ParameterDatabaseState that
 * ParameterDatabase() returns.
 */
#include "parameter_database.h"

#include <algorithm>

#include "cmdtext.h"
#include "dialog_toolkit.h"
#include "file_dialog.h"
#include "front_end_state.h"
#include "parameter_pages.h"
#include "recordio.h"
#include "run_prep_state.h"
#include "standard_dialogs.h"

namespace shell {

namespace {

constexpr std::string_view kDatabaseFilter = "ZOLT parameter database";

std::string Trimmed(const std::string& s) {
  // Cuts s to the length cmdtext::TrimmedLength reports, so the 255-wide padded database name is
  // shown without its padding.
  return s.substr(0, static_cast<std::size_t>(cmdtext::TrimmedLength(s, static_cast<int>(s.size()))));
}

// A record that cannot be moved leaves the file in an unknown state: say so and close it.
void RecordFailed(const char* what, int record) {
  ParameterDatabaseState& db = ParameterDatabase();
  WriteConsoleLine("-- Cannot " + std::string(what) + " record " + std::to_string(record) + " of parameter database " +
                   Trimmed(db.databaseFileName));
  // Closing also drops the operation's uncommitted writes, so the file on disk keeps its last
  // committed contents.
  CloseDatabase();
}

bool WriteRecord(int record, const DatabaseRecord& bytes) {
  if (ParameterDatabase().file.Write(record, bytes)) return true;
  RecordFailed("write", record);
  NoteFailedWrite();
  return false;
}

// The set takes the name padded or cut to 32 characters and copies the current integer and real
// parameters in order into its 20 integers and 50 reals.
DatabaseSet CurrentSet(std::string_view name) {
  DatabaseSet set;
  set.name = SetName(name);
  ParameterSet& p = CurrentParameters();
  std::copy(p.integers.begin(), p.integers.end(), set.integers.begin());
  std::copy(p.reals.begin(), p.reals.end(), set.reals.begin());
  return set;
}

// Puts the operation's writes in place, whole; a file that cannot take them keeps its old bytes.
bool CommitRecords(int record) {
  if (ParameterDatabase().file.Commit()) return true;
  RecordFailed("write", record);
  NoteFailedWrite();
  return false;
}

// Record 1 carries ndBRecords, so callers change the count before calling this, and write it after
// the set records so one commit covers both.
bool WriteHeader() { return WriteRecord(1, PackHeaderRecord(ParameterDatabase().ndBRecords)); }

// Reads the count and the names; false when the file is no database of at most 100 sets
// that holds all of its records.
bool ReadNames() {
  ParameterDatabaseState& db = ParameterDatabase();
  DatabaseRecord bytes{};
  int count = 0;
  if (!db.file.Read(1, bytes) || !UnpackHeaderRecord(bytes, count)) return false;
  if (count < 0 || count > kMaxDatabaseSets) return false;
  // A header claiming count sets needs count + 1 whole records, one header plus one per set; 3
  // sets need 4 records, 2048 bytes.
  if (db.file.RecordCount() < static_cast<std::uintmax_t>(count) + 1) return false;
  for (int k = 1; k <= count; ++k) {
    if (!db.file.Read(k + 1, bytes)) return false;
    // Only names are kept here; a set's parameters are read from its record when needed.
    db.recordNames[static_cast<std::size_t>(k)] = UnpackSetRecord(bytes).name;
  }
  // The count is stored only after every name has been read, so a failed read leaves the caller's
  // count untouched.
  db.ndBRecords = count;
  return true;
}

}  // namespace

bool ReadDatabaseRecord(int record, DatabaseRecord& bytes) {
  if (ParameterDatabase().file.Read(record, bytes)) return true;
  RecordFailed("read", record);
  return false;
}

void ParameterDatabaseState::Reset() {
  file.Close();
  databaseFileName.clear();
  ndBRecords = 0;
  recordNames.fill({});
  databaseDialogId = databaseListWindow = selectedRecord = 0;
  firstShown = 1;
  lastShown = 0;
}

ParameterDatabaseState& ParameterDatabase() {
  static ParameterDatabaseState state;
  return state;
}

// Why the named file cannot be opened as a parameter database; empty when it can.
std::string DatabaseRefusal(const std::string& name) {
  // The whole trimmed name is examined, however long.
  const int length = cmdtext::TrimmedLength(name, static_cast<int>(name.size()));
  const std::string shown = name.substr(0, static_cast<std::size_t>(length));
  // Fewer than 5 characters cannot hold even one character before the four-character extension.
  if (length < 5) return "File '" + shown + "' is not a valid ZOLT database name (error 1)";
  std::string upper = shown;
  cmdtext::LeftJustify(upper, length);
  const int upperLength = cmdtext::TrimmedLength(upper, length);
  // The upperLength < 4 test keeps the compare offset from going negative. The extension check is
  // made on the copy LeftJustify produced.
  if (upperLength < 4 || upper.compare(static_cast<std::size_t>(upperLength - 4), 4, ".SDB") != 0)
    return "File '" + shown + "' is not a valid ZOLT database name (error 2)";
  // A separate probe is used, so the open database is not disturbed; the probe's stream closes
  // when it goes out of scope.
  DatabaseFile probe;
  if (!probe.Open(shown)) return "Error During ZOLT parameter database Open";
  DatabaseRecord bytes{};
  int count = 0;
  // The same header, count and length checks ReadNames makes, without reading the names.
  if (!probe.Read(1, bytes) || !UnpackHeaderRecord(bytes, count) || count < 0 || count > kMaxDatabaseSets ||
      probe.RecordCount() < static_cast<std::uintmax_t>(count) + 1)
    return "File does not contain ZOLT parameters";
  return {};
}

void OpenDatabase() {
  FileDialog("ZOLT parameter database", CheckDatabaseName, {{std::string(kDatabaseFilter), "*.sdb"}},
             kDatabaseNameWidth, {}, DatabaseRefusal);
}

void CloseDatabase() {
  ParameterDatabase().file.Close();
  FrontEnd().databaseOpen = false;
}

void CheckDatabaseName() {
  std::string name;
  // Nothing happens when no file name could be copied from the dialog.
  if (!CopyChosenFileName(name, kDatabaseNameWidth)) return;
  // A file that cannot be opened leaves the open database as it was. (The dialog refuses
  // it first.)
  if (const std::string why = DatabaseRefusal(name); !why.empty()) {
    SayInWarningBox(why);
    return;
  }
  const std::string shown(rio::trim_right(name));
  ParameterDatabaseState& db = ParameterDatabase();
  // The old database is closed before its name and count are replaced, discarding any writes it
  // had not committed.
  CloseDatabase();
  db.databaseFileName = name;
  db.databaseFileName.resize(kDatabaseNameWidth, ' ');
  db.ndBRecords = 0;
  // The file is opened and read again here, and this read is what loads the names; any failure
  // leaves the database closed with no sets counted.
  if (!db.file.Open(shown) || !ReadNames()) {
    db.ndBRecords = 0;
    CloseDatabase();
    SayInWarningBox("File does not contain ZOLT parameters");
    return;
  }
  FrontEndState& s = FrontEnd();
  s.databaseOpen = true;
  // A restart input is the model's start; any other input's restart name is stale now.
  prep::RunPrepState& p = prep::RunPrep();
  if (p.InputKind != "rst2") p.StartRestartName = prep::BlankName();
  DatabaseRecordWindow();
}

// Only ASCII capitals are lowered, so "Alpha" and "alpha" sort alike while other bytes keep their
// values.
std::string RecordSortKey(std::string_view name) {
  std::string key = SetName(name);
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return key;
}

void InsertRecord(std::string_view name) {
  ParameterDatabaseState& db = ParameterDatabase();
  if (db.ndBRecords >= kMaxDatabaseSets) {
    SayInWarningBox("No Room to Insert a Record");
    return;
  }
  const std::string key = RecordSortKey(name);
  // True when the new key sorts strictly before set j's key, comparing bytes as unsigned.
  const auto greater = [&](int j) {
    const std::string other = RecordSortKey(db.recordNames[static_cast<std::size_t>(j)]);
    return std::lexicographical_compare(key.begin(), key.end(), other.begin(), other.end(),
                                        [](char a, char b) { return static_cast<unsigned char>(a) < static_cast<unsigned char>(b); });
  };
  // p is the first set whose key sorts after the new one, or the end; an equal key goes after the
  // existing ones. With sets "a" and "c", inserting "B" gives p = 2.
  int p = db.ndBRecords + 1;
  for (int j = 1; j <= db.ndBRecords; ++j)
    if (greater(j)) {
      p = j;
      break;
    }
  DatabaseRecord bytes{};
  // Records are moved from the last one down, so each is copied before it is overwritten. In the
  // example above, record 3 moves to 4 and the new set goes into record 3.
  for (int j = db.ndBRecords; j >= p; --j) {
    // A failed move has already closed the database, which discards the moves made so far.
    if (!ReadDatabaseRecord(j + 1, bytes) || !WriteRecord(j + 2, bytes)) return;
    db.recordNames[static_cast<std::size_t>(j + 1)] = db.recordNames[static_cast<std::size_t>(j)];
  }
  if (!WriteRecord(p + 1, PackSetRecord(CurrentSet(name)))) return;
  db.recordNames[static_cast<std::size_t>(p)] = SetName(name);
  ++db.ndBRecords;
  if (WriteHeader()) CommitRecords(p + 1);
}

void DeleteRecord() {
  ParameterDatabaseState& db = ParameterDatabase();
  DatabaseRecord bytes{};
  // Each later set moves up one record over the selected one. With 3 sets and set 1 selected,
  // record 3 goes to 2 and 4 to 3. The old last record stays in the file but lies beyond the
  // header's count.
  for (int j = db.selectedRecord; j < db.ndBRecords; ++j) {
    if (!ReadDatabaseRecord(j + 2, bytes) || !WriteRecord(j + 1, bytes)) return;
    db.recordNames[static_cast<std::size_t>(j)] = db.recordNames[static_cast<std::size_t>(j + 1)];
  }
  --db.ndBRecords;
  if (!WriteHeader() || !CommitRecords(db.selectedRecord + 1)) return;
  // The visible range is clamped so the list does not reach past the last remaining set.
  db.lastShown = std::min(db.lastShown, db.ndBRecords);
  RedisplayDatabaseList();
  db.selectedRecord = 0;
  SetFieldText(db.databaseDialogId, 1, " ");
  RedisplayDialog(db.databaseDialogId);
}

void SaveRecord() {
  ParameterDatabaseState& db = ParameterDatabase();
  const int s = db.selectedRecord;
  // The selected set s lives in record s + 1; its record is overwritten with the current
  // parameters under its stored name.
  if (WriteRecord(s + 1, PackSetRecord(CurrentSet(db.recordNames[static_cast<std::size_t>(s)])))) CommitRecords(s + 1);
}

}  // namespace shell
