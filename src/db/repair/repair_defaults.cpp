// The repair's defaults for fields that older formats lack.
//
//   TABLE              FIELD                                  DEFAULT
//   PLAYERN, PLCHANGE  PAID_THRU DRIM_UPDATE STREET1 EMAIL    blanks
//                      SPARE DISTRICT_NO COUNTRY FEE_CODE     blanks
//                      ELIG_PTS                               four zero bytes
//   CLUBDEF            CLUB_UNIT CLUB_DISTRICT                blanks
//                      CLUB_TYPE                              "O"
//                      CLUB_EMAIL CLUB_PLAYER_NO SPARE 14     blanks
//   CLUBGAME           SENIORS SPECIAL_GAME STRAT_LETTERS     blanks
//                      S1_TABLES S2_TABLES S3_TABLES          " 0.0"
//                      BOARDS DRIM_PLAYERS NON_PLAYERS        "  0"
//                      GAME_RATE TABLE_RATE EXTRA_RATE        "  0.00"
//                      TABLE_FEES EXTRA_FEES                  "   0.00"
//                      FEE_CODE                               "0"
//                      SPARE                                  "N"
//                      SANCTION_NO GAME_FILE                  blanks
//                      LOCAL_CHARITY_NAME 39                  blanks
//   ATTEND             STRATUM DIRECTION                      "1"
//                      PAIR_NO RANK_LOW RANK_HIGH BOARDS      "  0"
//                      SPARE                                  blanks
//   TOURNEV            STRAT_LETTERS SPARE                    blanks
//   OARANK             DIRECTION                              "1"
//                      PAIR_NO                                "  0"
//                      SPARE                                  blanks
//
// Every value fills its field's width (blanks: the whole width) and sets its
// length byte to the width.
#include "db/repair/repair_defaults.h"

#include <cassert>
#include <initializer_list>
#include <string>
#include <string_view>

#include "db/player/player_records.h"
#include "db/records/record_dictionary.h"
#include "db/records/record_fields.h"

namespace db::repair {
namespace {

namespace d = dictionary;

constexpr int kClubdefReserveField = 14;
constexpr int kClubgameReserveField = 39;

void Put(RecordView& record, std::initializer_list<std::string_view> names, std::string_view value) {
  for (std::string_view name : names) {
    const int field = record.Layout().FieldNumber(name);
    assert(field != 0);
    record.Set(field, value);
  }
}

void PlayerDefaults(int table) {
  RecordView r = TableRecord(table);
  Put(r, {"PAID_THRU", "DRIM_UPDATE", "STREET1", "EMAIL", "SPARE", "DISTRICT_NO", "COUNTRY", "FEE_CODE"}, "");
  Put(r, {"ELIG_PTS"}, std::string(4, '\0'));
}

void ClubDefaults() {
  RecordView r = TableRecord(d::kClubdef);
  Put(r, {"CLUB_UNIT", "CLUB_DISTRICT", "CLUB_EMAIL", "CLUB_PLAYER_NO", "SPARE"}, "");
  Put(r, {"CLUB_TYPE"}, "O");
  r.Set(kClubdefReserveField, "");
}

void GameDefaults() {
  RecordView r = TableRecord(d::kClubgame);
  Put(r, {"SENIORS", "SPECIAL_GAME", "STRAT_LETTERS", "SANCTION_NO", "GAME_FILE", "LOCAL_CHARITY_NAME"}, "");
  Put(r, {"S1_TABLES", "S2_TABLES", "S3_TABLES"}, " 0.0");
  Put(r, {"BOARDS", "DRIM_PLAYERS", "NON_PLAYERS"}, "  0");
  Put(r, {"GAME_RATE", "TABLE_RATE", "EXTRA_RATE"}, "  0.00");
  Put(r, {"TABLE_FEES", "EXTRA_FEES"}, "   0.00");
  Put(r, {"FEE_CODE"}, "0");
  Put(r, {"SPARE"}, "N");
  r.Set(kClubgameReserveField, "");
}

void AttendanceDefaults() {
  RecordView r = TableRecord(d::kAttend);
  Put(r, {"STRATUM", "DIRECTION"}, "1");
  Put(r, {"PAIR_NO", "RANK_LOW", "RANK_HIGH", "BOARDS"}, "  0");
  Put(r, {"SPARE"}, "");
}

void EventDefaults() {
  RecordView r = TableRecord(d::kTournev);
  Put(r, {"STRAT_LETTERS", "SPARE"}, "");
}

void RankingDefaults() {
  RecordView r = TableRecord(d::kOarank);
  Put(r, {"DIRECTION"}, "1");
  Put(r, {"PAIR_NO"}, "  0");
  Put(r, {"SPARE"}, "");
}

}  // namespace

void WriteRepairDefaults(int table) {
  switch (table) {
    case d::kPlayern:
    case d::kPlchange: PlayerDefaults(table); break;
    case d::kClubdef: ClubDefaults(); break;
    case d::kClubgame: GameDefaults(); break;
    case d::kAttend: AttendanceDefaults(); break;
    case d::kTournev: EventDefaults(); break;
    case d::kOarank: RankingDefaults(); break;
    default: break;
  }
}

}  // namespace db::repair
