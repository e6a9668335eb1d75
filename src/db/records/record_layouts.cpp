// Look-ups of the field dictionary by table number.
#include "db/records/record_layouts.h"

#include "db/records/record_dictionary.h"

namespace db {

const RecordLayout& PlayerLayout(int table) {
  assert(table >= 1 && table <= kPlayerTableCount);
  return dictionary::kPlayerLayouts[table - 1];
}

const RecordLayout& TournamentLayout(int table) {
  assert(table >= 1 && table <= kTournamentTableCount);
  return dictionary::kTournamentLayouts[table - 1];
}

}  // namespace db
