// The record check of the player tables, with the conversions of PLAYERN
// (and PLCHANGE, which has its layout), TOURN, TOURNEV, CLUBDEF and CLUBGAME
// records written in older formats. The record size in use tells which
// format a record came from: a record whose size ends before a field never
// held that field.
#include <cassert>
#include <string>

#include "db/engine/key_text.h"
#include "db/records/record_check.h"
#include "db/records/record_dictionary.h"
#include "db/records/record_walk.h"
#include "support/conversions.h"

namespace db {
namespace {

using dictionary::FieldNo;

constexpr const RecordLayout& Layout(int table) {
  return dictionary::kPlayerLayouts[table - 1];
}

// ---- PLAYERN and PLCHANGE ----

namespace playern {
constexpr const RecordLayout& kLayout = Layout(dictionary::kPlayern);
constexpr int kCatB = FieldNo(kLayout, "CAT_B");
constexpr int kPlayerNo = FieldNo(kLayout, "PLAYER_NO");
constexpr int kState = FieldNo(kLayout, "STATE");
constexpr int kStreet2 = FieldNo(kLayout, "STREET2");
constexpr int kPaidThru = FieldNo(kLayout, "PAID_THRU");
constexpr int kDrimUpdate = FieldNo(kLayout, "DRIM_UPDATE");
constexpr int kDistrictNo = FieldNo(kLayout, "DISTRICT_NO");
constexpr int kCountry = FieldNo(kLayout, "COUNTRY");
constexpr int kStreet1 = FieldNo(kLayout, "STREET1");
constexpr int kEmail = FieldNo(kLayout, "EMAIL");
constexpr int kFeeCode = FieldNo(kLayout, "FEE_CODE");
constexpr int kEligPts = FieldNo(kLayout, "ELIG_PTS");
constexpr int kSpare = FieldNo(kLayout, "SPARE");
// The 214-byte format ends with COUNTRY; the 192-byte format before it.
constexpr int kFormatWithCountry = kLayout.FieldEnd(kCountry);
constexpr int kCurrentFormat = kLayout.Size();

// A blank fee code of a valid player number becomes N for a number led by a
// digit, else L; S is now J; in the lookup database a CAT_B of T moves into
// the fee code as P.
void FeeCodeStep(RecordView& record, bool lookup) {
  if (record.Value(kFeeCode) == " ") {
    std::string number = record.Value(kPlayerNo);
    const bool valid = support::IsValidPlayerNumber(number);
    // The check writes a leading digit 0 back as the letter O.
    if (number != record.Value(kPlayerNo)) record.Set(kPlayerNo, number);
    if (valid) record.Set(kFeeCode, number[0] <= '9' ? "N" : "L");
  }
  if (record.Value(kFeeCode) == "S") record.Set(kFeeCode, "J");
  if (lookup && record.Value(kCatB) == "T") {
    record.Set(kCatB, " ");
    record.Set(kFeeCode, "P");
  }
}

void Convert(RecordView& record, int record_size, bool lookup) {
  if (record_size < kFormatWithCountry) {
    record.Put(kPaidThru, Blanks());
    record.Put(kDrimUpdate, Blanks());
    record.Put(kDistrictNo, Blanks());
    record.Put(kCountry, Blanks());
  }
  if (record_size < kCurrentFormat) {
    record.Set(kStreet1, record.Value(kStreet2));
    record.Put(kStreet2, Blanks());
    record.Put(kEmail, Blanks());
  }
  if (record.Value(kCountry) == "NL") record.Set(kCountry, "NN");
  if (record.Value(kState) == "NF") record.Set(kState, "NL");
  if (record.Length(kSpare) == kLayout.Width(kSpare)) {
    FeeCodeStep(record, lookup);
    return;
  }
  if (!record.IsSound(kFeeCode)) record.Put(kFeeCode, Blanks());
  FeeCodeStep(record, lookup);
  if (!record.IsSound(kEligPts)) record.Put(kEligPts, ZeroBytes());
  record.Put(kSpare, Blanks());
}

bool Rule(RecordView& record, int field, int record_size, bool lookup) {
  if (field != kFeeCode && field != kEligPts && field != kSpare) return false;
  Convert(record, record_size, lookup);
  return true;
}
}  // namespace playern

// ---- TOURN ----

namespace tourn {
constexpr const RecordLayout& kLayout = Layout(dictionary::kTourn);
constexpr int kTournCity = FieldNo(kLayout, "TOURN_CITY");
constexpr int kUnitNo = FieldNo(kLayout, "UNIT_NO");
constexpr int kTournName = FieldNo(kLayout, "TOURN_NAME");
constexpr int kDistrictNo = FieldNo(kLayout, "DISTRICT_NO");
constexpr int kSpare = FieldNo(kLayout, "SPARE");
// Widths of the older format.
constexpr int kOldCityWidth = 20;
constexpr int kOldNameWidth = 30;
constexpr int kOldDistrictWidth = 4;

void Convert(RecordView& record) {
  if (record.Length(kTournCity) == kOldCityWidth) {
    record.SetLength(kTournCity, kLayout.Width(kTournCity));
    record.SetLength(kTournName, kLayout.Width(kTournName));
    record.Set(kUnitNo, "000");
    record.Set(kDistrictNo, "00");
  }
  if (record.Length(kDistrictNo) == kOldDistrictWidth) record.Set(kDistrictNo, "00");
  if (!record.IsSound(kSpare)) record.Put(kSpare, Blanks());
}

bool Rule(RecordView& record, int field) {
  const int length = record.Length(field);
  const bool old_format = (field == kTournCity && length == kOldCityWidth) ||
                          (field == kTournName && length == kOldNameWidth) ||
                          (field == kDistrictNo && length == kOldDistrictWidth) ||
                          field == kSpare;
  if (old_format) Convert(record);
  return old_format;
}
}  // namespace tourn

// ---- TOURNEV ----

namespace tournev {
constexpr const RecordLayout& kLayout = Layout(dictionary::kTournev);
constexpr int kEExtra = FieldNo(kLayout, "E_EXTRA");
constexpr int kStratLetters = FieldNo(kLayout, "STRAT_LETTERS");
constexpr int kDbaddf = FieldNo(kLayout, "DBADDF");
constexpr int kSpare = FieldNo(kLayout, "SPARE");
constexpr int kOldDbaddfWidth = 10;
constexpr int kCurrentFormat = kLayout.Size();

void Convert(RecordView& record, int record_size) {
  if (record_size < kCurrentFormat || record.Length(kDbaddf) == kOldDbaddfWidth) {
    record.Put(kStratLetters, Blanks());
    record.Set(kDbaddf, IntToKey(KeyToInt(record.Value(kEExtra)), kLayout.Width(kDbaddf)));
  }
  if (!record.IsSound(kEExtra)) record.Put(kEExtra, Blanks());
  if (!record.IsSound(kSpare)) record.Put(kSpare, Blanks());
}

bool Rule(RecordView& record, int field, int record_size) {
  const int length = record.Length(field);
  // A one-character E_EXTRA held the number as one byte; only this rule
  // applies to it.
  if (field == kEExtra && length == 1) {
    record.Set(kEExtra, IntToKey(KeyToInt(record.Value(kEExtra)), kLayout.Width(kEExtra)));
    return true;
  }
  if (field == kEExtra || field == kSpare || (field == kDbaddf && length == kOldDbaddfWidth)) {
    Convert(record, record_size);
    return true;
  }
  return false;
}
}  // namespace tournev

// ---- CLUBDEF ----

namespace clubdef {
constexpr const RecordLayout& kLayout = Layout(dictionary::kClubdef);
constexpr int kClubUnit = FieldNo(kLayout, "CLUB_UNIT");
constexpr int kClubDistrict = FieldNo(kLayout, "CLUB_DISTRICT");
constexpr int kClubType = FieldNo(kLayout, "CLUB_TYPE");
constexpr int kClubEmail = FieldNo(kLayout, "CLUB_EMAIL");
constexpr int kClubPlayerNo = FieldNo(kLayout, "CLUB_PLAYER_NO");
constexpr int kSpare = FieldNo(kLayout, "SPARE");
constexpr int kReserve = FieldNo(kLayout, "CLUB_RESERVE");
// The 150-byte format ends with CLUB_TYPE.
constexpr int kFormatWithType = kLayout.FieldEnd(kClubType);
constexpr int kCurrentFormat = kLayout.Size();

void Convert(RecordView& record, int record_size) {
  if (record_size < kFormatWithType) {
    record.Put(kClubUnit, Blanks());
    record.Put(kClubDistrict, Blanks());
    record.Set(kClubType, "O");
  } else if (record.Value(kClubType) == "N") {
    record.Set(kClubType, "O");
  } else if (record.Value(kClubType) == "Y") {
    record.Set(kClubType, "C");
  }
  if (record_size < kCurrentFormat) {
    record.Put(kClubEmail, Blanks());
    record.Put(kClubPlayerNo, Blanks());
  }
  if (record.IsSound(kReserve)) return;
  if (!record.IsSound(kSpare)) record.Put(kSpare, Blanks());
  record.Put(kReserve, Blanks());
}

bool Rule(RecordView& record, int field, int record_size) {
  if (field != kSpare && field != kReserve) return false;
  Convert(record, record_size);
  return true;
}
}  // namespace clubdef

// ---- CLUBGAME ----

namespace clubgame {
constexpr const RecordLayout& kLayout = Layout(dictionary::kClubgame);
constexpr int kEventName = FieldNo(kLayout, "EVENT_NAME");
constexpr int kEventNcode = FieldNo(kLayout, "EVENT_NCODE");
constexpr int kSanctionNo = FieldNo(kLayout, "SANCTION_NO");
constexpr int kSeniors = FieldNo(kLayout, "SENIORS");
constexpr int kSpecialGame = FieldNo(kLayout, "SPECIAL_GAME");
constexpr int kStratLetters = FieldNo(kLayout, "STRAT_LETTERS");
constexpr int kGameFile = FieldNo(kLayout, "GAME_FILE");
constexpr int kS1Tables = FieldNo(kLayout, "S1_TABLES");
constexpr int kS2Tables = FieldNo(kLayout, "S2_TABLES");
constexpr int kS3Tables = FieldNo(kLayout, "S3_TABLES");
constexpr int kBoards = FieldNo(kLayout, "BOARDS");
constexpr int kGameRate = FieldNo(kLayout, "GAME_RATE");
constexpr int kTableRate = FieldNo(kLayout, "TABLE_RATE");
constexpr int kTableFees = FieldNo(kLayout, "TABLE_FEES");
constexpr int kExtraRate = FieldNo(kLayout, "EXTRA_RATE");
constexpr int kExtraFees = FieldNo(kLayout, "EXTRA_FEES");
constexpr int kFeeCode = FieldNo(kLayout, "FEE_CODE");
constexpr int kCharityName = FieldNo(kLayout, "LOCAL_CHARITY_NAME");
constexpr int kDrimPlayers = FieldNo(kLayout, "DRIM_PLAYERS");
constexpr int kNonPlayers = FieldNo(kLayout, "NON_PLAYERS");
constexpr int kSpare = FieldNo(kLayout, "SPARE");
constexpr int kReserve = FieldNo(kLayout, "GAME_RESERVE");
constexpr int kOldEventNameWidth = 30;
// The 192-byte format ends with GAME_FILE. The current files store 322
// bytes: the last two characters of the reserve field are left out, and its
// length byte says 20.
constexpr int kFormatWithGameFile = kLayout.FieldEnd(kGameFile);
constexpr int kStoredReserveWidth = 20;
constexpr int kCurrentFormat = kLayout.Size() - (kLayout.Width(kReserve) - kStoredReserveWidth);
static_assert(kCurrentFormat == 322);

void Convert(RecordView& record, int record_size) {
  if (record_size < kFormatWithGameFile) {
    record.Put(kSanctionNo, Blanks());
    record.Put(kGameFile, Blanks());
    record.Set(kSeniors, "N");
    record.Set(kSpecialGame, "\x80");
    record.Put(kStratLetters, Blanks());
  }
  if (record_size < kCurrentFormat) {
    for (int field : {kS1Tables, kS2Tables, kS3Tables}) record.Set(field, " 0.0");
    record.Set(kBoards, "  0");
    for (int field : {kTableRate, kGameRate, kExtraRate, kTableFees, kExtraFees}) {
      record.Put(field, Zero(2));
    }
    record.Set(kFeeCode, "0");
    record.Put(kCharityName, Blanks());
  }
  if (record.Length(kReserve) == kStoredReserveWidth) return;
  for (int field : {kDrimPlayers, kNonPlayers}) {
    if (!record.IsSound(field)) record.Set(field, "  0");
  }
  if (!record.IsSound(kSpare)) {
    // Clubs on the reduced rates of 0.65 or 0.40 a table are marked Y.
    const double rate = support::TextToReal(record.Value(kTableRate));
    record.Set(kSpare, rate == 0.65 || rate == 0.4 ? "Y" : "N");
  }
  record.Put(kReserve, Blanks());
}

bool Rule(RecordView& record, int field, int record_size) {
  // An event name of the older 30-character width keeps its first 25
  // characters and loses the event code.
  if (field == kEventName && record.Length(field) == kOldEventNameWidth) {
    record.Put(kEventNcode, Blanks());
    return true;
  }
  if (field < kDrimPlayers) return false;
  Convert(record, record_size);
  return true;
}
}  // namespace clubgame

}  // namespace

bool CheckPlayerRecord(int table, std::span<uint8_t> record, int record_size, bool lookup) {
  assert(table >= 1 && table <= kPlayerTableCount);
  RecordView view(Layout(table), record);
  return WalkFields(view, [&](int field) {
    switch (table) {
      case dictionary::kPlayern:
      case dictionary::kPlchange:
        return playern::Rule(view, field, record_size, lookup);
      case dictionary::kTourn:
        return tourn::Rule(view, field);
      case dictionary::kTournev:
        return tournev::Rule(view, field, record_size);
      case dictionary::kClubdef:
        return clubdef::Rule(view, field, record_size);
      case dictionary::kClubgame:
        return clubgame::Rule(view, field, record_size);
      default:
        return false;
    }
  });
}

}  // namespace db
