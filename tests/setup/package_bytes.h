// Package bytes for tests, written from the format table alone (sharing no
// code with the reader): 31-byte headers and whole parts.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace package_bytes {

struct Entry {
  std::string name;
  std::string data;
  uint32_t date = 0x5A8C6000;  // 2025-04-12 12:00:00
};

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
                         int64_t marker_at = 58000) {
  std::string out = lead.data;
  out.resize(size_t(marker_at), '\0');
  out += "etamyllaT";
  out += Header("", 0, 0, version);
  out += Header(lead.name, int32_t(lead.data.size()), lead.date, "");
  return out + Entries(entries);
}

// Bytes 0..n-1 of a recognisable pattern.
inline std::string Pattern(size_t n, unsigned seed = 1) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = char((i * 31 + seed * 7 + i / 251) & 0xFF);
  return s;
}

}  // namespace package_bytes
