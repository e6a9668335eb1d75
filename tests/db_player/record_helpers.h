// Field access by name on the player tables' buffers, for the tests.
#pragma once
#include <string>

#include "db/player/player_records.h"

namespace player_test {

inline int FieldNo(int table, const std::string& name) { return db::PlayerLayout(table).FieldNumber(name); }

inline void Put(int table, const std::string& name, const std::string& value) {
  db::TableRecord(table).Set(FieldNo(table, name), value);
}

inline std::string Get(int table, const std::string& name) {
  return db::TableRecord(table).Value(FieldNo(table, name));
}

inline int LengthOf(int table, const std::string& name) {
  return db::TableRecord(table).Length(FieldNo(table, name));
}

}  // namespace player_test
