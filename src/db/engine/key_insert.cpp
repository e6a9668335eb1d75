// InsertKey: descend to a leaf, place the entry, split full pages on the way
// back up.
#include <cassert>

#include "db/engine/key_tree.h"
#include "db/engine/page_cache.h"

namespace db {
namespace {

struct NewEntry {
  const std::string& key;
  int32_t record;
};

// Splits the full page p, whose new entry e belongs after entry r, into p
// and a new page of kMinEntries entries each; returns the entry that goes
// up: the middle one of the 37.
bool SplitPage(KeyFile& key_file, PageBuffer& p, int r, const PageEntry& e, PageEntry& up) {
  PageBuffer* p2 = NewPage(key_file);
  if (p2 == nullptr) return false;
  assert(p2 != &p && p.page.count == kPageEntries && r >= 0 && r <= kPageEntries);
  Page& a = p.page;
  Page& b = p2->page;
  constexpr int kMiddle = kMinEntries;  // the entry that goes up when e does not
  if (r < kMiddle) {
    // e lands in the lower half: entry 18 goes up, 19..36 move over.
    up = a.at(kMiddle);
    b.count = 0;
    b.InsertAt(1, a.Entries(kMiddle + 1, kPageEntries - kMiddle));
    a.count = kMiddle - 1;
    a.InsertAt(r + 1, e);
  } else if (r == kMiddle) {
    // e is the middle itself.
    up = e;
    b.count = 0;
    b.InsertAt(1, a.Entries(kMiddle + 1, kPageEntries - kMiddle));
    a.count = kMiddle;
  } else {
    // e lands in the upper half: entry 19 goes up, 20..36 and e move over.
    up = a.at(kMiddle + 1);
    b.count = 0;
    b.InsertAt(1, a.Entries(kMiddle + 2, kPageEntries - kMiddle - 1));
    b.InsertAt(r - kMiddle, e);
    a.count = kMiddle;
  }
  assert(a.count == kMinEntries && b.count == kMinEntries);
  b.left = up.right;
  up.right = p2->number;
  MarkChanged(*p2);
  MarkChanged(p);
  return true;
}

// Places e after entry r of page p; true when an entry goes up.
bool PlaceEntry(KeyFile& key_file, PageBuffer& p, int r, const PageEntry& e, PageEntry& up) {
  assert(p.owner == &key_file && r >= 0 && r <= p.page.count);
  Page& page = p.page;
  if (page.count < kPageEntries) {
    page.InsertAt(r + 1, e);
    MarkChanged(p);
    return false;
  }
  return SplitPage(key_file, p, r, e, up);
}

// Inserts into the subtree at page n; true when an entry comes up out of it.
bool InsertInto(KeyFile& key_file, int32_t n, const NewEntry& item, int level, PageEntry& up) {
  if (n == 0) {
    up = MakeEntry(item.key, item.record, 0);
    return true;
  }
  if (level > kCursorLevels) {
    FailIndex(key_file);
    return false;
  }
  PageBuffer* p = GetPage(key_file, n);
  if (p == nullptr) return false;
  const PageSearch found = SearchPage(key_file, p->page, item.key, item.record);
  if (found.match) {
    LastOk = false;
    return false;
  }
  PageEntry rising;
  if (!InsertInto(key_file, p->page.child(found.hi), item, level + 1, rising)) return false;
  p = GetPage(key_file, n);  // the descent may have reused its buffer
  if (p == nullptr) return false;
  if (found.hi > p->page.count) {
    FailIndex(key_file);
    return false;
  }
  return PlaceEntry(key_file, *p, found.hi, rising, up);
}

}  // namespace

void InsertKey(KeyFile& key_file, int32_t record_number, std::string& key) {
  if (FatalError) return;
  CutKey(key_file, key);
  LastOk = true;
  PageEntry up;
  if (InsertInto(key_file, key_file.root, {key, record_number}, 1, up)) {
    PageBuffer* top = NewPage(key_file);
    if (top == nullptr) return;
    top->page.count = 1;
    top->page.left = key_file.root;
    top->page.at(1) = up;
    MarkChanged(*top);
    key_file.root = top->number;
  }
  if (FatalError) return;
  key_file.depth = 0;
  key_file.changed_since_flush = true;
  if (LastOk && FlushKeysEachChange) FlushKeyFile(key_file);
}

}  // namespace db
