// The record-file engine's process-wide state: the outcome flag of the last
// operation, the code of the last I/O step, the fatal-error latch, the
// options, and the error check that hands a failure to the error handler
// once and then makes every operation of every file refuse all work.
#pragma once
#include <cstdint>
#include <string>

namespace db {

// Outcome of the last operation that reports one; initially true.
extern bool LastOk;
// Code of the last I/O step: 0, an operating-system error number, or one of
// the engine's codes below.
extern int32_t IoError;
// Once non-zero, every engine operation returns at once without effect.
extern uint16_t FatalError;

// Accept a file whose stored slot size differs from the requested one (the
// repair sets it while it runs).
extern bool AdoptComputedSize;
// Write a data file's header after every add, delete and write.
extern bool FlushRecordsEachChange;
// Flush a key file after every key insert and remove.
extern bool FlushKeysEachChange;
// Move key-file pages by positioned reads and writes only, never through a
// mapped view of the file (key_page_io.h); set before the key files are
// opened. Tests and fuzzing run both ways.
extern bool PositionedKeyPages;
// Write each file through to the disk (platform File::Flush) when it is
// closed, not only into the system's cache: the repair sets it while it
// runs, so that a rebuilt table is on the disk before the next one is
// started and a temporary file before it replaces its data file.
extern bool SyncAtClose;

// The engine's own error codes.
constexpr int32_t kReadBeyondEnd = 100;     // reported as -100: offers the repair
constexpr int32_t kWriteFailed = 101;
constexpr int32_t kKeyTooLong = 1002;
constexpr int32_t kBadDataFile = 1003;
constexpr int32_t kBadIndexFile = 1004;

// Limits.
constexpr int32_t kMinRecordSize = 20;
constexpr int32_t MaxDataRecSize = 4096;
constexpr int kMaxPathLength = 259;

// The error check run after each I/O step: when IoError is non-zero and no
// error has been reported yet, reports IoError (100 as -100) with at most the
// first 66 characters of the path, then sets FatalError.
void CheckError(const std::string& path);

// Sets IoError to code and runs the error check.
void Fail(int32_t code, const std::string& path);

// Where the error check hands a failure. The engine knows no screen: each
// program installs its reporter at start (the suite's programs the error
// handler, which never returns). A reporter that returns, or none at all,
// leaves the engine stopped by FatalError, which tools and fuzzing use to
// survive a damaged file. Returns the previous reporter; nullptr installs
// none.
using ErrorReporter = void (*)(int32_t code, const std::string& file_name);
ErrorReporter SetErrorReporter(ErrorReporter reporter);

// Back to the state at program start: flags and options cleared, page cache
// emptied without writing. For a fresh start inside one process (tests,
// tools, fuzzing); no file may be open.
void ResetEngineState();

}  // namespace db
