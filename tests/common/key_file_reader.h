// The independent key-file reader, shared with dbtool (tools/file_check),
// under the names the tests have always used.
#pragma once
#include "file_check/key_file_reader.h"

namespace testing_support {

using file_check::KeyEntry;
using file_check::KeyFileReport;
using file_check::ReadKeyFile;

}  // namespace testing_support
