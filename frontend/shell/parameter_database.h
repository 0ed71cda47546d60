// The parameter database: named parameter sets kept in an ".sdb" file, in name order, and
// the record window from which the user retrieves, saves and deletes them.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "parameter_database_file.h"

namespace shell {

inline constexpr std::size_t kDatabaseNameWidth = 255;
inline constexpr int kShownRecords = 10;

// DatabaseOpen itself is the front end's flag (FrontEndState::databaseOpen).
struct ParameterDatabaseState {
  std::string databaseFileName;   // as chosen, blank-padded to 255
  int ndBRecords = 0;
  std::array<std::string, kMaxDatabaseSets + 1> recordNames{};   // 1..ndBRecords, 32 characters each
  int databaseDialogId = 0;
  int databaseListWindow = 0;
  int selectedRecord = 0;
  int firstShown = 1, lastShown = 0;
  DatabaseFile file;

  void Reset();
};
ParameterDatabaseState& ParameterDatabase();

// Asks for the database file; CheckDatabaseName follows.
void OpenDatabase();
void CheckDatabaseName();
// Why the named file cannot be opened as a parameter database (its name, its opening, its
// count and length); empty when it can. The file dialog refuses such a file.
std::string DatabaseRefusal(const std::string& name);
// Closes the file and clears DatabaseOpen.
void CloseDatabase();

void DatabaseRecordWindow();
void DatabaseRecordCB();
void DatabaseListDisplay();
void DatabaseListMouse(int button, int state, int x, int y);

// Posts a redisplay of the record list while the record window is open.
void RedisplayDatabaseList();
// A record of the open database; on failure a console line names it and the database closes.
bool ReadDatabaseRecord(int record, DatabaseRecord& bytes);

void InsertRecord(std::string_view name);
void DeleteRecord();
void SaveRecord();
// Capitals A-Z lowered, everything else kept, on the name padded or cut to 32.
std::string RecordSortKey(std::string_view name);

}  // namespace shell
