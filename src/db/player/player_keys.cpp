// The 25 keys of the player tables, built from a table's buffer, and the
// link keys by which a child's records are found from a parent's buffer.
#include <cassert>
#include <string>
#include <string_view>

#include "db/player/player_db.h"
#include "db/player/player_records.h"
#include "db/player/player_tables.h"
#include "db/records/record_dictionary.h"
#include "support/conversions.h"

namespace db {
namespace {

namespace d = dictionary;

// The name key is cut to 32 characters before it is cut to the key file's length. For example,
// "Lee" with "Christopher" gives "Lee" plus "Christop", upper-cased to "LEECHRISTOP".
constexpr int kNameKeyCut = 32;
constexpr int kFirstNameChars = 8;

// One child-parent pair. The link key is the first `length` characters of `field` in the parent's
// buffer, and it must match the front of the child's key `child_key` so that a prefix search finds
// the children.
struct Link {
  int child;
  int parent;
  int child_key;          // the child's key file that starts with the link
  std::string_view field; // the same name in both tables
  int length;
  bool upper;
};

// A child may have several parents; ATTEND has three. Each pair appears once, so FindLink's first
// match is the only one.
constexpr Link kLinks[] = {
    {d::kPlayergr, d::kPlayern, 1, "RECORD_NO", 3, false},
    {d::kPercent, d::kPlayern, 1, "RECORD_NO", 3, false},
    {d::kAttend, d::kPlayern, 1, "RECORD_NO", 3, false},
    {d::kOarank, d::kPlayern, 1, "RECORD_NO", 3, false},
    {d::kTournev, d::kTourn, 1, "SANCTION_NO", 10, true},
    {d::kAttend, d::kTournev, 3, "HASH", 3, false},
    {d::kOarank, d::kTournev, 3, "HASH", 3, false},
    {d::kClubgame, d::kClubdef, 1, "CLUB_NO", 6, false},
    {d::kClubsanc, d::kClubdef, 1, "CLUB_NO", 6, false},
    {d::kAttend, d::kClubgame, 3, "HASH", 3, false},
};

// A linear search by pair; null means the two tables are not linked.
const Link* FindLink(int child, int parent) {
  for (const Link& link : kLinks) {
    if (link.child == child && link.parent == parent) return &link;
  }
  return nullptr;
}

// Only the letters a to z change.
std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// A field's whole text (as its length byte counts it), by name.
class Fields {
 public:
  explicit Fields(int table) : record_(TableRecord(table)) {}
  std::string operator()(std::string_view name) const {
    const int number = record_.Layout().FieldNumber(name);
    assert(number != 0);
    return record_.Value(number);
  }
  std::string Date(std::string_view name) const { return support::DateToKey((*this)(name)); }

 private:
  RecordView record_;
};

// Serves PLAYERN and PLCHANGE, both read through PLAYERN's fields. Key 1 is the name, key 2 is the
// player number, and any other key number gives RECORD_NO.
std::string PlayerKey(int table, int key) {
  const Fields f(table);
  switch (key) {
    case 1: {
      std::string name = f("LAST_NAME") + f("FIRST_NAME").substr(0, kFirstNameChars);
      return Upper(name.substr(0, kNameKeyCut));
    }
    case 2: return support::PlayerNumberKey(f("PLAYER_NO"));
    default: return f("RECORD_NO");
  }
}

// Since a key number is at most 3, table * 10 + key gives each table-key pair its own case. Dates
// go through DateToKey before they are joined.
std::string JoinedKey(int table, int key) {
  const Fields f(table);
  switch (table * 10 + key) {
    case d::kPlayergr * 10 + 1: return f("RECORD_NO") + f("GROUP");
    // Upper-cased here, so the TOURNEV link built from this table's SANCTION_NO must be
    // upper-cased as well, or the children's prefix would not match.
    case d::kTourn * 10 + 1: return Upper(f("SANCTION_NO"));
    case d::kTournev * 10 + 1: return Upper(f("SANCTION_NO") + f("EVENT_CODE"));
    case d::kTournev * 10 + 2: return Upper(f("EVENT_NAME"));
    case d::kTournev * 10 + 3: return f("HASH");
    case d::kClubdef * 10 + 1: return f("CLUB_NO");
    case d::kClubgame * 10 + 1:
      return f("CLUB_NO") + f.Date("EVENT_DATE") + f("CLUB_SESS_NO") + f("SESSION_NO") + f("SECTION");
    case d::kClubgame * 10 + 2: return f("EVENT_NCODE") + f("SESSION_NO");
    case d::kClubgame * 10 + 3: return f("HASH");
    case d::kAttend * 10 + 1:
    case d::kOarank * 10 + 1: return f("RECORD_NO") + f("HASH") + f("SESSION_NO");
    case d::kAttend * 10 + 2:
    case d::kOarank * 10 + 2: return f("HASH") + f("SESSION_NO") + f("SECTION");
    case d::kAttend * 10 + 3:
    case d::kOarank * 10 + 3: return f("HASH") + f("RECORD_NO") + f("SESSION_NO");
    case d::kPercent * 10 + 1: return f("RECORD_NO") + f.Date("PERCENT_DATE");
    case d::kPercent * 10 + 2: return f("CLUB_NO") + f.Date("PERCENT_DATE") + f("CLUB_SESS_NO");
    case d::kPercent * 10 + 3: return f("HASH");
    case d::kClubsanc * 10 + 1: return f("CLUB_NO") + f("CLUB_SESS_NO") + f("GAME_TYPE");
    default: assert(false && "the table has no such key"); return {};
  }
}

}  // namespace

// The text is built in full (and upper-cased where the key asks) and only then cut to the key
// file's length.
std::string BuildKey(int table, int key) {
  const PlayerTableDef& def = PlayerTable(table);
  assert(key >= 1 && key <= def.key_count);
  const bool player = table == d::kPlayern || table == d::kPlchange;
  const std::string text = player ? PlayerKey(table, key) : JoinedKey(table, key);
  return text.substr(0, def.keys[key - 1].length);
}

// Cut and cased to match the front of the child's link key. For CLUBGAME under CLUBDEF, that is
// the first 6 characters of CLUB_NO.
std::string BuildLinkKey(int child, int parent) {
  const Link* link = FindLink(child, parent);
  if (link == nullptr) return {};
  const std::string text = Fields(parent)(link->field).substr(0, link->length);
  return link->upper ? Upper(text) : text;
}

int LinkKeyNumber(int child, int parent) {
  const Link* link = FindLink(child, parent);
  return link == nullptr ? 0 : link->child_key;
}

// Parents are tried by table number. For ATTEND with PLAYERN, TOURNEV and CLUBGAME all open, the
// result is 1.
int FirstOpenParent(int table) {
  for (int parent = 1; parent <= kPlayerTableCount; ++parent) {
    if (FindLink(table, parent) != nullptr && TableOpen(parent)) return parent;
  }
  return 0;
}

}  // namespace db
