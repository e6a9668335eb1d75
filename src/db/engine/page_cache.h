// The page cache shared by every open key file: 32 buffers, each holding one
// page in the in-memory form (so any buffer can hold a page of any key
// file), reused least recently used first.
//
// The contract between the cache and the key-file code:
//
//  1. Ownership. The cache owns all 32 buffers for the life of the process.
//     A buffer's `owner` only names the key file whose page it holds (none
//     when empty); a key file owns no buffer and frees none. DisownPages
//     (a key file created, opened or destroyed) and DiscardPageCache (a
//     fresh engine state) forget buffers without writing them.
//  2. Validity. A PageBuffer pointer from GetPage or NewPage stays valid
//     until the next miss: a GetPage that must read its page, or a NewPage,
//     may take any buffer for another page. ReleasePage, FlushPages,
//     DisownPages, ResetPageCache and DiscardPageCache end it at once.
//     Code that calls down into a subtree fetches its page again afterwards
//     (InsertInto, TakePredecessor).
//  3. Buffers held. A miss takes the least recently used buffer, and every
//     fetch makes its buffer the most recently used, so a buffer is not
//     taken before 31 others have been fetched after it. An operation
//     holds at most three buffers at once: the parent, the
//     underfull page and its sibling of a rebalance (FetchFamily), or a full
//     page and its new half in a split (SplitPage).
//  4. Reaching the disk. MarkChanged only flags a buffer. A changed page is
//     written to its slot (through key_page_io.h: a mapped view of the file,
//     or a positioned transfer; the same bytes at the same moments either way) when its buffer is taken by a miss (GetPage,
//     NewPage), when its key file is flushed (FlushPages, from FlushKeyFile
//     and CloseKeyFile, after every insert and remove under
//     FlushKeysEachChange, and before every RemoveKey after an insert),
//     and when any record file is opened (ResetPageCache). ReleasePage
//     writes a page straight to its freed slot, behind the chain link, with
//     the header and its current root.
//  5. The root. The key file's header reaches the disk with the root of the
//     moment only at a header write: FlushKeyFile, CloseKeyFile, ReleasePage.
#pragma once
#include <cstdint>

#include "db/engine/key_page.h"

namespace db {

struct KeyFile;

constexpr int kCacheBuffers = 32;

struct PageBuffer {
  Page page;
  KeyFile* owner = nullptr;
  int32_t number = 0;
  bool changed = false;
  uint64_t last_use = 0;   // the least recently used buffer has the smallest
};

// The buffer holding page n of the key file, read when missing. A page
// number outside the file or a damaged page is error 1004. Null when the
// engine stopped.
PageBuffer* GetPage(KeyFile& key_file, int32_t n);
// A buffer for a new page of the key file in a reused or a new slot; its old
// contents remain. Null when the engine stopped.
PageBuffer* NewPage(KeyFile& key_file);
void MarkChanged(PageBuffer& buffer);
// Puts the buffer's page on the key file's free chain and writes the header
// with the current root.
void ReleasePage(KeyFile& key_file, PageBuffer& buffer);
// Writes the key file's changed pages and gives up all its buffers; the
// header's root is brought up to date.
void FlushPages(KeyFile& key_file);
// Gives up the key file's buffers without writing them.
void DisownPages(const KeyFile& key_file);

// Writes back every changed page, then empties all buffers (done by every
// OpenRecordFile).
void ResetPageCache();
// Empties all buffers without writing.
void DiscardPageCache();

}  // namespace db
