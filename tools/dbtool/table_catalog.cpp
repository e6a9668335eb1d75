// The catalogue built from the databases' own table definitions, so that it
// never drifts from what the suite opens.
#include "table_catalog.h"

#include <algorithm>
#include <cctype>

#include "db/player/player_tables.h"
#include "db/repair/repair_catalogue.h"
#include "db/records/record_dictionary.h"
#include "db/tournament/tournament_tables.h"

namespace dbtool {
namespace {

namespace d = db::dictionary;

// The short name is the data file up to its first dot, so "PLAYERN.DAT" gives "PLAYERN"; a name
// without a dot stays whole, since find returns npos and substr then keeps everything.
TableInfo PlayerTableInfo(int t) {
  const db::PlayerTableDef& def = db::PlayerTable(t);
  TableInfo info{Database::kPlayer, t, "", std::string(def.data_file), def.record_size, {}, {}, &db::PlayerLayout(t)};
  info.name = info.data_file.substr(0, info.data_file.find('.'));
  // Only level sizes that differ from the current record size are kept as older formats, so the
  // current size never appears in older_sizes.
  if (def.HasLevelSizes()) {
    for (int size : def.level_sizes)
      if (size != def.record_size) info.older_sizes.push_back(size);
  }
  for (int k = 0; k < def.key_count; ++k)
    info.keys.push_back({std::string(def.keys[size_t(k)].file), def.keys[size_t(k)].length, def.keys[size_t(k)].duplicates});
  // The numbering fields as the repair keeps them in the header.
  info.numbering_field = db::repair::PlayerNumbering(t).field;
  // The clubgame table is the only player table given a numbering base; every other table keeps
  // the default 0.
  if (t == d::kClubgame) info.numbering_base = db::repair::kClubgameNumberBase;
  return info;
}

// Tournament definitions give no level sizes, so older_sizes stays empty here, and numbering_base
// stays 0.
TableInfo TournamentTableInfo(int t) {
  const db::TournamentTableDef& def = db::TournamentTable(t);
  TableInfo info{Database::kTournament, t, "", std::string(def.data_file), def.record_size, {}, {},
                 &db::TournamentLayout(t)};
  info.name = info.data_file.substr(0, info.data_file.find('.'));
  for (int k = 0; k < def.key_count; ++k)
    info.keys.push_back({std::string(def.keys[size_t(k)].file), def.keys[size_t(k)].length, def.keys[size_t(k)].duplicates});
  info.numbering_field = db::repair::TournamentNumbering(t).field;
  return info;
}

std::string Upper(std::string text) {
  for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

// Built once on the first call and never changed afterwards, so the pointers that FindTable hands
// out stay valid for the rest of the program.
const std::vector<TableInfo>& AllTables() {
  static const std::vector<TableInfo> tables = [] {
    std::vector<TableInfo> all;
    for (int t = 1; t <= db::kPlayerTableCount; ++t) all.push_back(PlayerTableInfo(t));
    for (int t = 1; t <= db::kTournamentTableCount; ++t) all.push_back(TournamentTableInfo(t));
    return all;
  }();
  return tables;
}

// A field with no dictionary name is shown by its index, e.g. field 3 as "F3".
std::string ColumnName(const db::RecordLayout& layout, int i) {
  const std::string_view name = layout.Field(i).name;
  return name.empty() ? "F" + std::to_string(i) : std::string(name);
}

// Only the query is upper-cased, so "playern" and "playern.dat" both find a table whose catalogue
// names are kept in upper case.
const TableInfo* FindTable(const std::string& name) {
  const std::string wanted = Upper(name);
  const auto it = std::find_if(AllTables().begin(), AllTables().end(), [&](const TableInfo& t) {
    return t.name == wanted || t.data_file == wanted;
  });
  return it == AllTables().end() ? nullptr : &*it;
}

}  // namespace dbtool
