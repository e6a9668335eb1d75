// Moving key pages between a key file and the in-memory form, for the page
// cache. Where the page lies inside the file's mapped view it is decoded
// from, or encoded into, the view: a memory copy, no system call. Elsewhere
// (beyond the view, in a file no view could be made of, or under
// PositionedKeyPages) it takes one positioned read or write, as any slot.
// Either way the same bytes reach the system's file cache at the same
// moment, and a write through the view is as visible to a positioned read
// as a positioned write.
//
// The view covers whole slots from the start of the file and never reaches
// beyond its end. It is made when a page of the file is first moved, and
// made again, larger, once the file has grown an eighth beyond it: pages
// appended at the end are written positioned and the view follows them in
// steps. A page written beyond the end of the file first has the gap before
// it filled with zeros, which the gap would read as anyway: no page written
// through the view later lands in a hole, whose space the file system could
// only fail to find with no error to return.
#pragma once
#include <cstdint>

#include "db/engine/key_page.h"
#include "platform/mapped_view.h"

namespace db {

struct KeyFile;

// A key file's view of its pages; empty until the file reaches a step.
struct PageView {
  platform::MappedView view;
  int32_t slots = 0;       // whole slots inside the view
  bool refused = false;    // no view could be made: positioned until closed
};

// Reads page n (1 <= n < SlotCount) into page; a damaged page is error 1004.
// False when the engine stopped.
bool LoadPage(KeyFile& key_file, int32_t n, Page& page);
// Writes page n from page; false when the engine stopped.
bool StorePage(KeyFile& key_file, int32_t n, const Page& page);
// Writes what the view holds through to the disk (the key file's share of
// File::Flush); false when the engine stopped.
bool SyncPageView(KeyFile& key_file);
// Gives up the view and forgets a refusal, before the key file is closed,
// opened or created anew.
void DropPageView(KeyFile& key_file);

}  // namespace db
