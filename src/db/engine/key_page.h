// Key-file pages: the disk format, the in-memory form every cache buffer
// holds, and the conversion between them.
//
// Page on disk (one slot of the key file), for key length L (0..40):
//   OFFSET              SIZE   FIELD
//      0                  1    item count, 0..36
//      1                  4    left page: subtree of the entries below entry 1; 0 in a leaf
//      5 + (i-1)(L+9)   L + 9  entry i, i = 1..36 (all 36 always stored)
//
// Entry:
//      0                  4    record number in the data file
//      4                  4    right page: subtree between this entry and the next; 0 in a leaf
//      8                  1    key length, 0..L
//      9                  L    key bytes (the first key-length bytes count)
//
// Page size 36 × L + 329 bytes (329 for L = 0, 1769 for L = 40). Page numbers
// are slot numbers, so 0 means no page. Entries beyond the item count may
// hold any bytes. Invariants of a sound tree: entries ascend within a page
// and across subtrees; every page but the root holds 18..36 entries; the
// root holds 1..36, or the tree is empty (root 0); all leaves are at the
// same depth.
#pragma once
#include <algorithm>
#include <cassert>
#include <cstdint>
#include <span>

#include "db/engine/key_text.h"

namespace db {

constexpr int kPageEntries = 36;
constexpr int kMinEntries = 18;   // fewer makes a non-root page underfull
// A full page splits into two of kMinEntries around the middle entry, which
// goes up; two pages of kMinEntries - 1 and kMinEntries, with the entry that
// parted them, merge back into one full page.
static_assert(kPageEntries == 2 * kMinEntries);

constexpr int32_t PageSize(int key_length) { return kPageEntries * key_length + 329; }

// One entry in the form for the longest key.
struct PageEntry {
  int32_t record = 0;
  int32_t right = 0;
  uint8_t length = 0;
  uint8_t key[MaxKeyLen] = {};
};

// A page in memory; entries are numbered 1..36 as in the tree algorithms.
struct Page {
  int32_t count = 0;
  int32_t left = 0;
  PageEntry entries[kPageEntries];

  PageEntry& at(int i) {
    assert(i >= 1 && i <= kPageEntries);
    return entries[i - 1];
  }
  const PageEntry& at(int i) const {
    assert(i >= 1 && i <= kPageEntries);
    return entries[i - 1];
  }
  // The subtree left of entry i + 1: the left page for 0, else entry i's right page.
  int32_t child(int i) const { return i == 0 ? left : at(i).right; }

  // The n entries from entry i on (none for n = 0).
  std::span<const PageEntry> Entries(int i, int n) const {
    assert(n >= 0 && (n == 0 || (i >= 1 && i + n - 1 <= count)));
    return n == 0 ? std::span<const PageEntry>() : std::span<const PageEntry>(&at(i), size_t(n));
  }
  // Puts the entries in at position i (1..count + 1): entries i..count move
  // up to make room, and count grows. The entries come from another page.
  void InsertAt(int i, std::span<const PageEntry> in) {
    const int n = int(in.size());
    assert(i >= 1 && i <= count + 1 && count + n <= kPageEntries);
    assert(n == 0 || in.data() >= entries + kPageEntries || in.data() + n <= entries);
    std::copy_backward(entries + (i - 1), entries + count, entries + count + n);
    std::copy(in.begin(), in.end(), entries + (i - 1));
    count += n;
  }
  void InsertAt(int i, PageEntry entry) { InsertAt(i, std::span<const PageEntry>(&entry, 1)); }
  // Takes out the n entries from entry i on: the entries after them move
  // down, and count shrinks.
  void RemoveAt(int i, int n = 1) {
    assert(n >= 0 && i >= 1 && i + n - 1 <= count);
    std::copy(entries + (i - 1 + n), entries + count, entries + (i - 1));
    count -= n;
  }
};

// Converts a disk page of key length L. False when the page is damaged (item
// count above 36, a live entry's key longer than L); key lengths of unused
// entries are cut to L.
bool DecodePage(const uint8_t* disk, int key_length, Page& page);
void EncodePage(const Page& page, int key_length, uint8_t* disk);

}  // namespace db
