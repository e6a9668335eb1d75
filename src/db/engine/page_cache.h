// The page cache shared by every open key file: 32 buffers, each holding one
// page in the in-memory form (so any buffer can hold a page of any key
// file), reused least recently used first. A changed page reaches its file
// when its buffer is reused, or when its key file is flushed or closed.
// Pages move between buffer and file through key_page_io.h (a mapped view
// of the file, or positioned transfers): the same bytes at the same moments
// either way.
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
