// Slot-level steps shared by the record and key layers: one positioned read
// or write per slot, the free chain, the header. Each step runs the error
// check and returns false when the engine is (or has just been) stopped.
#pragma once
#include <cstdint>
#include <string>

#include "db/engine/record_file.h"

namespace db {

// The code a damaged file of this kind is reported with: 1003 for a data
// file, 1004 for a key file.
int32_t DamageCode(const RecordFile& file);

// Reads slot n into buffer (slot_size bytes). A read that returns fewer bytes
// than the slot is error 100.
bool ReadSlot(RecordFile& file, int32_t n, void* buffer);
// Writes slot n from buffer; writing slot SlotCount grows the file.
bool WriteSlot(RecordFile& file, int32_t n, const void* buffer);
// The same for `count` consecutive slots from slot n, in one transfer.
bool ReadSlots(RecordFile& file, int32_t n, int32_t count, void* buffer);
bool WriteSlots(RecordFile& file, int32_t n, int32_t count, const void* buffer);

// Writes zeros from the end of the file up to slot n, so that a later write
// of slot n leaves no hole behind it (no-op when the file reaches slot n).
// Bytes it was already holding as a hole, zero either way, now with their
// space taken at once.
bool FillToSlot(RecordFile& file, int32_t n);

// A slot for a new record or page: the head of the free chain, else a new
// slot at the end. Returns 0 when the engine stopped.
int32_t TakeSlot(RecordFile& file);
// Puts slot n on the free chain.
bool FreeSlot(RecordFile& file, int32_t n);
// Puts slot n on the free chain with the given bytes (slot_size many) as
// its contents after the link, which is stored into their first 4 bytes. A
// free count that leaves no room for another free slot is damage.
bool PushFreeSlot(RecordFile& file, int32_t n, uint8_t* slot);

// Writes the header into slot 0, keeping bytes 20 and up.
bool WriteHeader(RecordFile& file);

// Opens the OS file and reads its header: steps shared by record and key
// files. False when the file could not be opened (not reported), when it
// ends inside slot 0 (reported as a read beyond the end), or when the header
// is bad (reported with mismatch_code): a stored size other than slot_size
// unless AdoptComputedSize, or, unless AdoptComputedSize, a free-chain head
// or count that the file's slots cannot hold.
bool OpenSlots(RecordFile& file, const std::string& path, int32_t slot_size, int32_t mismatch_code);
// Creates or truncates the file and writes a fresh header. False when the
// file could not be created (IoError holds the reason, not reported).
bool CreateSlots(RecordFile& file, const std::string& path, int32_t slot_size);
// Closes the OS file, written through to the disk first under SyncAtClose,
// and checks the result.
void CloseSlots(RecordFile& file);

}  // namespace db
