// Independent key-file reader: every number taken from the file is checked
// before it is used as an offset or a loop bound.
#include "file_check/key_file_reader.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace file_check {
namespace {

// Little-endian: the byte at at+3 is shifted in first and ends up as the high byte, so 01 00 00 00
// reads as 1; the caller must keep at+3 inside bytes.
int32_t Int32At(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | uint8_t(bytes[at + size_t(i)]);
  return int32_t(v);
}

uint16_t Uint16At(const std::string& bytes, size_t at) {
  return uint16_t(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8);
}

struct RawEntry {
  int32_t record;
  int32_t right;
  std::string key;
};

struct RawPage {
  int count;
  int32_t left;
  std::vector<RawEntry> entries;
};

// Order of two entries of the file: key bytes unsigned, a prefix first; equal
// texts by record number when duplicates are allowed.
int Order(const KeyEntry& a, const KeyEntry& b, bool allow_duplicates) {
  const int c = std::lexicographical_compare(a.key.begin(), a.key.end(), b.key.begin(), b.key.end(),
                                             [](char x, char y) { return uint8_t(x) < uint8_t(y); })
                    ? -1
                : std::lexicographical_compare(b.key.begin(), b.key.end(), a.key.begin(), a.key.end(),
                                               [](char x, char y) { return uint8_t(x) < uint8_t(y); })
                    ? 1
                    : 0;
  if (c != 0 || !allow_duplicates) return c;
  return a.record < b.record ? -1 : a.record > b.record ? 1 : 0;
}

// Walks the tree depth-first in key order from the root, appending every entry to the report and
// remembering each page it reached, so that CheckFreeChain can later compare the tree with the
// free chain.
class Walker {
 public:
  Walker(const std::string& bytes, int key_length, bool allow_duplicates, KeyFileReport& report)
      : bytes_(bytes), key_length_(key_length), duplicates_(allow_duplicates), report_(report) {}

  void Walk(int32_t page, int depth) {
    // The range and seen checks come before any load, so a link into a cycle or past the end is
    // reported instead of recursing forever or reading outside the file; the depth limit bounds
    // the recursion.
    if (!InRange(page)) return Problem("page number " + std::to_string(page) + " outside the file");
    if (!seen_.insert(page).second) return Problem("page " + std::to_string(page) + " reached twice");
    if (depth > 64) return Problem("tree deeper than 64 levels");
    const RawPage p = Load(page);
    report_.tree_pages++;
    CheckCount(page, p.count, depth);
    // levels_[depth - 1] collects the counts of the pages at that depth in visiting order, which
    // gives LevelCounts its root-first, level-by-level order.
    if (size_t(depth) > levels_.size()) levels_.resize(size_t(depth));
    levels_[size_t(depth - 1)].push_back(p.count);
    // A page is a leaf when its left link is 0; every right link must then be 0 too, and an inner
    // page needs all of them nonzero.
    const bool leaf = p.left == 0;
    for (const RawEntry& e : p.entries)
      if ((e.right == 0) != leaf) Problem("page " + std::to_string(page) + " mixes leaf and inner links");
    if (leaf) {
      // The first leaf reached fixes the expected depth; any later leaf at another depth is
      // reported.
      if (leaf_depth_ == 0) leaf_depth_ = depth;
      if (leaf_depth_ != depth) Problem("leaves at depths " + std::to_string(leaf_depth_) + " and " +
                                        std::to_string(depth));
    } else {
      Walk(p.left, depth + 1);
    }
    // In-order: the left subtree first, then each entry followed by its right subtree, so a sound
    // tree yields ascending keys; inner entries go into entries as well as into inner_entries.
    for (const RawEntry& e : p.entries) {
      Visit({e.key, e.record});
      if (leaf) continue;
      report_.inner_entries.push_back({e.key, e.record});
      Walk(e.right, depth + 1);
    }
  }

  bool InRange(int32_t page) const { return page >= 1 && page < report_.slot_count; }
  const std::set<int32_t>& seen() const { return seen_; }
  int leaf_depth() const { return leaf_depth_; }
  std::vector<int> LevelCounts() const {
    std::vector<int> all;
    for (const auto& level : levels_) all.insert(all.end(), level.begin(), level.end());
    return all;
  }

 private:
  // The count byte can be as large as 255 but is capped at 36, so the reads stay inside the page
  // and CheckCount reports the bad count. Entry i starts at base + 5 + i × (L + 9); with L = 10,
  // entry 2 starts at base + 43.
  RawPage Load(int32_t page) const {
    const size_t base = size_t(page) * size_t(report_.slot_size);
    RawPage p;
    p.count = uint8_t(bytes_[base]);
    p.left = Int32At(bytes_, base + 1);
    const int live = std::min(p.count, 36);
    for (int i = 0; i < live; ++i) {
      const size_t at = base + 5 + size_t(i) * size_t(key_length_ + 9);
      RawEntry e{Int32At(bytes_, at), Int32At(bytes_, at + 4), ""};
      int length = uint8_t(bytes_[at + 8]);
      // An overlong length byte is reported and cut to the key length, so the substr below never
      // reads into the next entry.
      if (length > key_length_) {
        report_.problems.push_back("page " + std::to_string(page) + " entry " + std::to_string(i + 1) +
                                   " key length " + std::to_string(length));
        length = key_length_;
      }
      e.key = bytes_.substr(at + 9, size_t(length));
      p.entries.push_back(e);
    }
    return p;
  }

  void CheckCount(int32_t page, int count, int depth) {
    // The root may hold as few as 1 entry; every other page must be at least half full, from 18 up
    // to 36.
    const int low = depth == 1 ? 1 : 18;
    if (count < low || count > 36)
      Problem("page " + std::to_string(page) + " holds " + std::to_string(count) + " entries");
  }

  // Each entry must come strictly after the one before it, so with duplicates allowed equal keys
  // still need rising record numbers.
  void Visit(const KeyEntry& entry) {
    if (!report_.entries.empty() && Order(report_.entries.back(), entry, duplicates_) >= 0)
      Problem("entry out of order after " + std::to_string(report_.entries.size()) + " entries");
    report_.entries.push_back(entry);
  }

  void Problem(const std::string& text) { report_.problems.push_back(text); }

  const std::string& bytes_;
  int key_length_;
  bool duplicates_;
  KeyFileReport& report_;
  std::set<int32_t> seen_;
  int leaf_depth_ = 0;
  std::vector<std::vector<int>> levels_;
};

// A free slot's first four bytes link to the next one, and -1 ends the chain; a head of 0 is
// outside 1..slot_count-1, so an empty chain has to be -1. An out-of-range link or a repeated slot
// stops the walk.
void CheckFreeChain(const std::string& bytes, const Walker& walker, KeyFileReport& report) {
  std::set<int32_t> chain;
  for (int32_t link = report.free_head; link != -1;) {
    if (!walker.InRange(link)) {
      report.problems.push_back("free link " + std::to_string(link) + " outside the file");
      break;
    }
    if (!chain.insert(link).second) {
      report.problems.push_back("free chain cycles at " + std::to_string(link));
      break;
    }
    if (walker.seen().count(link)) report.problems.push_back("page " + std::to_string(link) + " free and in the tree");
    report.free_pages.push_back(link);
    link = Int32At(bytes, size_t(link) * size_t(report.slot_size));
  }
  if (int32_t(report.free_pages.size()) != report.free_count)
    report.problems.push_back("free chain holds " + std::to_string(report.free_pages.size()) +
                              " pages, header says " + std::to_string(report.free_count));
  // Slot 0 is the header, so only slots from 1 have to be in the tree or on the chain.
  for (int32_t page = 1; page < report.slot_count; ++page)
    if (!walker.seen().count(page) && !chain.count(page))
      report.problems.push_back("page " + std::to_string(page) + " neither in the tree nor free");
}

}  // namespace

std::string KeyFileReport::Describe() const {
  std::ostringstream out;
  for (const std::string& p : problems) out << p << "\n";
  return out.str();
}

// A missing or unreadable file reads as no bytes and is reported as having no header. The page
// size is 5 header bytes plus 36 entries of L + 9 bytes: with L = 10, 5 + 36 × 19 = 689.
KeyFileReport ReadKeyFile(const std::string& host_path, int key_length, bool allow_duplicates) {
  KeyFileReport report;
  std::ifstream in(host_path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const int32_t page_size = 36 * key_length + 329;
  if (bytes.size() < 20) {
    report.problems.push_back("no header");
    return report;
  }
  report.free_head = Int32At(bytes, 0);
  report.free_count = Int32At(bytes, 4);
  report.root = Int32At(bytes, 8);
  report.stamp = Uint16At(bytes, 12);
  report.version = Uint16At(bytes, 14);
  report.slot_size = Int32At(bytes, 16);
  // With an unexpected slot size no offset in the file can be relied on, so the check stops here.
  if (report.slot_size != page_size) {
    report.problems.push_back("slot size " + std::to_string(report.slot_size) + ", expected " +
                              std::to_string(page_size));
    return report;
  }
  // slot_count rounds down, so a partial page at the end is reported but never read.
  if (bytes.size() % size_t(page_size) != 0) report.problems.push_back("file size not whole pages");
  report.slot_count = int32_t(bytes.size() / size_t(page_size));
  Walker walker(bytes, key_length, allow_duplicates, report);
  // A root of 0 means an empty tree: the height stays 0 and every slot from 1 must be on the free
  // chain.
  if (report.root != 0) walker.Walk(report.root, 1);
  report.height = walker.leaf_depth();
  report.page_counts = walker.LevelCounts();
  CheckFreeChain(bytes, walker, report);
  return report;
}

}  // namespace file_check
