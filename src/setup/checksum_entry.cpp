// Encoding and checking the checksum entry.
#include "setup/checksum_entry.h"

#include <cstring>

#include "setup/crc32.h"
#include "setup/package_fields.h"

namespace setup {
namespace {

constexpr int kLayoutAt = 8, kCountAt = 10;
constexpr int kRecordNameAt = 0, kRecordSizeAt = 13, kRecordHeaderCrcAt = 17, kRecordDataCrcAt = 21;

int Get16(const unsigned char* p) { return p[0] | p[1] << 8; }

void Put16(unsigned char* p, int value) {
  p[0] = static_cast<unsigned char>(value);
  p[1] = static_cast<unsigned char>(value >> 8);
}

// The closing CRC: part header, entry header, then the data before it.
uint32_t ClosingCrc(const HeaderBytes& part_header, const HeaderBytes& entry_header, const unsigned char* data,
                    size_t count) {
  uint32_t crc = Crc32(0, part_header, kEntryHeaderSize);
  crc = Crc32(crc, entry_header, kEntryHeaderSize);
  return Crc32(crc, data, count);
}

std::string RecordProblem(const unsigned char* record, size_t index, EntryChecksum& out) {
  if (record[kRecordNameAt] > kMaxNameLength) return "record " + std::to_string(index + 1) + " has a name too long";
  out.name = GetText(record + kRecordNameAt, kMaxNameLength);
  out.size = int32_t(Get32(record + kRecordSizeAt));
  if (out.size < 0) return "record " + std::to_string(index + 1) + " has a negative size";
  out.header_crc = Get32(record + kRecordHeaderCrcAt);
  out.data_crc = Get32(record + kRecordDataCrcAt);
  return "";
}

}  // namespace

uint32_t HeaderCrc(const HeaderBytes& header) { return Crc32(0, header, kEntryHeaderSize); }

int64_t ChecksumDataSize(int64_t records) {
  return kChecksumPrefixSize + kChecksumRecordSize * records + kChecksumTrailerSize;
}

bool IsChecksumEntry(const EntryHeader& header, const std::string& data_start) {
  return header.name == kChecksumEntryName ||
         data_start.compare(0, kChecksumSignatureSize, kChecksumSignature, kChecksumSignatureSize) == 0;
}

EntryHeader ChecksumEntryHeader(int64_t records, uint32_t date) {
  EntryHeader header;
  header.name = kChecksumEntryName;
  header.size = int32_t(ChecksumDataSize(records));
  header.date = date;
  return header;
}

std::string EncodeChecksums(const std::vector<EntryChecksum>& records, const HeaderBytes& part_header,
                            const HeaderBytes& entry_header) {
  std::string data(size_t(ChecksumDataSize(int64_t(records.size()))), '\0');
  unsigned char* p = reinterpret_cast<unsigned char*>(data.data());
  std::memcpy(p, kChecksumSignature, kChecksumSignatureSize);
  Put16(p + kLayoutAt, kChecksumLayout);
  Put16(p + kCountAt, int(records.size()));
  unsigned char* record = p + kChecksumPrefixSize;
  for (const EntryChecksum& r : records) {
    PutText(record + kRecordNameAt, r.name, kMaxNameLength);
    Put32(record + kRecordSizeAt, uint32_t(r.size));
    Put32(record + kRecordHeaderCrcAt, r.header_crc);
    Put32(record + kRecordDataCrcAt, r.data_crc);
    record += kChecksumRecordSize;
  }
  size_t covered = data.size() - kChecksumTrailerSize;
  Put32(p + covered, ClosingCrc(part_header, entry_header, p, covered));
  return data;
}

std::string ChecksumSizeProblem(int32_t size) {
  bool fits = size >= ChecksumDataSize(0) && size <= ChecksumDataSize(kMaxChecksumRecords) &&
              (size - ChecksumDataSize(0)) % kChecksumRecordSize == 0;
  return fits ? "" : "its size " + std::to_string(size) + " is no checksum entry's";
}

ChecksumTable DecodeChecksums(const std::string& data, const HeaderBytes& part_header,
                              const HeaderBytes& entry_header) {
  ChecksumTable table;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(data.data());
  if (data.size() < size_t(ChecksumDataSize(0))) {
    table.problem = "it holds only " + std::to_string(data.size()) + " bytes";
  } else if (std::memcmp(p, kChecksumSignature, kChecksumSignatureSize) != 0) {
    table.problem = "it lacks the signature";
  } else if (int layout = Get16(p + kLayoutAt); layout != kChecksumLayout) {
    table.problem = "its layout " + std::to_string(layout) + " is unknown";
  } else if (int count = Get16(p + kCountAt); int64_t(data.size()) != ChecksumDataSize(count)) {
    table.problem = "its size does not fit its " + std::to_string(count) + " records";
  } else {
    size_t covered = data.size() - kChecksumTrailerSize;
    if (Get32(p + covered) != ClosingCrc(part_header, entry_header, p, covered)) {
      table.problem = "its own checksum does not match";
      return table;
    }
    table.records.resize(size_t(count));
    for (size_t i = 0; i < table.records.size() && table.sound(); ++i)
      table.problem = RecordProblem(p + kChecksumPrefixSize + i * kChecksumRecordSize, i, table.records[i]);
  }
  if (!table.sound()) table.records.clear();
  return table;
}

}  // namespace setup
