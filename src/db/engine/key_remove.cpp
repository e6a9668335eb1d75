// RemoveKey: take the entry out of a leaf, or replace an inner entry by its
// predecessor (the largest entry of the subtree to its left), then repair
// underfull pages on the way back up by borrowing from or merging with a
// sibling.
#include <cassert>

#include "db/engine/key_tree.h"
#include "db/engine/page_cache.h"

namespace db {
namespace {

constexpr int kUnderfull = kMinEntries - 1;  // the count of a page to repair

struct Target {
  const std::string& key;
  int32_t& record;
};

// The three pages of a repair, fetched and checked. A damaged file can give
// any counts, so they are checked here and reported (1004); past this check
// the rebalance functions assert them. The three pointers stay valid
// together: each fetch makes its buffer the most recently used, and a miss
// takes the least recently used of 32 (page_cache.h, rule 3).
struct Family {
  PageBuffer* parent = nullptr;
  PageBuffer* p1 = nullptr;  // the underfull page
  PageBuffer* p2 = nullptr;  // its sibling
};

bool FetchFamily(KeyFile& key_file, int32_t parent, int32_t p1, int32_t p2, Family& f) {
  f.parent = GetPage(key_file, parent);
  if (f.parent == nullptr) return false;
  f.p1 = GetPage(key_file, p1);
  if (f.p1 == nullptr) return false;
  f.p2 = GetPage(key_file, p2);
  if (f.p2 == nullptr) return false;
  const int n2 = f.p2->page.count;
  if (f.p1 == f.parent || f.p2 == f.parent || f.p2 == f.p1 || f.p1->page.count != kUnderfull ||
      n2 < kMinEntries || n2 > kPageEntries) {
    FailIndex(key_file);
    return false;
  }
  return true;
}

// p1 at position r under the parent, with its right sibling at r + 1.
bool RebalanceWithRight(KeyFile& key_file, int32_t parent_no, int32_t p1_no, int r) {
  r += 1;
  PageBuffer* parent_buffer = GetPage(key_file, parent_no);
  if (parent_buffer == nullptr) return false;
  assert(r >= 1 && r <= parent_buffer->page.count);
  const int32_t p2_no = parent_buffer->page.at(r).right;
  Family f;
  if (!FetchFamily(key_file, parent_no, p1_no, p2_no, f)) return false;
  Page& parent = f.parent->page;
  Page& p1 = f.p1->page;
  Page& p2 = f.p2->page;
  assert(p1.count == kUnderfull && p2.count >= kMinEntries && p2.count <= kPageEntries);
  // S entries move over when the sibling can spare them; none means merge.
  const int s = (p2.count - kUnderfull) / 2;
  PageEntry down = parent.at(r);
  down.right = p2.left;
  p1.InsertAt(kUnderfull + 1, down);
  bool underfull = false;
  if (s > 0) {
    p1.InsertAt(p1.count + 1, p2.Entries(1, s - 1));
    PageEntry rising = p2.at(s);
    p2.left = rising.right;
    rising.right = p2_no;
    parent.at(r) = rising;
    p2.RemoveAt(1, s);
    assert(p1.count == kUnderfull + s && p2.count >= kMinEntries);
    MarkChanged(*f.p2);
    MarkChanged(*f.p1);
    MarkChanged(*f.parent);
  } else {
    assert(p2.count == kMinEntries);
    p1.InsertAt(p1.count + 1, p2.Entries(1, kMinEntries));
    parent.RemoveAt(r);
    assert(p1.count == kPageEntries);
    underfull = parent.count < kMinEntries;
    MarkChanged(*f.p1);
    MarkChanged(*f.parent);
    ReleasePage(key_file, *f.p2);
  }
  return underfull;
}

// p1 is the last child (position r = parent's count), with only a left sibling.
bool RebalanceWithLeft(KeyFile& key_file, int32_t parent_no, int32_t p1_no, int r) {
  PageBuffer* parent_buffer = GetPage(key_file, parent_no);
  if (parent_buffer == nullptr) return false;
  assert(r >= 1 && r == parent_buffer->page.count);
  const int32_t p2_no = parent_buffer->page.child(r - 1);
  Family f;
  if (!FetchFamily(key_file, parent_no, p1_no, p2_no, f)) return false;
  Page& parent = f.parent->page;
  Page& p1 = f.p1->page;
  Page& p2 = f.p2->page;
  assert(p1.count == kUnderfull && p2.count >= kMinEntries && p2.count <= kPageEntries);
  const int count2 = p2.count;
  // S entries move over when the sibling can spare them; none means merge.
  const int s = (count2 - kUnderfull) / 2;
  PageEntry down = parent.at(r);
  down.right = p1.left;
  bool underfull = false;
  if (s > 0) {
    // p1 gets the sibling's last s - 1 entries and the parent's entry in
    // front of its own; the sibling's entry before them goes up.
    p1.InsertAt(1, down);
    p1.InsertAt(1, p2.Entries(count2 - s + 2, s - 1));
    PageEntry rising = p2.at(count2 - s + 1);
    p1.left = rising.right;
    rising.right = p1_no;
    parent.at(r) = rising;
    p2.RemoveAt(count2 - s + 1, s);
    assert(p1.count == kUnderfull + s && p2.count >= kMinEntries);
    MarkChanged(*f.p1);
    MarkChanged(*f.p2);
    MarkChanged(*f.parent);
  } else {
    assert(count2 == kMinEntries);
    p2.InsertAt(count2 + 1, down);
    p2.InsertAt(p2.count + 1, p1.Entries(1, kUnderfull));
    parent.RemoveAt(r);
    assert(p2.count == kPageEntries);
    underfull = parent.count < kMinEntries;
    MarkChanged(*f.p2);
    MarkChanged(*f.parent);
    ReleasePage(key_file, *f.p1);
  }
  return underfull;
}

// Repairs the underfull page p1 at position r under its parent; true when the
// parent is left underfull.
bool Rebalance(KeyFile& key_file, int32_t parent_no, int32_t p1_no, int r) {
  const PageBuffer* parent = GetPage(key_file, parent_no);
  if (parent == nullptr) return false;
  if (parent->page.count < 1 || r < 0 || r > parent->page.count) {
    FailIndex(key_file);
    return false;
  }
  if (r < parent->page.count) return RebalanceWithRight(key_file, parent_no, p1_no, r);
  return RebalanceWithLeft(key_file, parent_no, p1_no, r);
}

// Replaces entry k of page p by the largest entry of the subtree at q, the
// subtree left of that entry; true when q is left underfull.
bool TakePredecessor(KeyFile& key_file, int32_t q_no, int32_t p_no, int k, int level) {
  if (level > kCursorLevels) {
    FailIndex(key_file);
    return false;
  }
  PageBuffer* q = GetPage(key_file, q_no);
  if (q == nullptr) return false;
  const int count = q->page.count;
  if (count < 1) {
    FailIndex(key_file);
    return false;
  }
  const int32_t r = q->page.at(count).right;
  if (r != 0) {
    if (!TakePredecessor(key_file, r, p_no, k, level + 1)) return false;
    return Rebalance(key_file, q_no, r, count);
  }
  PageBuffer* p = GetPage(key_file, p_no);
  if (p == nullptr) return false;
  q = GetPage(key_file, q_no);
  if (q == nullptr) return false;
  if (p == q) {
    FailIndex(key_file);
    return false;
  }
  PageEntry last = q->page.at(count);
  last.right = p->page.at(k).right;
  p->page.at(k) = last;
  q->page.count--;
  MarkChanged(*p);
  MarkChanged(*q);
  return q->page.count < kMinEntries;
}

// Removes the target from the subtree at page n; true when n is left
// underfull.
bool RemoveFrom(KeyFile& key_file, int32_t n, const Target& target, int level) {
  if (n == 0) {
    LastOk = false;
    return false;
  }
  if (level > kCursorLevels) {
    FailIndex(key_file);
    return false;
  }
  PageBuffer* p = GetPage(key_file, n);
  if (p == nullptr) return false;
  const PageSearch found = SearchPage(key_file, p->page, target.key, target.record);
  if (!found.match) {
    const int32_t child = p->page.child(found.hi);
    if (!RemoveFrom(key_file, child, target, level + 1)) return false;
    return Rebalance(key_file, n, child, found.hi);
  }
  const int k = found.hi;
  PageEntry& entry = p->page.at(k);
  // Without duplicates a key text names one entry; a caller's record number
  // must be that entry's, or another record's key would go.
  if (!key_file.allow_duplicates && target.record != 0 && entry.record != target.record) {
    LastOk = false;
    return false;
  }
  target.record = entry.record;
  const int32_t left_of_entry = p->page.child(k - 1);
  if (left_of_entry == 0) {
    p->page.RemoveAt(k);
    MarkChanged(*p);
    return p->page.count < kMinEntries;
  }
  if (!TakePredecessor(key_file, left_of_entry, n, k, level + 1)) return false;
  return Rebalance(key_file, n, left_of_entry, k - 1);
}

}  // namespace

void RemoveKey(KeyFile& key_file, int32_t& record_number, std::string& key) {
  if (FatalError) return;
  if (key_file.changed_since_flush) FlushKeyFile(key_file);
  if (FatalError) return;
  CutKey(key_file, key);
  LastOk = true;
  const bool underfull = RemoveFrom(key_file, key_file.root, {key, record_number}, 1);
  if (FatalError) return;
  if (underfull) {
    PageBuffer* root = GetPage(key_file, key_file.root);
    if (root == nullptr) return;
    if (root->page.count == 0) {
      key_file.root = root->page.left;
      ReleasePage(key_file, *root);
    }
  }
  key_file.depth = 0;
  if (LastOk && FlushKeysEachChange) FlushKeyFile(key_file);
}

}  // namespace db
