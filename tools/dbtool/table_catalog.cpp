// The catalogue built from the databases' own table definitions, so that it
// never drifts from what the suite opens.
#include "table_catalog.h"

#include <algorithm>
#include <cctype>

#include "db/player/player_tables.h"
#include "db/tournament/record_dictionary.h"
#include "db/tournament/tournament_tables.h"

namespace dbtool {
namespace {

namespace d = db::dictionary;

// The 3-byte number of a CLUBGAME record starts from 08 00 00.
constexpr int32_t kClubGameNumberBase = 524288;

TableSpec PlayerSpec(int t) {
  const db::PlayerTableDef& def = db::PlayerTable(t);
  TableSpec spec{Database::kPlayer, t, "", std::string(def.data_file), def.record_size, {}, {}, &db::PlayerLayout(t)};
  spec.name = spec.data_file.substr(0, spec.data_file.find('.'));
  if (def.HasLevelSizes()) {
    for (int size : def.level_sizes)
      if (size != def.record_size) spec.older_sizes.push_back(size);
  }
  for (int k = 0; k < def.key_count; ++k)
    spec.keys.push_back({std::string(def.keys[size_t(k)].file), def.keys[size_t(k)].length, def.keys[size_t(k)].duplicates});
  switch (t) {
    case d::kPlayern:
    case d::kPlchange: spec.numbering_field = spec.layout->FieldNumber("RECORD_NO"); break;
    case d::kTournev: spec.numbering_field = spec.layout->FieldNumber("HASH"); break;
    case d::kClubgame:
      spec.numbering_field = spec.layout->FieldNumber("HASH");
      spec.numbering_base = kClubGameNumberBase;
      break;
    default: break;
  }
  return spec;
}

TableSpec TournamentSpec(int t) {
  const db::TournamentTableDef& def = db::TournamentTable(t);
  TableSpec spec{Database::kTournament, t, "", std::string(def.data_file), def.record_size, {}, {},
                 &db::TournamentLayout(t)};
  spec.name = spec.data_file.substr(0, spec.data_file.find('.'));
  for (int k = 0; k < def.key_count; ++k)
    spec.keys.push_back({std::string(def.keys[size_t(k)].file), def.keys[size_t(k)].length, def.keys[size_t(k)].duplicates});
  if (t == d::kFinvoice) spec.numbering_field = 5;
  return spec;
}

std::string Upper(std::string text) {
  for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

const std::vector<TableSpec>& AllTables() {
  static const std::vector<TableSpec> tables = [] {
    std::vector<TableSpec> all;
    for (int t = 1; t <= db::kPlayerTableCount; ++t) all.push_back(PlayerSpec(t));
    for (int t = 1; t <= db::kTournamentTableCount; ++t) all.push_back(TournamentSpec(t));
    return all;
  }();
  return tables;
}

const TableSpec* FindTable(const std::string& name) {
  const std::string wanted = Upper(name);
  const auto it = std::find_if(AllTables().begin(), AllTables().end(), [&](const TableSpec& t) {
    return t.name == wanted || t.data_file == wanted;
  });
  return it == AllTables().end() ? nullptr : &*it;
}

}  // namespace dbtool
