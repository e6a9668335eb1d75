// The field dictionary: layout sizes, the sizes of the older formats falling
// on field boundaries, and the offsets the record check works with.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "db/records/record_layouts.h"

namespace {

// Each table's name, field count and size; FieldEnd of the last field equals the size, so no bytes
// follow the last field.
TEST(RecordLayouts, SizesAndFieldCounts) {
  struct Case {
    bool player;
    int table;
    const char* name;
    int fields;
    int size;
  };
  const Case cases[] = {
      {true, 1, "PLAYERN", 32, 330},   {true, 2, "PLAYERGR", 3, 16},
      {true, 3, "TOURN", 8, 100},      {true, 4, "TOURNEV", 19, 117},
      {true, 5, "CLUBDEF", 14, 230},   {true, 6, "CLUBGAME", 39, 324},
      {true, 7, "ATTEND", 17, 64},     {true, 8, "PERCENT", 7, 40},
      {true, 9, "CLUBSANC", 8, 82},    {true, 10, "OARANK", 16, 62},
      {true, 11, "PLCHANGE", 32, 330},
      {false, 1, "FTINFO", 82, 942},   {false, 2, "FWKSHEET", 15, 182},
      {false, 3, "FINVOICE", 27, 252}, {false, 4, "FINVITEM", 12, 84},
      {false, 5, "FBALANCE", 9, 88},   {false, 6, "FOFS", 9, 88},
      {false, 7, "TDINFO", 8, 115},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const db::RecordLayout& layout = c.player ? db::PlayerLayout(c.table)
                                              : db::TournamentLayout(c.table);
    EXPECT_EQ(layout.Name(), c.name);
    EXPECT_EQ(layout.FieldCount(), c.fields);
    EXPECT_EQ(layout.Size(), c.size);
    EXPECT_EQ(layout.FieldEnd(layout.FieldCount()), c.size);
  }
}

// Each older format holds a prefix of the current fields: its record size is
// the end of the last field it has.
TEST(RecordLayouts, OlderFormatsEndOnFieldBoundaries) {
  // Each older size must equal FieldEnd of that format's last field.
  struct Case {
    int table;
    int size;
    const char* last_field;
  };
  const Case cases[] = {
      {1, 214, "COUNTRY"},   {1, 192, "ZIP"},       {4, 102, "STRATS"},
      {5, 150, "CLUB_TYPE"}, {5, 141, "CLUB_ZIP"},  {6, 192, "GAME_FILE"},
      {6, 162, "TABLES"},    {7, 40, "STRATUM"},    {7, 38, "SESSION_NO"},
      {10, 50, "STRATUM"},   {11, 214, "COUNTRY"},  {11, 192, "ZIP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.table << " " << c.last_field);
    const db::RecordLayout& layout = db::PlayerLayout(c.table);
    const int field = layout.FieldNumber(c.last_field);
    // FieldNumber returns 0 for an unknown name; the assertion stops the case before FieldEnd is
    // asked about field 0.
    ASSERT_NE(field, 0);
    EXPECT_EQ(layout.FieldEnd(field), c.size);
  }
}

// Each field is a length byte followed by its data, starting at offset 4.
TEST(RecordLayouts, OffsetsFollowTheWidths) {
  const db::RecordLayout& playern = db::PlayerLayout(1);
  EXPECT_EQ(playern.LengthOffset(1), 4);
  // CITY is PLAYERN's fifth field: the first field takes 9 bytes and the next three take 2 each,
  // so its length byte is at 19.
  EXPECT_EQ(playern.LengthOffset(playern.FieldNumber("CITY")), 4 + 9 + 2 + 2 + 2);
  EXPECT_EQ(playern.LengthOffset(playern.FieldNumber("RECORD_NO")), 119);
  // SPARE is the last field: 36 data bytes plus its length byte end at 330, so the byte sits 37
  // from the end.
  EXPECT_EQ(playern.LengthOffset(playern.FieldNumber("SPARE")), 330 - 37);
  const db::RecordLayout& ftinfo = db::TournamentLayout(1);
  // FTINFO's last field holds 187 characters, so its length byte sits 188 before 942.
  EXPECT_EQ(ftinfo.LengthOffset(82), 942 - 188);
  EXPECT_EQ(ftinfo.Width(44), 10);
}

// In each player table every field has a non-empty, unique name that maps back to its own number.
TEST(RecordLayouts, NamesAreUniqueAndPlchangeHasPlayernFields) {
  for (int table = 1; table <= db::kPlayerTableCount; ++table) {
    const db::RecordLayout& layout = db::PlayerLayout(table);
    SCOPED_TRACE(std::string(layout.Name()));
    std::set<std::string> names;
    for (int i = 1; i <= layout.FieldCount(); ++i) {
      EXPECT_FALSE(layout.Field(i).name.empty()) << i;
      EXPECT_TRUE(names.insert(std::string(layout.Field(i).name)).second) << i;
      EXPECT_EQ(layout.FieldNumber(layout.Field(i).name), i);
    }
  }
  const db::RecordLayout& playern = db::PlayerLayout(1);
  const db::RecordLayout& plchange = db::PlayerLayout(11);
  // PLCHANGE must match PLAYERN's widths field by field, which is why it converts the same way.
  for (int i = 1; i <= playern.FieldCount(); ++i) EXPECT_EQ(plchange.Width(i), playern.Width(i));
  EXPECT_EQ(playern.FieldNumber("NO_SUCH_FIELD"), 0);
}

TEST(RecordLayouts, LastVariableFields) {
  // One value per player table in table order; tables 2, 8 and 9 give 0, and CLUBGAME's 39 is its
  // last field.
  const int expected[db::kPlayerTableCount] = {31, 0, 8, 19, 14, 39, 17, 0, 0, 16, 31};
  for (int table = 1; table <= db::kPlayerTableCount; ++table) {
    EXPECT_EQ(db::PlayerLayout(table).LastVariableField(), expected[table - 1]) << table;
  }
}

}  // namespace
