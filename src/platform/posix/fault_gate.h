// The counted gate that every file-system operation of the posix backend
// passes through before it reaches the host.
//
// In a tree configured with TM_FAULTS (the native test tree) the gate counts
// the operations and applies the fault plan or the crash plan that a test
// installed (fault_plan.h): the operation fails with an error, transfers only
// part of its bytes, or the process stops before it, as a crash would. In
// every other build (the release trees, the Windows backend, the fuzz and
// benchmark trees) these functions are empty inlines and compile to nothing.
//
// The backend calls Enter* before it touches the host: a result other than 0
// is the Windows error number the operation fails with, having done nothing.
// The After* calls tell the power-loss journal what a successful operation
// made durable or moved.
#pragma once
#include <cstdint>
#include <string>

namespace platform::posix::faults {

// The kinds of operation a plan can single out.
enum class Op : int {
  kOpen,
  kCreate,
  kRead,
  kWrite,
  kFlush,
  kTruncate,
  kRename,
  kDelete,
  kAttributes,
  kDates,
  kListing,
  kFolder,
  kMap,  // a mapping of a file made (mapped_view.h)
};
inline constexpr int kOpKinds = 13;

// Only operations that change the disk are crash points.
enum class Effect { kReads, kChanges };

#ifdef TM_FAULTS

// An operation on a path; `second` is a rename's target.
int Enter(Op op, Effect effect, const std::string& host, const std::string& second = "");
// An operation on an open descriptor other than a transfer (flush, truncate,
// dates, size).
int EnterHandle(Op op, Effect effect, int fd);
// A read or a write of `count` bytes: the plan may lower count (a short
// transfer, or a disk that fills up part way).
int EnterTransfer(Op op, int fd, int32_t& count);

void AfterFlush(int fd);
void AfterFolderFlush(const std::string& host);
void AfterRename(const std::string& from, const std::string& to);
void AfterDelete(const std::string& host);

#else

inline int Enter(Op, Effect, const std::string&, const std::string& = "") { return 0; }
inline int EnterHandle(Op, Effect, int) { return 0; }
inline int EnterTransfer(Op, int, int32_t&) { return 0; }
inline void AfterFlush(int) {}
inline void AfterFolderFlush(const std::string&) {}
inline void AfterRename(const std::string&, const std::string&) {}
inline void AfterDelete(const std::string&) {}

#endif

}  // namespace platform::posix::faults
