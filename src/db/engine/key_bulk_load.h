// Filling an empty key file from entries already in key order, level by
// level from the leaves up, instead of one insert at a time (the repair's
// rebuild of its key files).
//
// Each level is a run of entries cut into pages, one entry between two
// neighbouring pages going up to the next level as their separator. Pages
// take 36 entries each, except that the last two pages of a level share what
// is left (36 to 72 entries) evenly, so every page but the root holds 18 to
// 36; a level that fits one page is the root. Pages are numbered from slot 1
// in the order they are written, the leaves first and the root last; the
// free chain stays empty. The tree is the smallest of its entries but for
// those two pages a level.
#pragma once
#include <cstdint>
#include <functional>

#include "db/engine/key_file.h"

namespace db {

// entry(i, e) fills e with entry i (0 <= i < count, record and key; the
// right page is the loader's). Keys ascend in the file's entry order, no two
// equal. The key file must be empty and fresh (no page but the header).
// LastOk false when the engine stopped.
void LoadSortedKeys(KeyFile& key_file, int64_t count, const std::function<void(int64_t, PageEntry&)>& entry);

// Pages of the tree LoadSortedKeys builds from that many entries, the header
// slot not counted.
int64_t LoadedPageCount(int64_t count);

}  // namespace db
