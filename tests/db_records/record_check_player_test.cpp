// The record check of the player tables: sound records, damaged records, and
// the conversions of the older formats.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/records/record_check.h"
#include "db/records/record_layouts.h"
#include "db_records/record_test_record.h"
#include "db/records/record_dictionary.h"

namespace {

using record_testing::Bytes;
using record_testing::TestRecord;

using db::dictionary::kPlayern;
using db::dictionary::kTourn;
using db::dictionary::kTournev;
using db::dictionary::kClubdef;
using db::dictionary::kClubgame;
using db::dictionary::kPlchange;

bool Check(int table, TestRecord& record, int record_size, bool lookup = false) {
  return db::CheckPlayerRecord(table, record.bytes(), record_size, lookup);
}

// Each player table is filled field by field with capital letters, checked at its full layout size
// with lookup on, and must pass with not one byte changed, length bytes included.
TEST(CheckPlayerRecord, SoundRecordsPassUnchanged) {
  // Tables are numbered from 1, so the loop runs up to and including kPlayerTableCount.
  for (int table = 1; table <= db::kPlayerTableCount; ++table) {
    const db::RecordLayout& layout = db::PlayerLayout(table);
    SCOPED_TRACE(std::string(layout.Name()));
    TestRecord record(layout, 'X');
    for (int field = 1; field <= layout.FieldCount(); ++field) {
      // The modulo keeps the fill a capital letter for tables with more than 26 fields, such as
      // the 39 of CLUBGAME, so letters repeat there.
      record.Fill(field, static_cast<char>('A' + field % 26));
    }
    // A copy taken before the check; comparing against it afterwards shows the check rewrote
    // nothing, not even a length byte it already found right.
    const std::vector<uint8_t> before = record.data();
    EXPECT_TRUE(Check(table, record, layout.Size(), true));
    EXPECT_EQ(record.data(), before);
  }
}

// A length byte that marks no known older format damages the record; the
// walk still sets it to the field's width.
TEST(CheckPlayerRecord, UnknownMismatchIsDamaged) {
  // One damaged field: its table, its name, and the length byte written into it.
  struct Case {
    int table;
    const char* field;
    int length;
  };
  // The lengths come next to ones the check does convert: TOURN_CITY at 20 is an older format (see
  // TournOlderFormat) but 17 here is damage, and TOURNEV's E_EXTRA is converted at 1 but DBADDF at
  // 5 is not.
  const Case cases[] = {
      {kPlayern, "CITY", 15},        {kPlayern, "PLAYER_NO", 0},
      {kPlayern, "EMAIL", 30},       {2, "GROUP", 2},
      {kTourn, "TOURN_CITY", 17},    {kTourn, "UNIT_NO", 2},
      {kTourn, "TOURN_NAME", 20},    {kTournev, "DBADDF", 5},
      {kTournev, "HASH", 1},         {kTournev, "EVENT_NAME", 30},
      {kClubdef, "CLUB_NAME", 30},   {kClubdef, "CLUB_TYPE", 0},
      {kClubgame, "EVENT_NAME", 26}, {kClubgame, "FEE_CODE", 2},
      {7, "SPARE", 0},               {8, "PERCENT", 4},
      {9, "TIME", 5},                {10, "SPARE", 3},
      {kPlchange, "CITY", 20},
  };
  for (const Case& c : cases) {
    const db::RecordLayout& layout = db::PlayerLayout(c.table);
    SCOPED_TRACE(testing::Message() << layout.Name() << " " << c.field);
    TestRecord record(layout);
    record.SetLength(c.field, c.length);
    // The check reports failure for the whole record, with the default lookup off.
    EXPECT_FALSE(Check(c.table, record, layout.Size()));
    // Even when it reports damage, the check leaves the field's length byte equal to the layout
    // width, so a second check of the same bytes would find that byte sound.
    EXPECT_EQ(record.Length(c.field), layout.Width(record.Field(c.field)));
  }
}

// A length byte is outside input: one above the width never makes the check
// read past the field.
TEST(CheckPlayerRecord, LengthBytesAboveTheWidth) {
  // E_EXTRA holds three bytes, but its length byte claims 255.
  TestRecord tournev(db::PlayerLayout(kTournev));
  tournev.Set("E_EXTRA", Bytes({1, 2, 3}));
  tournev.SetLength("E_EXTRA", 255);
  // A size of 102 selects the older TOURNEV format, which ends at STRATS; DBADDF is rebuilt as a
  // zero byte followed by the three E_EXTRA bytes, so only those three are read.
  EXPECT_TRUE(Check(kTournev, tournev, 102));
  EXPECT_EQ(tournev.Chars("DBADDF"), Bytes({0, 1, 2, 3}));
  // Because E_EXTRA's own length byte was wrong it is also blanked, unlike TournevOlderFormats,
  // where a sound E_EXTRA keeps its bytes.
  EXPECT_EQ(tournev.Chars("E_EXTRA"), "   ");

  // Filled with '?' so any field the check leaves alone is easy to tell from one it rewrote.
  TestRecord clubgame(db::PlayerLayout(kClubgame), '?');
  clubgame.SetLength("GAME_RESERVE", 255);
  clubgame.SetLength("SPARE", 255);
  // 322 is the size a current CLUBGAME record is checked at here, two bytes below the layout's
  // 324.
  EXPECT_TRUE(Check(kClubgame, clubgame, 322));
  // SPARE is rebuilt from TABLE_RATE; a rate of '?' characters gives N, as a blank rate does in
  // ClubgameSpareFromTableRate.
  EXPECT_EQ(clubgame.Chars("SPARE"), "N");
  EXPECT_EQ(clubgame.Length("GAME_RESERVE"), 22);
}

// ---- PLAYERN ----

TEST(CheckPlayerRecord, PlayernWrongSpareIsConverted) {
  // A current 330-byte PLAYERN record whose only wrong length byte is SPARE's.
  TestRecord record(db::PlayerLayout(kPlayern));
  record.Set("STREET1", "12 HIGH STREET");
  record.Set("FEE_CODE", "N");
  record.Set("ELIG_PTS", Bytes({0, 0, 1, 2}));
  // SPARE's bytes are filled with '#' so the test shows its content is blanked, not just its
  // length byte rewritten.
  record.Fill(record.Field("SPARE"), '#');
  // 20 is taken as an older SPARE and converted, so the check still passes.
  record.SetLength("SPARE", 20);
  EXPECT_TRUE(Check(kPlayern, record, 330));
  EXPECT_EQ(record.Length("SPARE"), 36);
  EXPECT_EQ(record.Chars("SPARE"), std::string(36, ' '));
  // STREET1 is 30 wide: the 14 characters of the street plus 16 blanks.
  EXPECT_EQ(record.Chars("STREET1"), "12 HIGH STREET" + std::string(16, ' '));
  EXPECT_EQ(record.Chars("FEE_CODE"), "N");
  // FEE_CODE and ELIG_PTS had sound length bytes, so the conversion leaves their values as they
  // were.
  EXPECT_EQ(record.Chars("ELIG_PTS"), Bytes({0, 0, 1, 2}));
}

// Records of the 214- and 192-byte formats: the street moves to STREET1, the
// fields the format lacked are blanked, FEE_CODE and ELIG_PTS get their
// values when their length bytes are wrong.
TEST(CheckPlayerRecord, PlayernOlderFormats) {
  struct Case {
    int record_size;
    bool district_blanked;
  };
  // 214-byte records end at COUNTRY and 192-byte ones at ZIP, so only the smaller format lacks the
  // fields between them.
  for (const Case& c : {Case{214, false}, Case{192, true}}) {
    SCOPED_TRACE(c.record_size);
    // The '?' fill marks the fields the format already had; PAID_THRU keeps it at 214 and is
    // blanked at 192.
    TestRecord record(db::PlayerLayout(kPlayern), '?');
    // The street is given in STREET2, the slot older formats used, and must come out in STREET1.
    record.Set("STREET2", "7 OLD ROAD");
    record.Set("DISTRICT_NO", "12");
    record.Set("COUNTRY", "NL");
    record.Set("STATE", "NF");
    // A valid letter-led number, which the fee step turns into fee code L.
    record.Set("PLAYER_NO", "J123459");
    record.Set("FEE_CODE", "S");
    // A zero length byte marks FEE_CODE as wrong, so its S is discarded rather than mapped to J as
    // it is when sound (see FeeCodeStep).
    record.SetLength("FEE_CODE", 0);
    record.SetLength("ELIG_PTS", 0);
    record.SetLength("SPARE", 0);
    // Lookup is off here, so CAT_B plays no part.
    EXPECT_TRUE(Check(kPlayern, record, c.record_size));
    EXPECT_EQ(record.Chars("STREET1"), "7 OLD ROAD" + std::string(20, ' '));
    // STREET2 is left blank, 26 wide, once its street has moved.
    EXPECT_EQ(record.Chars("STREET2"), std::string(26, ' '));
    EXPECT_EQ(record.Chars("EMAIL"), std::string(40, ' '));
    EXPECT_EQ(record.Chars("DISTRICT_NO"), c.district_blanked ? "  " : "12");
    EXPECT_EQ(record.Chars("PAID_THRU"), c.district_blanked ? "      " : "??????");
    // A blanked COUNTRY is no longer NL.
    EXPECT_EQ(record.Chars("COUNTRY"), c.district_blanked ? "  " : "NN");
    EXPECT_EQ(record.Chars("STATE"), "NL");
    // The wrong FEE_CODE was blanked, then filled from the player number.
    EXPECT_EQ(record.Chars("FEE_CODE"), "L");
    // ELIG_PTS had a wrong length byte, so it is reset to four zero bytes.
    EXPECT_EQ(record.Chars("ELIG_PTS"), Bytes({0, 0, 0, 0}));
    EXPECT_EQ(record.Chars("SPARE"), std::string(36, ' '));
    // After the conversion each rewritten field's length byte equals its width.
    for (const char* field : {"FEE_CODE", "ELIG_PTS", "SPARE", "STREET1"}) {
      EXPECT_EQ(record.Length(field), record.Width(record.Field(field))) << field;
    }
  }
}

// The fee-code step of the PLAYERN conversion, run case by case on the player number, the old fee
// code, CAT_B and lookup.
TEST(CheckPlayerRecord, FeeCodeStep) {
  struct Case {
    const char* player_no;
    const char* fee_code;
    const char* cat_b;
    bool lookup;
    const char* want_fee;
    const char* want_cat_b;
    const char* want_player_no;
  };
  // A blank fee code is derived from the number: digit-led gives N, letter-led gives L, a wrong
  // check digit leaves it blank, and a leading 0 is rewritten as the letter O before the number is
  // read as letter-led. A sound S becomes J, and N with CAT_B T becomes P with CAT_B blanked only
  // when lookup is on.
  const Case cases[] = {
      {"1000004", " ", "A", false, "N", "A", "1000004"},  // digit-led, valid
      {"J123459", " ", "A", false, "L", "A", "J123459"},  // letter-led, valid
      {"J123456", " ", "A", false, " ", "A", "J123456"},  // wrong check digit
      {"0000002", " ", "A", false, "L", "A", "O000002"},  // 0 read as O
      {"J123459", "S", "A", false, "J", "A", "J123459"},
      {"J123459", "N", "T", true, "P", " ", "J123459"},
      {"J123459", "N", "T", false, "N", "T", "J123459"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.player_no << " " << c.fee_code << c.cat_b << c.lookup);
    TestRecord record(db::PlayerLayout(kPlayern));
    record.Set("PLAYER_NO", c.player_no);
    record.Set("FEE_CODE", c.fee_code);
    record.Set("CAT_B", c.cat_b);
    // ELIG_PTS is 4 wide, so a length of 3 is wrong.
    record.SetLength("ELIG_PTS", 3);  // runs the conversion, SPARE sound
    // Size 330 is current, so only the ELIG_PTS mismatch sends the record through the conversion.
    EXPECT_TRUE(Check(kPlayern, record, 330, c.lookup));
    EXPECT_EQ(record.Chars("FEE_CODE"), c.want_fee);
    EXPECT_EQ(record.Chars("CAT_B"), c.want_cat_b);
    EXPECT_EQ(record.Chars("PLAYER_NO"), c.want_player_no);
  }
}

// PLCHANGE has PLAYERN's layout and is brought up to date the same way.
TEST(CheckPlayerRecord, PlchangeConvertsLikePlayern) {
  // PLCHANGE checked at the 214-byte size, with SPARE's length byte zeroed.
  TestRecord record(db::PlayerLayout(kPlchange));
  record.Set("STREET2", "3 LANE");
  record.SetLength("SPARE", 0);
  EXPECT_TRUE(Check(kPlchange, record, 214));
  // STREET1 is 30 wide: the 6 characters of the street plus 24 blanks.
  EXPECT_EQ(record.Chars("STREET1"), "3 LANE" + std::string(24, ' '));
  // SPARE ends at its full width of 36.
  EXPECT_EQ(record.Length("SPARE"), 36);
}

// ---- TOURN ----

TEST(CheckPlayerRecord, TournOlderFormat) {
  // The older TOURN format is recognised inside a 100-byte record by its length bytes, not by its
  // size.
  TestRecord record(db::PlayerLayout(kTourn));
  record.Set("TOURN_CITY", "UTRECHT");
  record.Set("UNIT_NO", "123");
  record.Set("DISTRICT_NO", "45");
  // TOURN_CITY at 20, TOURN_NAME at 30 and a zero SPARE together mark the older format.
  record.SetLength("TOURN_CITY", 20);
  record.SetLength("TOURN_NAME", 30);
  record.SetLength("SPARE", 0);
  record.Fill(record.Field("SPARE"), '#');
  EXPECT_TRUE(Check(kTourn, record, 100));
  // The city is cut down to 16: the 7 letters of UTRECHT plus 9 blanks.
  EXPECT_EQ(record.Length("TOURN_CITY"), 16);
  EXPECT_EQ(record.Chars("TOURN_CITY"), "UTRECHT" + std::string(9, ' '));
  EXPECT_EQ(record.Length("TOURN_NAME"), 25);
  // In this format UNIT_NO and DISTRICT_NO are reset to zeros whatever they held.
  EXPECT_EQ(record.Chars("UNIT_NO"), "000");
  EXPECT_EQ(record.Chars("DISTRICT_NO"), "00");
  // SPARE's '#' fill is replaced by its 5 blanks.
  EXPECT_EQ(record.Chars("SPARE"), "     ");
}

// Without the older TOURN_CITY length, a 4-wide DISTRICT_NO and a 30-wide TOURN_NAME are handled
// on their own.
TEST(CheckPlayerRecord, TournWideDistrictAndName) {
  TestRecord record(db::PlayerLayout(kTourn));
  record.Set("UNIT_NO", "123");
  record.Set("DISTRICT_NO", "45");
  record.SetLength("DISTRICT_NO", 4);
  record.SetLength("TOURN_NAME", 30);
  record.Fill(record.Field("SPARE"), '#');
  EXPECT_TRUE(Check(kTourn, record, 100));
  // Unlike TournOlderFormat, UNIT_NO keeps its value; only DISTRICT_NO is zeroed.
  EXPECT_EQ(record.Chars("UNIT_NO"), "123");
  EXPECT_EQ(record.Chars("DISTRICT_NO"), "00");
  EXPECT_EQ(record.Length("TOURN_NAME"), 25);
  EXPECT_EQ(record.Chars("SPARE"), "#####");  // sound, kept
}

// ---- TOURNEV ----

TEST(CheckPlayerRecord, TournevOneByteExtraBecomesThreeBytes) {
  // A current 117-byte TOURNEV whose E_EXTRA holds a single byte.
  TestRecord record(db::PlayerLayout(kTournev));
  record.Put("E_EXTRA", Bytes({5}));
  record.SetLength("E_EXTRA", 1);
  record.Set("STRAT_LETTERS", "ABC");
  record.Set("DBADDF", Bytes({0, 0, 0, 9}));
  EXPECT_TRUE(Check(kTournev, record, 117));
  EXPECT_EQ(record.Length("E_EXTRA"), 3);
  // The one byte is right-aligned in three, with two zero bytes in front.
  EXPECT_EQ(record.Chars("E_EXTRA"), Bytes({0, 0, 5}));
  // Only the first matching rule runs: the rest of the record is untouched.
  EXPECT_EQ(record.Chars("STRAT_LETTERS"), "ABC");
  EXPECT_EQ(record.Chars("DBADDF"), Bytes({0, 0, 0, 9}));
}

// Two routes into the same TOURNEV conversion: a 102-byte record, or a current one whose DBADDF
// claims 10 bytes.
TEST(CheckPlayerRecord, TournevOlderFormats) {
  struct Case {
    const char* name;
    int record_size;
    const char* wrong_field;
    int wrong_length;
  };
  const Case cases[] = {
      {"102-byte record", 102, "SPARE", 0},
      {"wide DBADDF", 117, "DBADDF", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestRecord record(db::PlayerLayout(kTournev));
    record.Set("E_EXTRA", Bytes({0, 1, 2}));
    record.Set("STRAT_LETTERS", "ABC");
    record.SetLength(c.wrong_field, c.wrong_length);
    record.Fill(record.Field("SPARE"), '#');
    EXPECT_TRUE(Check(kTournev, record, c.record_size));
    // STRAT_LETTERS is blanked to its 3 characters in both cases.
    EXPECT_EQ(record.Chars("STRAT_LETTERS"), "   ");
    // DBADDF is rebuilt as a zero byte followed by the three E_EXTRA bytes, and E_EXTRA keeps its
    // own value.
    EXPECT_EQ(record.Chars("DBADDF"), Bytes({0, 0, 1, 2}));
    EXPECT_EQ(record.Chars("E_EXTRA"), Bytes({0, 1, 2}));
    EXPECT_EQ(record.Length("DBADDF"), 4);
  }
}

// An E_EXTRA length of 2 matches neither the one-byte form nor the width of 3.
TEST(CheckPlayerRecord, TournevWrongExtraIsBlanked) {
  TestRecord record(db::PlayerLayout(kTournev));
  record.Set("E_EXTRA", Bytes({7, 7, 7}));
  record.SetLength("E_EXTRA", 2);
  record.Set("DBADDF", Bytes({0, 0, 0, 9}));
  EXPECT_TRUE(Check(kTournev, record, 117));
  // The extra is blanked instead of converted, and DBADDF, which had a sound length, stays as it
  // was.
  EXPECT_EQ(record.Chars("E_EXTRA"), "   ");
  EXPECT_EQ(record.Chars("DBADDF"), Bytes({0, 0, 0, 9}));
}

// ---- CLUBDEF ----

TEST(CheckPlayerRecord, ClubdefOlderFormats) {
  // The CLUBDEF sizes: 141 ends at CLUB_ZIP, 150 at CLUB_TYPE, and 230 is current.
  struct Case {
    int record_size;
    const char* type;
    const char* want_type;
    bool unit_blanked;
    bool email_blanked;
  };
  // CLUB_TYPE is mapped by format: in a 141-byte record Y gives O; at 150 Y gives C and N gives O;
  // at 230 C stays C. The unit and district are blanked only at 141, the email and player number
  // at 141 and 150.
  const Case cases[] = {
      {141, "Y", "O", true, true},
      {150, "Y", "C", false, true},
      {150, "N", "O", false, true},
      {230, "C", "C", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.record_size << " " << c.type);
    TestRecord record(db::PlayerLayout(kClubdef), '?');
    record.Set("CLUB_TYPE", c.type);
    // Zero lengths on CLUB_RESERVE and SPARE start the conversion even in a full-size record.
    record.SetLength("CLUB_RESERVE", 0);
    record.SetLength("SPARE", 0);
    EXPECT_TRUE(Check(kClubdef, record, c.record_size));
    EXPECT_EQ(record.Chars("CLUB_TYPE"), c.want_type);
    EXPECT_EQ(record.Chars("CLUB_UNIT"), c.unit_blanked ? "   " : "???");
    EXPECT_EQ(record.Chars("CLUB_DISTRICT"), c.unit_blanked ? "  " : "??");
    EXPECT_EQ(record.Chars("CLUB_EMAIL"), std::string(40, c.email_blanked ? ' ' : '?'));
    EXPECT_EQ(record.Chars("CLUB_PLAYER_NO"), std::string(7, c.email_blanked ? ' ' : '?'));
    EXPECT_EQ(record.Chars("SPARE"), "     ");
    EXPECT_EQ(record.Chars("CLUB_RESERVE"), std::string(24, ' '));
  }
}

// SPARE alone is wrong while CLUB_RESERVE is sound.
TEST(CheckPlayerRecord, ClubdefSoundReserveStopsTheConversion) {
  TestRecord record(db::PlayerLayout(kClubdef), '?');
  record.SetLength("SPARE", 3);
  EXPECT_TRUE(Check(kClubdef, record, 230));
  // The length byte is corrected to 5 but SPARE's bytes keep their '?' fill, and CLUB_RESERVE is
  // untouched.
  EXPECT_EQ(record.Length("SPARE"), 5);
  EXPECT_EQ(record.Chars("SPARE"), "?????");
  EXPECT_EQ(record.Chars("CLUB_RESERVE"), std::string(24, '?'));
}

// ---- CLUBGAME ----

TEST(CheckPlayerRecord, ClubgameCurrentStoredSize) {
  // GAME_RESERVE's length byte set to 20 in a current 322-byte record.
  TestRecord record(db::PlayerLayout(kClubgame), '?');
  record.SetLength("GAME_RESERVE", 20);
  std::vector<uint8_t> expected = record.data();
  EXPECT_TRUE(Check(kClubgame, record, 322));
  EXPECT_EQ(record.Length("GAME_RESERVE"), 22);
  // Field 39 is CLUBGAME's last field, GAME_RESERVE; the expected bytes differ from the input only
  // at its length byte, now 22.
  const int offset = db::PlayerLayout(kClubgame).LengthOffset(39);
  expected[static_cast<size_t>(offset)] = 22;
  EXPECT_EQ(record.data(), expected);
}

// An EVENT_NAME claiming 30 characters in a current record.
TEST(CheckPlayerRecord, ClubgameWideEventName) {
  TestRecord record(db::PlayerLayout(kClubgame), '?');
  record.SetLength("EVENT_NAME", 30);
  EXPECT_TRUE(Check(kClubgame, record, 322));
  EXPECT_EQ(record.Length("EVENT_NAME"), 25);
  // The name is cut to 25, keeping its characters, and EVENT_NCODE is blanked to 4.
  EXPECT_EQ(record.Chars("EVENT_NAME"), std::string(25, '?'));
  EXPECT_EQ(record.Chars("EVENT_NCODE"), "    ");
}

// 162-byte records end at TABLES and 192-byte ones at GAME_FILE.
TEST(CheckPlayerRecord, ClubgameOlderFormats) {
  for (int record_size : {162, 192}) {
    SCOPED_TRACE(record_size);
    TestRecord record(db::PlayerLayout(kClubgame), '?');
    // A rate that would give SPARE Y, to show the rate is reset before SPARE is derived from it.
    record.Set("TABLE_RATE", "  0.65");
    record.SetLength("DRIM_PLAYERS", 0);
    record.SetLength("SPARE", 0);
    record.SetLength("GAME_RESERVE", 0);
    EXPECT_TRUE(Check(kClubgame, record, record_size));
    // Only the 162-byte format lacks SANCTION_NO through STRAT_LETTERS, so only it gets their
    // default values.
    const bool oldest = record_size == 162;
    EXPECT_EQ(record.Chars("SANCTION_NO"), std::string(10, oldest ? ' ' : '?'));
    EXPECT_EQ(record.Chars("GAME_FILE"), std::string(10, oldest ? ' ' : '?'));
    EXPECT_EQ(record.Chars("SENIORS"), oldest ? "N" : "?");
    EXPECT_EQ(record.Chars("SPECIAL_GAME"), oldest ? "\x80" : "?");
    EXPECT_EQ(record.Chars("STRAT_LETTERS"), oldest ? "   " : "???");
    // The rate and fee fields are reset to zero in both formats.
    for (const char* field : {"S1_TABLES", "S2_TABLES", "S3_TABLES"}) {
      EXPECT_EQ(record.Chars(field), " 0.0") << field;
    }
    EXPECT_EQ(record.Chars("BOARDS"), "  0");
    EXPECT_EQ(record.Chars("GAME_RATE"), "  0.00");
    EXPECT_EQ(record.Chars("TABLE_RATE"), "  0.00");
    EXPECT_EQ(record.Chars("EXTRA_RATE"), "  0.00");
    EXPECT_EQ(record.Chars("TABLE_FEES"), "   0.00");
    EXPECT_EQ(record.Chars("EXTRA_FEES"), "   0.00");
    EXPECT_EQ(record.Chars("FEE_CODE"), "0");
    EXPECT_EQ(record.Chars("LOCAL_CHARITY_NAME"), std::string(40, ' '));
    EXPECT_EQ(record.Chars("DRIM_PLAYERS"), "  0");
    EXPECT_EQ(record.Chars("NON_PLAYERS"), "???");  // sound, kept
    EXPECT_EQ(record.Chars("SPARE"), "N");          // the rate was reset to 0
    EXPECT_EQ(record.Chars("GAME_RESERVE"), std::string(22, ' '));
  }
}

// SPARE is derived from TABLE_RATE: 0.65, 0.40 and .40 give Y; 0.50 and a blank rate give N.
TEST(CheckPlayerRecord, ClubgameSpareFromTableRate) {
  struct Case {
    const char* rate;
    const char* spare;
  };
  for (const Case& c : {Case{"  0.65", "Y"}, Case{"  0.40", "Y"}, Case{"   .40", "Y"},
                        Case{"  0.50", "N"}, Case{"      ", "N"}}) {
    SCOPED_TRACE(c.rate);
    TestRecord record(db::PlayerLayout(kClubgame));
    record.Set("TABLE_RATE", c.rate);
    record.SetLength("SPARE", 0);
    EXPECT_TRUE(Check(kClubgame, record, 322));
    EXPECT_EQ(record.Chars("SPARE"), c.spare);
    // The rate itself is never rewritten.
    EXPECT_EQ(record.Chars("TABLE_RATE"), c.rate);
  }
}

}  // namespace
