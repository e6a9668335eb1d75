// The key texts of the tournament tables, built from a table's buffer.
//
//   TABLE     KEY  TEXT (field numbers, widths in brackets)
//   FTINFO    1    upper 44 (10)
//   FWKSHEET  1    upper 10 (10), DateToKey of 6 (8), 13 (4), upper 5 (4)
//   FINVOICE  1    upper 12 (10), 15 (3)
//   FINVOICE  2    5 (3), the current record number as 3 bytes (cut off
//                  by the key length)
//   FINVITEM  1    3 (3), 6 (2), 8 (2)
//   FBALANCE  1    upper 8 (10), 2 (1), 7 (2), stamp 3 (4), amount part (8)
//   FOFS      1    as FBALANCE
//   TDINFO    1    upper 6 (16), the first 8 characters of 5
//   TDINFO    2    PlayerNumberKey of 2 (7)
//   TDINFO    3    3 (3)
//
// Stamp: a FBALANCE or FOFS record of kind "B" or "O" (field 2) whose
// stamp is 0 gets stamp 1, and the record is written back to its own table
// when that table is open and the buffer is a stored record (number 1 or
// more). Amount part: for a balance item of category (field 7) 3 to 6 and
// an OFS item of category 8, 100000 minus the amount (field 6) with no
// decimals in 8 characters, so that larger amounts sort first; otherwise
// the amount as stored.
#include <cassert>
#include <string>

#include "db/engine/key_text.h"
#include "db/records/record_dictionary.h"
#include "db/records/record_fields.h"
#include "db/tournament/tournament_db.h"
#include "db/tournament/tournament_state.h"
#include "db/tournament/tournament_tables.h"
#include "support/conversions.h"

namespace db {
namespace {

namespace d = dictionary;

constexpr int kAmountWidth = 8;
constexpr double kAmountBase = 100000.0;
constexpr int kFirstNameChars = 8;



std::string Stamp(int table, RecordView& r) {
  const std::string kind = r.Value(2);
  if (KeyToInt(r.Value(3)) == 0 && (kind == "B" || kind == "O")) {
    r.Set(3, IntToKey(1, kStampWidth));
    if (TournamentTableOpen(table) && TournamentRecordNo(table) >= 1) WriteTournamentRecord(table);
  }
  return r.Value(3);
}

std::string AmountPart(const RecordView& r) {
  const std::string kind = r.Value(2);
  const int category = support::TextToInt(r.Value(7));
  const bool inverted = kind == "B" ? category >= 3 && category <= 6 : kind == "O" && category == 8;
  if (!inverted) return r.Value(6);
  return support::RealToText(kAmountWidth, 0, kAmountBase - support::TextToReal(r.Value(6)));
}

std::string ItemKey(int table) {
  RecordView r = TournamentView(table);
  const std::string stamp = Stamp(table, r);
  return UpperKeyText(r.Value(8)) + r.Value(2) + r.Value(7) + stamp + AmountPart(r);
}

std::string KeyText(int table, int key) {
  const RecordView r = TournamentView(table);
  switch (table * 10 + key) {
    case d::kFtinfo * 10 + 1: return UpperKeyText(r.Value(44));
    case d::kFwksheet * 10 + 1:
      return UpperKeyText(r.Value(10)) + support::DateToKey(r.Value(6)) + r.Value(13) + UpperKeyText(r.Value(5));
    case d::kFinvoice * 10 + 1: return UpperKeyText(r.Value(12)) + r.Value(15);
    case d::kFinvoice * 10 + 2: return r.Value(5) + IntToKey(TournamentRecordNo(table), 3);
    case d::kFinvitem * 10 + 1: return r.Value(3) + r.Value(6) + r.Value(8);
    case d::kFbalance * 10 + 1:
    case d::kFofs * 10 + 1: return ItemKey(table);
    case d::kTdinfo * 10 + 1: return UpperKeyText(r.Value(6)) + r.Value(5).substr(0, kFirstNameChars);
    case d::kTdinfo * 10 + 2: return support::PlayerNumberKey(r.Value(2));
    case d::kTdinfo * 10 + 3: return r.Value(3);
    default: assert(false && "the table has no such key"); return {};
  }
}

}  // namespace

// Only the letters a to z change.
std::string UpperKeyText(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::string BuildTournamentKey(int table, int key) {
  assert(table >= 1 && table <= kTournamentTableCount);
  if (key < 1 || key > TournamentTable(table).key_count) return {};
  return KeyText(table, key).substr(0, MaxKeyLen);
}

}  // namespace db
