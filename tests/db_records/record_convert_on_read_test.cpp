// Conversion of tournament records as they are read.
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

// A record read at its layout's full size is left as it is, even with '?' in every field.
TEST(ConvertOnRead, CurrentRecordsAreUnchanged) {
  for (int table = 1; table <= db::kTournamentTableCount; ++table) {
    const db::RecordLayout& layout = db::TournamentLayout(table);
    SCOPED_TRACE(std::string(layout.Name()));
    TestRecord record(layout, '?');
    const std::vector<uint8_t> before = record.data();
    db::ConvertOnRead(table, record.bytes(), layout.Size());
    EXPECT_EQ(record.data(), before);
  }
}

// Tables 5 to 7 (FBALANCE, FOFS and TDINFO) are never converted, even with every length byte zero
// and a size of only 20.
TEST(ConvertOnRead, TablesFiveToSevenAreLeftAlone) {
  for (int table = 5; table <= 7; ++table) {
    SCOPED_TRACE(table);
    TestRecord record(db::TournamentLayout(table), '?');
    for (int field = 1; field <= db::TournamentLayout(table).FieldCount(); ++field) {
      record.SetLength(field, 0);
    }
    const std::vector<uint8_t> before = record.data();
    db::ConvertOnRead(table, record.bytes(), 20);
    EXPECT_EQ(record.data(), before);
  }
}

// A current-size FINVOICE record with a sound field 27 only gets fields 2,
// 13 and (for field 11 Y) field 3.
TEST(ConvertOnRead, FinvoiceOfTheCurrentFormat) {
  // A 252-byte FINVOICE is current, so only the fields this test names are touched.
  TestRecord record(db::TournamentLayout(kFinvoice), '?');
  record.SetLength(2, 0);
  record.SetLength(13, 1);
  record.Set(11, "Y");
  record.SetLength(19, 0);  // wrong, but the record is current: kept
  std::vector<uint8_t> expected = record.data();
  db::ConvertOnRead(kFinvoice, record.bytes(), 252);
  EXPECT_EQ(record.Chars(2), " 0");
  EXPECT_EQ(record.Chars(13), " 0");
  // Field 11 is Y, so field 3 becomes S padded with blanks to its width of 7.
  EXPECT_EQ(record.Chars(3), "S      ");
  EXPECT_EQ(record.Length(19), 0);
  // The wanted record starts from the snapshot, so any byte beyond the named fields and their
  // length bytes that the conversion changed would fail the final comparison.
  TestRecord want(db::TournamentLayout(kFinvoice));
  std::copy(expected.begin(), expected.end(), want.bytes().begin());
  want.Set(2, " 0");
  want.SetLength(2, 2);
  want.Set(13, " 0");
  want.SetLength(13, 2);
  want.Set(3, "S");
  EXPECT_EQ(record.data(), want.data());
}

// A 200-byte FINVOICE with fields 19 to 27 marked added.
TEST(ConvertOnRead, FinvoiceOfAnOlderFormat) {
  TestRecord record(db::TournamentLayout(kFinvoice), '?');
  record.Set(2, " 3");
  record.Set(13, "12");
  record.Set(11, "N");
  for (int field = 19; field <= 27; ++field) record.SetLength(field, 0);
  record.Set(22, "  9.99");
  record.SetLength(22, 6);  // sound: kept
  db::ConvertOnRead(kFinvoice, record.bytes(), 200);
  // Field 11 is N, so field 3 keeps its '?' fill.
  EXPECT_EQ(record.Chars(3), "???????");
  // Fields 19 and 20 are computed from 2 and 13, and 25 and 26 from the new 19 and 20.
  EXPECT_EQ(record.Chars(19), " 3.0");
  EXPECT_EQ(record.Chars(20), "12.0");
  EXPECT_EQ(record.Chars(21), "   0.00");
  EXPECT_EQ(record.Chars(22), "  9.99");
  EXPECT_EQ(record.Chars(23), "   0.00");
  EXPECT_EQ(record.Chars(24), "   0.00");
  EXPECT_EQ(record.Chars(25), " 3.00");
  EXPECT_EQ(record.Chars(26), "12.00");
  EXPECT_EQ(record.Chars(27), std::string(47, ' '));
  for (int field = 19; field <= 27; ++field) EXPECT_EQ(record.Length(field), record.Width(field));
}

// Field 27 sound but a shorter file: still converted, field 27 blanked.
TEST(ConvertOnRead, FinvoiceShortFileWithSoundLastField) {
  // Every field is sound, but 251 is one byte short of 252.
  TestRecord record(db::TournamentLayout(kFinvoice), '?');
  db::ConvertOnRead(kFinvoice, record.bytes(), 251);
  EXPECT_EQ(record.Chars(27), std::string(47, ' '));
  // Only field 27 is blanked; sound field 19 keeps its fill.
  EXPECT_EQ(record.Chars(19), "????");
}

// FWKSHEET field 14 depends on whether field 15 is sound: with 15 sound, Y becomes P, N becomes 0
// and P stays P. With 15 zeroed, 15 is blanked and 14 keeps Y if its own length is sound, else
// becomes 0.
TEST(ConvertOnRead, FwksheetField14) {
  struct Case {
    const char* field14;
    int length15;
    int length14;
    const char* want14;
    bool field15_blanked;
  };
  const Case cases[] = {
      {"Y", 48, 1, "P", false}, {"N", 48, 1, "0", false}, {"P", 48, 1, "P", false},
      {"Y", 0, 1, "Y", true},   {"Y", 0, 0, "0", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.field14 << " " << c.length15 << " " << c.length14);
    TestRecord record(db::TournamentLayout(kFwksheet), '?');
    record.Set(14, c.field14);
    record.SetLength(14, c.length14);
    record.SetLength(15, c.length15);
    db::ConvertOnRead(kFwksheet, record.bytes(), 182);
    EXPECT_EQ(record.Chars(14), c.want14);
    EXPECT_EQ(record.Chars(15), std::string(48, c.field15_blanked ? ' ' : '?'));
  }
}

// A current 942-byte FTINFO still gets its added fields 31 and 37.
TEST(ConvertOnRead, FtinfoOfTheCurrentFormat) {
  TestRecord record(db::TournamentLayout(kFtinfo), '?');
  record.SetLength(31, 0);
  record.SetLength(37, 0);
  record.SetLength(70, 0);  // wrong, but the record is current: kept
  db::ConvertOnRead(kFtinfo, record.bytes(), 942);
  EXPECT_EQ(record.Chars(31), "  0.00");
  // Field 36, between the two, is not touched.
  EXPECT_EQ(record.Chars(36), "??????");
  EXPECT_EQ(record.Chars(37), "     0.00");
  EXPECT_EQ(record.Length(70), 0);
  // Field 82 keeps its fill, so no tail conversion ran.
  EXPECT_EQ(record.Chars(82), std::string(187, '?'));
}

// A 700-byte FTINFO: fields 70 to 82 get their values, except the sound field 79.
TEST(ConvertOnRead, FtinfoOfAnOlderFormat) {
  TestRecord record(db::TournamentLayout(kFtinfo), '?');
  for (int field = 70; field <= 82; ++field) record.SetLength(field, 0);
  record.Set(79, "   1.25");
  record.SetLength(79, 7);  // sound: kept
  db::ConvertOnRead(kFtinfo, record.bytes(), 700);
  EXPECT_EQ(record.Chars(70), "  0.00");
  EXPECT_EQ(record.Chars(71), "  0.00");
  EXPECT_EQ(record.Chars(72), "  0");
  EXPECT_EQ(record.Chars(73), "   0.00");
  EXPECT_EQ(record.Chars(74), "  0.0");
  EXPECT_EQ(record.Chars(75), Bytes({0, 0}));
  EXPECT_EQ(record.Chars(76), " 0.00");
  EXPECT_EQ(record.Chars(77), "   0.00");
  EXPECT_EQ(record.Chars(78), "N");
  EXPECT_EQ(record.Chars(79), "   1.25");
  EXPECT_EQ(record.Chars(80), "     0.00");
  EXPECT_EQ(record.Chars(81), "  0.00");
  EXPECT_EQ(record.Chars(82), std::string(187, ' '));
}

// Field 74 comes from field 72 read as a decimal number, field 81 from 74.
TEST(ConvertOnRead, FtinfoComputedFields) {
  // The same fields at two sizes, to show when conversion runs.
  TestRecord record(db::TournamentLayout(kFtinfo), '?');
  record.Set(72, "2.5");
  record.SetLength(74, 0);
  record.SetLength(81, 0);
  // At 942 with field 82 sound, field 74's zero length is left alone.
  db::ConvertOnRead(kFtinfo, record.bytes(), 942);  // field 82 sound, right size
  EXPECT_EQ(record.Length(74), 0);                  // current: not converted
  // At 941 the conversion runs and reads field 72 as a decimal number, so "2.5" gives "  2.5"
  // here, where the check turns a non-integer into 0.
  db::ConvertOnRead(kFtinfo, record.bytes(), 941);
  EXPECT_EQ(record.Chars(74), "  2.5");
  EXPECT_EQ(record.Chars(81), "  2.50");
}

// FINVITEM conversion depends on field 12's length byte, not on the size.
TEST(ConvertOnRead, Finvitem) {
  TestRecord record(db::TournamentLayout(kFinvitem), '?');
  record.Set(4, "  12.5");
  record.SetLength(11, 0);
  db::ConvertOnRead(kFinvitem, record.bytes(), 84);  // field 12 sound: nothing
  EXPECT_EQ(record.Length(11), 0);
  // With field 12 zeroed, field 11 is computed from field 4 and field 12 is blanked.
  record.SetLength(12, 0);
  db::ConvertOnRead(kFinvitem, record.bytes(), 84);
  EXPECT_EQ(record.Chars(11), "  12.50");
  EXPECT_EQ(record.Chars(12), "  ");
}

}  // namespace
