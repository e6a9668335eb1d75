// Package bytes for tests, written from the format tables alone (sharing no
// code with the reader): 31-byte headers, whole parts, and parts led by a
// checksum entry. CRC-32s come from zlib directly.
#pragma once
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

namespace package_bytes {

struct Entry {
  std::string name;
  std::string data;
  uint32_t date = 0x5A8C6000;  // 2025-04-12 12:00:00
};

// Where DISK1.EXE holds the marker when a test does not say: the first
// place the setup looks.
inline constexpr int64_t kDefaultMarkerAt = 58000;

inline void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF);
}

// One header; lengths are written as given (a test may make them too long).
inline std::string Header(const std::string& name, int32_t size, uint32_t date, const std::string& version,
                          int name_length = -1) {
  std::string h;
  h += char(name_length < 0 ? int(name.size()) : name_length);
  std::string field = name.substr(0, 12);
  field.resize(12, '\0');
  h += field;
  Put32(h, uint32_t(size));
  Put32(h, date);
  h += '\0';
  h += char(version.size());
  std::string v = version.substr(0, 8);
  v.resize(8, '\0');
  h += v;
  return h;
}

inline std::string Entries(const std::vector<Entry>& entries) {
  std::string out;
  for (const auto& e : entries) out += Header(e.name, int32_t(e.data.size()), e.date, "") + e.data;
  return out;
}

// DISK2.BIN / DISK3.BIN.
inline std::string Part(const std::string& version, const std::vector<Entry>& entries) {
  return Header("", 0, 0, version) + Entries(entries);
}

// DISK1.EXE: the leading program, padded with zeros to marker_at, the marker,
// package header, leading-program header, entries.
inline std::string Disk1(const std::string& version, const Entry& lead, const std::vector<Entry>& entries,
                         int64_t marker_at = kDefaultMarkerAt) {
  std::string out = lead.data;
  out.resize(size_t(marker_at), '\0');
  out += "etamyllaT";
  out += Header("", 0, 0, version);
  out += Header(lead.name, int32_t(lead.data.size()), lead.date, "");
  return out + Entries(entries);
}

inline uint32_t Crc(const std::string& bytes) {
  return uint32_t(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())));
}

// The CRC-32 as a log shows it: 8 upper-case hex digits.
inline std::string CrcHex(const std::string& bytes) {
  char text[9];
  std::snprintf(text, sizeof text, "%08X", unsigned(Crc(bytes)));
  return text;
}

// An entry as it is listed in a checksum entry: its header bytes and data.
struct Written {
  std::string header, data;
};

// The checksum entry (header and data) that lists `entries`, in a part
// whose part header (DISK1.EXE: package header) is `part_header`.
inline std::string ChecksumEntry(const std::string& part_header, const std::vector<Written>& entries) {
  std::string data = std::string("TMCRC32\x1A", 8);
  data += char(1);
  data += char(0);
  data += char(entries.size() & 0xFF);
  data += char(entries.size() >> 8);
  uint32_t newest = 0;
  for (const auto& e : entries) {
    data += e.header.substr(0, 17);  // name length, name (zeros past it), size
    Put32(data, Crc(e.header));
    Put32(data, Crc(e.data));
    newest = std::max(newest, uint32_t(uint8_t(e.header[17])) | uint32_t(uint8_t(e.header[18])) << 8 |
                                  uint32_t(uint8_t(e.header[19])) << 16 | uint32_t(uint8_t(e.header[20])) << 24);
  }
  std::string header = Header("~TMSUMS.CRC", int32_t(data.size() + 4), newest, "");
  Put32(data, Crc(part_header + header + data));
  return header + data;
}

inline std::vector<Written> AsWritten(const std::vector<Entry>& entries) {
  std::vector<Written> written;
  for (const auto& e : entries) written.push_back({Header(e.name, int32_t(e.data.size()), e.date, ""), e.data});
  return written;
}

// DISK2.BIN / DISK3.BIN led by a checksum entry.
inline std::string CheckedPart(const std::string& version, const std::vector<Entry>& entries) {
  std::string part_header = Header("", 0, 0, version);
  return part_header + ChecksumEntry(part_header, AsWritten(entries)) + Entries(entries);
}

// DISK1.EXE with a checksum entry behind the leading-program header.
inline std::string CheckedDisk1(const std::string& version, const Entry& lead, const std::vector<Entry>& entries,
                                int64_t marker_at = kDefaultMarkerAt) {
  std::string out = lead.data;
  out.resize(size_t(marker_at), '\0');
  std::string package_header = Header("", 0, 0, version);
  std::vector<Written> listed = {{Header(lead.name, int32_t(lead.data.size()), lead.date, ""), lead.data}};
  for (const auto& w : AsWritten(entries)) listed.push_back(w);
  out += "etamyllaT" + package_header + listed[0].header;
  return out + ChecksumEntry(package_header, listed) + Entries(entries);
}

// Bytes 0..n-1 of a recognisable pattern.
inline std::string Pattern(size_t n, unsigned seed = 1) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = char((i * 31 + seed * 7 + i / 251) & 0xFF);
  return s;
}

}  // namespace package_bytes
