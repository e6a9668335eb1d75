// The package reader: finds the package data in DISK1.EXE, reads the package
// version, checks that DISK2.BIN and DISK3.BIN belong to it, and unpacks a
// part into a folder. The format is described in setup/entry_header.h.
//
// Reader state is process-wide: the part being read, the current offset in
// it, and the last header read with the count of bytes that read returned.
// A part being unpacked is opened once for all its entries, read front to
// back in blocks (setup/source_file.h), and closed when its unpacking ends;
// no part stays open between calls. Other reads open the part for the one
// read.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "setup/checksum_entry.h"
#include "setup/entry_header.h"

namespace setup {

struct PackageReaderState {
  std::string part;          // path of the part being read
  int64_t offset = 0;        // where the next read starts; never moves back
  unsigned char header[kEntryHeaderSize] = {};
  int header_bytes = 0;      // bytes the last header read returned
  // The part's checksums, when it has a checksum entry, and the record that
  // the next entry must match.
  std::optional<std::vector<EntryChecksum>> checks;
  size_t next_check = 0;
};

PackageReaderState& ReaderState();
// The last header read, decoded.
EntryHeader CurrentHeader();

// Finds the marker in SetupDir + "DISK1.EXE", reads the package header, sets
// PackageVersion, and leaves the current offset just behind the package
// header. False when the file cannot be opened or holds no marker in the
// scanned range; PackageVersion is then left as it was.
bool LocatePackage();

// Reads one header at the current offset of the current part and advances
// the offset by its size.
void ReadEntryHeader();

// Unpacks the entries from the current offset to the end of the current part
// into `folder` (ending in a backslash). A damaged header (name longer than
// 12, negative size, a part ending inside a header) ends the part: no file
// is made from it and nothing behind it is read. Entries whose names are not
// safe (setup/entry_names.h) are passed over. A part that ends inside an
// entry's data gives a short last file.
//
// In a part with checksums (ReaderState().checks) every entry must match
// its record before anything is written: name, size and the CRC-32 of its
// header, then the CRC-32 of its data as it is copied. An entry that does
// not, an entry beyond the records, and a part that ends (or whose header
// is damaged) before every record was met, are failed copies with the
// message "File NAME is damaged." (NAME as the record has it): the part
// stops there and no file of that entry is made or replaced.
void ExtractEntries(const std::string& folder);

// Unpacks part n (1, 2 or 3) into `folder`; any other n does nothing. A part
// that is gone by now (or a DISK1.EXE that no longer holds the package) is a
// failed copy with the part's own message ("File PATH not found." or
// "File PATH is invalid."), unless copying has already stopped.
//
// The part's checksum entry (setup/checksum_entry.h), when it has one, is
// read first and never unpacked; a damaged one is a failed copy "File PATH
// is damaged." (PATH the part's) and nothing of the part is unpacked. A part
// without one unpacks as the format alone allows.
void ExtractPart(int n, const std::string& folder);

// The start-up check of the package: DISK1.EXE must have held it (`located`:
// what LocatePackage returned), and DISK2.BIN and DISK3.BIN must exist and
// carry the package version. The message for the first part that fails
// ("File PATH not found." or "File PATH is invalid."), or "".
std::string PackageProblem(bool located);

// The same check at the start of the wizard: on a problem, shows its message
// in the error box, requests the end of the program and returns false.
bool ValidateParts(bool located);

// What the reader meets while it unpacks, for a tool that reports it; the
// setup registers no sink and unpacks as the format allows.
struct ReaderEvent {
  enum Kind {
    kUnpacked,       // the entry's file was written
    kPassedOver,     // its name is not safe: nothing written
    kDamagedHeader,  // the rest of the part is passed over (see EntryHeader)
    kCutShort,       // the part ends inside the entry's data: a short file
    kDamaged,        // it does not match the part's checksums: nothing
                     // written, the part stops (`problem` says how)
    kFailed,         // its copy failed or was cancelled: nothing written
  };
  Kind kind;
  std::string part;        // path of the part
  int64_t offset = 0;      // of the entry's header
  EntryHeader header;      // as read; for a header cut short, what it holds
  int header_bytes = 0;    // bytes of the header the part holds (31 when whole)
  int64_t data_bytes = 0;  // kCutShort: data bytes the part holds
  std::string name;        // the entry's name: as its record has it in a part
                           // with checksums, else as its header has it
  uint32_t crc = 0;        // kUnpacked, kDamaged, kFailed: CRC-32 of the
                           // data copied (of what was copied before a failure)
  std::optional<uint32_t> listed_crc;  // the data's CRC-32 as the part lists it
  std::string problem;     // kDamaged: what does not match
};
using ReaderEventSink = std::function<void(const ReaderEvent& event)>;
void SetReaderEventSink(ReaderEventSink sink);

}  // namespace setup
