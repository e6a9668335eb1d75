// What the database scenarios of the sweeps share: drive C: in a temporary
// folder with the suite's working and lookup folders, a configuration naming
// them, a small club database (some tables in their older formats) as the
// starting files, and a child that runs the suite's units with their own
// error handler, recording its boxes and stopping with kStopped.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "common/box_recorder.h"
#include "common/temp_drives.h"
#include "faults/file_tree.h"
#include "faults/sweep.h"

namespace faults_test {

inline constexpr const char* kDbFolder = "C:\\TALLYMAT\\DBASE\\";
inline constexpr const char* kHostDbFolder = "TALLYMAT/DBASE/";
// The open marker, as a file tree names it.
inline constexpr const char* kHostOpenMarker = "TALLYMAT/DBASE/DBOPEN";

class DatabaseScenario : public Scenario {
 protected:
  // The club database, generated once, with some tables in their older
  // formats when asked; the player tables' temporary files blocked by
  // folders of their names when the repair must work in place.
  DatabaseScenario(bool older, bool in_place);
  ~DatabaseScenario() override;

  void Prepare() override;
  // Keeps the files of the run without faults.
  void Learn() override { result_ = ReadTree(HostRoot()); }
  // A run that ended as a success must leave, in the database folder, the
  // files of the run without faults: the violation when it does not.
  std::vector<std::string> SuccessDiffers(const FileTree& after) const;

  // The child's start: clean state of the suite's units, boxes recorded,
  // failures reported by the suite's error handler.
  void StartChild();
  // The repair of the working database, as REPAIR.EXE runs it unattended.
  static int Repair();
  // Folders in the way of the player tables' temporary files: the repair
  // must work in place.
  void BlockTemporaryFiles();
  static bool IsTemporaryFileBlock(const std::string& name);

  // A later program's open of the table, in a child with the engine's
  // reports recorded instead of shown: each key walked from its first entry
  // and every record an entry names read. The codes reported, one a line,
  // or why the child did not finish.
  std::string ReopenReports(int table);
  // The repair, in a child, then the independent check of every table of
  // the working folder: what is wrong after it.
  std::vector<std::string> RepairProblems();

  std::string HostRoot() const { return drives_.Host('C'); }
  std::string BoxesShown() const;
  static bool InDbFolder(const std::string& name) { return name.starts_with(kHostDbFolder); }
  static bool IsErrorLog(const std::string& name) { return name == "SYSTEM.ERR"; }

  testing_support::TempDrives drives_{"C"};
  FileTree start_, result_;

 private:
  std::string boxes_;
  std::optional<testing_support::BoxRecorder> recorder_;
};

}  // namespace faults_test
