// The record check of the tournament tables and their blank records.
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

using db::dictionary::kFtinfo;
using db::dictionary::kFwksheet;
using db::dictionary::kFinvoice;
using db::dictionary::kFinvitem;
using db::dictionary::kFbalance;
using db::dictionary::kFofs;
using db::dictionary::kTdinfo;

// Each tournament table filled with lowercase letters must pass the check with no byte changed.
TEST(CheckTournamentRecord, SoundRecordsPassUnchanged) {
  for (int table = 1; table <= db::kTournamentTableCount; ++table) {
    const db::RecordLayout& layout = db::TournamentLayout(table);
    SCOPED_TRACE(std::string(layout.Name()));
    TestRecord record(layout);
    for (int field = 1; field <= layout.FieldCount(); ++field) {
      record.Fill(field, static_cast<char>('a' + field % 26));
    }
    const std::vector<uint8_t> before = record.data();
    // Unlike the player check, this one takes neither a stored size nor a lookup flag.
    EXPECT_TRUE(db::CheckTournamentRecord(table, record.bytes()));
    EXPECT_EQ(record.data(), before);
  }
}

// A zero length byte on a field without an added-value rule is damage.
TEST(CheckTournamentRecord, FieldsWithoutARuleAreDamaged) {
  struct Case {
    int table;
    int field;
  };
  // These include FTINFO's first field and field 69, which lies just before the run of fields that
  // do have rules.
  const Case cases[] = {
      {kFtinfo, 12}, {kFtinfo, 1},   {kFtinfo, 69},  {kFwksheet, 13}, {kFinvoice, 5},
      {kFinvoice, 18}, {kFinvitem, 3}, {kFbalance, 8}, {kFofs, 1},    {kTdinfo, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.table << " field " << c.field);
    TestRecord record(db::TournamentLayout(c.table), '?');
    record.SetLength(c.field, 0);
    // The check reports failure yet still writes the width into the field's length byte.
    EXPECT_FALSE(db::CheckTournamentRecord(c.table, record.bytes()));
    EXPECT_EQ(record.Length(c.field), record.Width(c.field));
  }
}

// A field a later version added gets its value of the current format; some
// values are computed from another field of the record.
TEST(CheckTournamentRecord, AddedFieldsGetTheirValues) {
  // Source names the field an added value is computed from; its characters are written before the
  // check.
  struct Case {
    int table;
    int field;
    int source;  // 0: none
    const char* source_chars;
    std::string want;
  };
  // Computed cases: 74 from 72 " 12" gives " 12.0", but "1.5" is not an integer and gives "  0.0";
  // 81 from 74 " 12.5" gives " 12.50"; FINVOICE 26 from 20 "1234" keeps five characters.
  const Case cases[] = {
      {kFtinfo, 31, 0, "", "  0.00"},
      {kFtinfo, 37, 0, "", "     0.00"},
      {kFtinfo, 72, 0, "", "  0"},
      {kFtinfo, 73, 0, "", "   0.00"},
      {kFtinfo, 74, 72, " 12", " 12.0"},
      {kFtinfo, 74, 72, "1.5", "  0.0"},  // not an integer: 0
      {kFtinfo, 75, 0, "", Bytes({0, 0})},
      {kFtinfo, 76, 0, "", " 0.00"},
      {kFtinfo, 78, 0, "", "N"},
      {kFtinfo, 81, 74, " 12.5", " 12.50"},
      {kFtinfo, 82, 0, "", std::string(187, ' ')},
      {kFwksheet, 14, 0, "", "N"},
      {kFwksheet, 15, 0, "", std::string(48, ' ')},
      {kFinvoice, 2, 0, "", " 0"},
      {kFinvoice, 19, 2, " 3", " 3.0"},
      {kFinvoice, 20, 13, "12", "12.0"},
      {kFinvoice, 22, 0, "", "  0.00"},
      {kFinvoice, 24, 0, "", "   0.00"},
      {kFinvoice, 25, 19, " 3.5", " 3.50"},
      {kFinvoice, 26, 20, "1234", "1234."},  // the first 5 characters of 1234.00
      {kFinvoice, 27, 0, "", std::string(47, ' ')},
      {kFinvitem, 4, 0, "", "   0.0"},
      {kFinvitem, 11, 4, "  12.5", "  12.50"},
      {kFinvitem, 12, 0, "", "  "},
      {kFbalance, 9, 0, "", std::string(10, ' ')},
      {kFofs, 9, 0, "", std::string(10, ' ')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.table << " field " << c.field);
    TestRecord record(db::TournamentLayout(c.table), '?');
    if (c.source != 0) record.Set(c.source, c.source_chars);
    // A zero length byte is what marks the field as added.
    record.SetLength(c.field, 0);
    // An added field is repaired, not counted as damage, so the check passes.
    EXPECT_TRUE(db::CheckTournamentRecord(c.table, record.bytes()));
    EXPECT_EQ(record.Chars(c.field), c.want);
    EXPECT_EQ(record.Length(c.field), record.Width(c.field));
  }
}

// Fields are walked in order, so a value computed from an earlier field that
// was itself added sees that field's new value.
TEST(CheckTournamentRecord, ComputedFromAnAddedField) {
  // Field 74's length of 3 is wrong (its width is 5) and field 81's is zero, so both are added.
  TestRecord record(db::TournamentLayout(kFtinfo), '?');
  record.Set(72, "  7");
  record.SetLength(74, 3);
  record.SetLength(81, 0);
  EXPECT_TRUE(db::CheckTournamentRecord(kFtinfo, record.bytes()));
  // 74 takes 72's "  7", then 81 takes the new 74, giving "  7.00" rather than anything built from
  // the old '?' bytes.
  EXPECT_EQ(record.Chars(74), "  7.0");
  EXPECT_EQ(record.Chars(81), "  7.00");
}

// Each case names one field and the value the blank record gives it.
TEST(BlankTournamentRecord, BlankValues) {
  struct Case {
    int table;
    int field;
    std::string want;  // empty: not set, keeps its bytes
  };
  // Some fields are left out of the blank record: FTINFO 70 and 82, FWKSHEET 15, FINVOICE 2,
  // FBALANCE 9 and TDINFO 8 keep their bytes and their zero length.
  const Case cases[] = {
      {kFtinfo, 1, "      0.00"}, {kFtinfo, 12, std::string(25, ' ')},
      {kFtinfo, 25, "  0"},       {kFtinfo, 27, "0.000"},
      {kFtinfo, 30, "   0"},      {kFtinfo, 39, "   0.0"},
      {kFtinfo, 65, "N"},         {kFtinfo, 70, ""},
      {kFtinfo, 82, ""},          {kFwksheet, 2, "   0"},
      {kFwksheet, 11, " 0"},      {kFwksheet, 14, "0"},
      {kFwksheet, 15, ""},        {kFinvoice, 2, ""},
      {kFinvoice, 5, Bytes({0, 0, 0})}, {kFinvoice, 9, " 0.0"},
      {kFinvoice, 11, "N"},       {kFinvitem, 3, Bytes({0, 0, 0})},
      {kFinvitem, 5, "   0.000"}, {kFinvitem, 7, " "},
      {kFbalance, 2, "B"},        {kFbalance, 3, Bytes({0, 0, 0, 0})},
      {kFbalance, 9, ""},         {kFofs, 2, "O"},
      {kTdinfo, 7, "N"},          {kTdinfo, 8, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.table << " field " << c.field);
    TestRecord record(db::TournamentLayout(c.table), '?');
    record.SetLength(c.field, 0);
    record.bytes()[0] = 0xFF;  // a slot status the blank record leaves alone
    record.bytes()[3] = 0x07;
    db::BlankTournamentRecord(c.table, record.bytes());
    if (c.want.empty()) {
      // An untouched field keeps the '?' fill across its whole width.
      EXPECT_EQ(record.Chars(c.field), std::string(static_cast<size_t>(record.Width(c.field)), '?'));
      EXPECT_EQ(record.Length(c.field), 0);
    } else {
      EXPECT_EQ(record.Chars(c.field), c.want);
      EXPECT_EQ(record.Length(c.field), record.Width(c.field));
    }
    EXPECT_EQ(record.data()[0], 0xFF);
    EXPECT_EQ(record.data()[3], 0x07);
  }
}

// The check must accept a freshly blanked record of each table without rewriting a byte, so the
// blank values and what the check treats as sound agree.
TEST(BlankTournamentRecord, BlankRecordPassesTheCheck) {
  for (int table = 1; table <= db::kTournamentTableCount; ++table) {
    SCOPED_TRACE(table);
    TestRecord record(db::TournamentLayout(table), '?');
    db::BlankTournamentRecord(table, record.bytes());
    const std::vector<uint8_t> blank = record.data();
    EXPECT_TRUE(db::CheckTournamentRecord(table, record.bytes()));
    EXPECT_EQ(record.data(), blank);
  }
}

}  // namespace
