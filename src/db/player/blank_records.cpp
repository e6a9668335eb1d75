// The default contents of the player tables' buffers, and blanking at open
// through the first open parent.
#include <cassert>
#include <initializer_list>
#include <string>
#include <string_view>

#include "db/player/player_db.h"
#include "db/player/player_records.h"
#include "db/records/record_dictionary.h"
#include "support/conversions.h"
#include "support/suite_config.h"

namespace db {
namespace {

namespace d = dictionary;

using Names = std::initializer_list<std::string_view>;

std::string Right(int width, std::string_view text) {
  return std::string(width > static_cast<int>(text.size()) ? width - text.size() : 0, ' ') + std::string(text);
}

class Defaults {
 public:
  explicit Defaults(int table) : record_(TableRecord(table)) {}

  void Set(Names names, std::string_view value) {
    for (std::string_view name : names) record_.Set(Number(name), value);
  }
  void Blanks(Names names) { Set(names, ""); }
  void ZeroBytes(Names names) {
    for (std::string_view name : names) record_.Set(Number(name), std::string(Width(name), '\0'));
  }
  // Every field blanks but those named.
  void BlanksExcept(Names kept) {
    const RecordLayout& layout = record_.Layout();
    for (int i = 1; i <= layout.FieldCount(); ++i) {
      bool keep = false;
      for (std::string_view name : kept) keep = keep || layout.Field(i).name == name;
      if (!keep) record_.Set(i, "");
    }
  }
  RecordView& record() { return record_; }

 private:
  int Number(std::string_view name) const {
    const int number = record_.Layout().FieldNumber(name);
    assert(number != 0);
    return number;
  }
  int Width(std::string_view name) const { return record_.Layout().Width(Number(name)); }

  RecordView record_;
};

void BlankPlayer(int table) {
  Defaults r(table);
  r.BlanksExcept({"RAN_CHECK", "RECORD_NO"});
  r.Set({"START_DATE"}, support::TodayText());
  r.ZeroBytes({"M_T_D_PTS", "TOT_POINTS", "RECENT_PTS", "Y_T_D_PTS", "ELIG_PTS"});
}

void BlankPlayerGroup() {
  Defaults r(d::kPlayergr);
  r.Blanks({"GROUP_NO", "GROUP"});
  r.ZeroBytes({"RECORD_NO"});
}

void BlankTournament() {
  Defaults r(d::kTourn);
  r.BlanksExcept({"SPARE"});
}

void BlankTournamentEvent() {
  Defaults r(d::kTournev);
  r.Blanks({"EVENT_CODE", "EVENT_DATE", "EVENT_NAME", "MNEMONIC", "SANCTION_NO", "STRAT_LETTERS"});
  r.Set({"EVENT_TYPE"}, "M");
  r.ZeroBytes({"HASH", "DBADDF"});
  r.Set({"MAX_MP_A", "MAX_MP_B", "MAX_MP_C", "MIN_MP"}, Right(4, "0"));
  r.Set({"RATING"}, Right(2, "0"));
  r.Set({"SENIORS"}, "N");
  r.Set({"SESSIONS", "STRATS"}, "1");
}

void BlankClub() {
  Defaults r(d::kClubdef);
  r.BlanksExcept({"CLUB_TYPE"});
  r.Set({"CLUB_TYPE"}, "O");
}

void BlankClubGame() {
  Defaults r(d::kClubgame);
  r.Blanks({"COMMENT", "DIRECTOR", "EVENT_NAME", "EVENT_NCODE", "SANCTION_NO", "STRAT_LETTERS", "GAME_FILE",
            "LOCAL_CHARITY_NAME"});
  // The reserve at the end holds 20 blanks: the current slot (322 bytes)
  // leaves out its last two characters.
  r.record().Set(39, "");
  r.record().SetLength(39, 20);
  r.Set({"CLUB_SESS_NO", "RATING"}, Right(2, "0"));
  r.Set({"EVENT_DATE"}, "00000000");
  r.Set({"GAME_TYPE"}, "O");
  r.Set({"HANDICAP", "SENIORS"}, "N");
  r.Set({"HASH"}, std::string_view("\x08\x00\x00", 3));
  r.Set({"PAIR_TEAM"}, "P");
  r.Set({"SECTION"}, " A");
  r.Set({"SESSION_NO", "STRATIFIED"}, "1");
  r.Set({"STRAT1_MP", "STRAT2_MP", "STRAT3_MP"}, Right(4, "0"));
  r.Set({"TABLES", "S1_TABLES", "S2_TABLES", "S3_TABLES"}, support::RealToText(4, 1, 0.0));
  r.Set({"SPECIAL_GAME"}, "\x80");
  r.Set({"BOARDS", "DRIM_PLAYERS", "NON_PLAYERS"}, Right(3, "0"));
  r.Set({"GAME_RATE", "TABLE_RATE", "EXTRA_RATE"}, support::RealToText(6, 2, 0.0));
  r.Set({"TABLE_FEES", "EXTRA_FEES"}, support::RealToText(7, 2, 0.0));
  r.Set({"FEE_CODE"}, "0");
  r.Set({"SPARE"}, "N");
}

void BlankAttendance() {
  Defaults r(d::kAttend);
  r.Set({"CLUB_REPORT"}, "N");
  r.ZeroBytes({"HASH", "RECORD_NO"});
  r.Set({"LINK_FILE"}, support::SuiteConfig.UseTournamentDb() ? "T" : "C");
  r.Set({"MPS"}, support::RealToText(5, 1, 0.0));
  r.Set({"MP_COLOR", "MP_TYPE", "SESSION_NO", "STRATUM", "DIRECTION"}, "1");
  r.Set({"PERCENT"}, support::RealToText(5, 2, 0.0));
  r.Blanks({"SECTION"});
  r.Set({"PAIR_NO", "RANK_LOW", "RANK_HIGH", "BOARDS"}, Right(3, "0"));
}

void BlankPercent() {
  Defaults r(d::kPercent);
  r.Blanks({"CLUB_NO", "PERCENT_DATE", "SECTION"});
  r.Set({"CLUB_SESS_NO"}, Right(2, "0"));
  r.ZeroBytes({"HASH", "RECORD_NO"});
  r.Set({"PERCENT"}, support::RealToText(5, 2, 0.0));
}

void BlankClubSanction() {
  Defaults r(d::kClubsanc);
  r.Blanks({"CLUB_NO", "DIRECTOR", "EVENT_NAME", "TIME"});
  r.Set({"CLUB_SESS_NO"}, Right(2, "0"));
  r.Set({"GAME_TYPE"}, "O");
  r.Set({"HANDICAP", "STRATIFIED"}, "N");
}

void BlankRanking() {
  Defaults r(d::kOarank);
  r.ZeroBytes({"HASH", "RECORD_NO"});
  r.Set({"LINK_FILE"}, "T");
  r.Set({"POS_HIGH", "POS_LOW"}, Right(4, "0"));
  r.Set({"QUAL_TYPE", "RANK_TYPE", "RIBBON_TYPE"}, " ");
  r.Blanks({"RANK_BASE", "SECTION"});
  r.Set({"SCORE"}, support::RealToText(9, 2, 0.0));
  r.Set({"SESSION_NO", "STRATUM", "DIRECTION"}, "1");
  r.Set({"PAIR_NO"}, Right(3, "1"));
}

}  // namespace

void BlankRecord(int table) {
  switch (table) {
    case d::kPlayern:
    case d::kPlchange: BlankPlayer(table); break;
    case d::kPlayergr: BlankPlayerGroup(); break;
    case d::kTourn: BlankTournament(); break;
    case d::kTournev: BlankTournamentEvent(); break;
    case d::kClubdef: BlankClub(); break;
    case d::kClubgame: BlankClubGame(); break;
    case d::kAttend: BlankAttendance(); break;
    case d::kPercent: BlankPercent(); break;
    case d::kClubsanc: BlankClubSanction(); break;
    case d::kOarank: BlankRanking(); break;
    default: assert(false && "no such player table");
  }
}

void BlankAtOpen(int table) {
  for (int child = 1; child <= kPlayerTableCount; ++child) {
    if (child != table && FirstOpenParent(child) == table) BlankAtOpen(child);
  }
  BlankRecord(table);
}

}  // namespace db
