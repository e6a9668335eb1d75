// The repair's check of a data file's free chain before a table is rebuilt
// in place (its deletes then go onto that chain).
#pragma once
#include "db/engine/record_file.h"

namespace db::repair {

// Follows the chain from FreeHead and cuts it where it breaks: at a link
// outside slots 1..SlotCount-1 (a head below -1 included), at a slot that
// holds a live record (its first four bytes zero), or at a slot met before
// (the chain loops). The last good link, or FreeHead when there is none,
// becomes -1; a live record is never written over. FreeCount becomes the
// number of good links, also for a chain that ends in -1 as it should. The
// header reaches the disk at the next header write.
void CutBrokenFreeChain(RecordFile& file);

}  // namespace db::repair
