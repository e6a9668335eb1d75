// One key file against its data file: the tree itself through the
// independent reader, then every entry against the records. Every valid live
// record has exactly its key with its record number; no entry points at a
// free slot, a lost slot or past the end of the data file.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "data_file.h"
#include "table_catalog.h"

namespace dbtool {

// The keys the data file's valid live records ought to have in one key
// file, by record number.
using ExpectedKeys = std::map<int32_t, std::string>;

struct KeyFileResult {
  std::vector<std::string> problems;
  int entries = 0;
  int height = 0;
};

// damaged: the live records that failed the record check; entries pointing
// at them are left to the data file's report.
KeyFileResult CheckKeyFile(const std::string& host_path, const KeyInfo& key, const DataFileReport& data,
                           const ExpectedKeys& expected, const std::vector<int32_t>& damaged);

}  // namespace dbtool
