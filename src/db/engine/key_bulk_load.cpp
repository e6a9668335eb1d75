// The bottom-up build of a key file.
#include "db/engine/key_bulk_load.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "db/engine/slot_io.h"

namespace db {
namespace {

constexpr int64_t kWriteBlockBytes = 65536;

// Pages of a level holding `items` entries and the separators between them.
int64_t LevelPages(int64_t items) { return (items + 1 + kPageEntries) / (kPageEntries + 1); }

// Entries of page k (0-based) of a level of `pages` pages over `items`
// entries: 36, but the last two share the rest evenly.
int PageEntries(int64_t items, int64_t pages, int64_t k) {
  if (pages == 1) return int(items);
  const int64_t rest = items - (pages - 1) - kPageEntries * (pages - 2);
  assert(rest >= 2 * kMinEntries && rest <= 2 * kPageEntries);
  if (k < pages - 2) return kPageEntries;
  return int(k == pages - 2 ? rest / 2 : rest - rest / 2);
}

// Writes encoded pages in blocks of consecutive slots at the file's end.
class PageWriter {
 public:
  explicit PageWriter(KeyFile& key_file)
      : file_(key_file), page_bytes_(PageSize(key_file.key_length)),
        per_block_(std::max<int64_t>(1, kWriteBlockBytes / page_bytes_)),
        block_(size_t(per_block_ * page_bytes_)) {}

  // The page number the next page gets.
  int32_t Next() const { return file_.file.SlotCount + pending_; }

  bool Put(const Page& page) {
    EncodePage(page, file_.key_length, block_.data() + int64_t(pending_) * page_bytes_);
    return ++pending_ < per_block_ || Flush();
  }

  bool Flush() {
    if (pending_ > 0 && !WriteSlots(file_.file, file_.file.SlotCount, pending_, block_.data())) return false;
    pending_ = 0;
    return true;
  }

 private:
  KeyFile& file_;
  const int32_t page_bytes_;
  const int32_t per_block_;
  std::vector<uint8_t> block_;
  int32_t pending_ = 0;
};

// Writes one level over `items` entries (entry i from item(i), its right
// page the subtree after it on the level below; first_left the subtree
// before entry 0). Returns the separators for the level above, and the
// first page number written through first_page.
std::vector<PageEntry> WriteLevel(PageWriter& out, int64_t items, int32_t first_left,
                                  const std::function<void(int64_t, PageEntry&)>& item, int32_t& first_page) {
  const int64_t pages = LevelPages(items);
  std::vector<PageEntry> up;
  up.reserve(size_t(pages - 1));
  first_page = out.Next();
  Page page;
  int32_t left = first_left;
  int64_t next = 0;
  for (int64_t k = 0; k < pages; ++k) {
    page = Page();
    page.left = left;
    page.count = PageEntries(items, pages, k);
    for (int i = 1; i <= page.count; ++i) item(next++, page.at(i));
    const int32_t number = out.Next();
    if (!out.Put(page)) return {};
    if (k + 1 == pages) break;
    PageEntry separator;
    item(next++, separator);
    left = separator.right;
    separator.right = number + 1;
    up.push_back(separator);
  }
  assert(next == items);
  return up;
}

}  // namespace

int64_t LoadedPageCount(int64_t count) {
  int64_t pages = 0;
  for (int64_t items = count; items > 0; items = LevelPages(items) - 1) pages += LevelPages(items);
  return pages;
}

void LoadSortedKeys(KeyFile& key_file, int64_t count, const std::function<void(int64_t, PageEntry&)>& entry) {
  if (FatalError) return;
  assert(key_file.root == 0 && key_file.file.SlotCount == 1 && key_file.file.FreeHead == kNoSlot);
  LastOk = true;
  if (count == 0) return;
  PageWriter out(key_file);
  int32_t first_page = 0;
  std::vector<PageEntry> up = WriteLevel(
      out, count,
      0, [&entry](int64_t i, PageEntry& e) { entry(i, e), e.right = 0; }, first_page);
  while (!FatalError && !up.empty()) {
    const std::vector<PageEntry> level = std::move(up);
    up = WriteLevel(
        out, int64_t(level.size()), first_page, [&level](int64_t i, PageEntry& e) { e = level[size_t(i)]; },
        first_page);
  }
  if (!out.Flush()) return;
  key_file.root = first_page;
  key_file.file.HeaderLong = key_file.root;
  key_file.depth = 0;
  key_file.changed_since_flush = true;
  LastOk = !FatalError;
}

}  // namespace db
