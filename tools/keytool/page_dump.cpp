// Page dump of a key file, read straight from the file (not through the
// engine, which refuses all work after an error).
#include "page_dump.h"

#include <set>
#include <vector>

#include "db/engine/key_page.h"
#include "db/engine/little_endian.h"
#include "db/engine/record_file.h"
#include "platform/file.h"
#include "script.h"

namespace keytool {
namespace {

// Follows the chain from the head and stops when a link leaves 1..slots-1, when a slot comes up a
// second time (the insert fails) or when a read is short, so a cyclic or damaged chain still ends.
std::set<int32_t> FreeSlots(platform::File& file, int32_t head, int32_t slots, int32_t page_size) {
  std::set<int32_t> free;
  uint8_t link[4];
  for (int32_t n = head; n >= 1 && n < slots && free.insert(n).second;) {
    if (file.ReadAt(int64_t(n) * page_size, link, 4) != 4) break;
    n = db::LoadInt32(link);
  }
  return free;
}

// Entries are numbered from 1, as page.at takes them.
void DumpPage(const db::Page& page, std::ostream& out) {
  out << " count " << page.count << " left " << page.left << "\n";
  for (int i = 1; i <= page.count; ++i) {
    const db::PageEntry& e = page.at(i);
    out << "    " << i << ": record " << e.record << " right " << e.right << " key "
        << ToHex(std::string(reinterpret_cast<const char*>(e.key), e.length)) << "\n";
  }
}

}  // namespace

void DumpPages(const std::string& path, int key_length, std::ostream& out) {
  platform::File file = platform::File::Open(path, platform::Access::kRead);
  if (!file.is_open()) {
    out << "cannot open " << path << "\n";
    return;
  }
  // The header occupies slot 0, which is a whole page, but only its first kHeaderSize bytes have
  // to be present.
  const int32_t page_size = db::PageSize(key_length);
  std::vector<uint8_t> bytes(static_cast<size_t>(page_size));
  if (file.ReadAt(0, bytes.data(), page_size) < db::kHeaderSize) {
    out << "no header\n";
    return;
  }
  // The slot count rounds down, so a partial last page is not listed.
  const int32_t slots = int32_t(file.Size() / page_size);
  namespace at = db::header_offset;
  const int32_t head = db::LoadInt32(&bytes[at::kFreeHead]);
  out << "header: free head " << head << " free count " << db::LoadInt32(&bytes[at::kFreeCount]) << " root "
      << db::LoadInt32(&bytes[at::kHeaderLong]) << " stamp " << db::LoadUint16(&bytes[at::kStamp]) << " version "
      << db::LoadUint16(&bytes[at::kVersion]) << " slot size " << db::LoadInt32(&bytes[at::kRecordSize])
      << " slots " << slots << "\n";
  const std::set<int32_t> free = FreeSlots(file, head, slots, page_size);
  // Membership in the free chain is checked before decoding, so a free slot is shown with its next
  // link rather than reported as damaged.
  for (int32_t n = 1; n < slots; ++n) {
    out << "page " << n << ":";
    // A read that returns fewer bytes marks the slot as short, and the dump goes on to the next
    // one.
    if (file.ReadAt(int64_t(n) * page_size, bytes.data(), page_size) != page_size) {
      out << " short\n";
      continue;
    }
    db::Page page;
    if (free.count(n)) out << " free, next " << db::LoadInt32(bytes.data()) << "\n";
    else if (!db::DecodePage(bytes.data(), key_length, page)) out << " damaged\n";
    else DumpPage(page, out);
  }
}

}  // namespace keytool
