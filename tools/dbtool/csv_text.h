// RFC 4180 text: fields separated by commas, records ended by CR LF, a field
// that holds a comma, a double quote, a CR or a LF in double quotes with its
// double quotes doubled.
#pragma once
#include <string>
#include <vector>

#include "column_value.h"

namespace dbtool {

std::string CsvField(const std::string& text);

// A value as a CSV field: null empty, numbers in decimal (reals in the
// fewest digits that read back the same), texts as they are, blobs as dump
// shows them (\xHH for a byte outside printable ASCII, \\ for a backslash).
std::string CsvValue(const ColumnValue& value);

// One record: the fields joined by commas, CR LF at the end.
std::string CsvRecord(const std::vector<std::string>& fields);

}  // namespace dbtool
