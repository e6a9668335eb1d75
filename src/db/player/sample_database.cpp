// The generator of sample player databases.
#include "db/player/sample_database.h"

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "db/engine/key_text.h"
#include "db/engine/record_file.h"
#include "db/player/player_db.h"
#include "db/player/player_records.h"
#include "db/player/player_tables.h"
#include "db/records/record_dictionary.h"
#include "db/records/sample_names.h"
#include "platform/error_codes.h"
#include "platform/file_system.h"
#include "support/conversions.h"

namespace db {
namespace {

namespace d = dictionary;
using sample_names::kCities;
using sample_names::kFirstNames;
using sample_names::kLastNames;

// The index into level_sizes used with older_formats; PLAYERN, for instance, is then created at
// 192 bytes.
constexpr int kOldestLevel = 2;
// The CLUBGAME header holds the highest hash minus this base, while TOURNEV hashes start at 1 and
// its header holds the hash itself.
constexpr int kFirstGameHash = 524288;  // club games number from 08 00 00
constexpr int kFirstEventHash = 1;

const char* const kGroups[] = {"A", "B", "BEG", "SEN", "TUE", "WED"};
const char* const kGameNames[] = {"Monday Pairs", "Open Pairs", "Swiss Teams", "Novice Game", "Charity Game"};

// Run keeps a fixed order. Tables 1 up to PLCHANGE are made fresh and opened first. Players come
// next. Clubs and Tournaments collect the game and event hashes in games_ and events_, which
// Attendance then draws from. Finish stamps and closes every open table. Each Put writes into the
// shared record buffer of its table, so a record is blanked, filled and added before the next one
// of that table begins.
class PlayerSampleGenerator {
 public:
  explicit PlayerSampleGenerator(const SampleDatabaseOptions& options) : options_(options), random_(options.seed) {}

  SampleCounts Run() {
    // PLCHANGE is left out by stopping below its table number.
    for (int t = 1; t < d::kPlchange; ++t) Prepare(t);
    Players();
    Clubs();
    Tournaments();
    Attendance();
    Finish();
    return counts_;
  }

 private:
  // Uniform in 0..n-1; n must be at least 1.
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  template <size_t N>
  const char* Pick(const char* const (&names)[N]) {
    return names[Pick(static_cast<int>(N))];
  }
  // The field is found by name in the table's layout, and the value goes into that table's record
  // buffer.
  void Put(int table, const char* name, const std::string& value) {
    TableRecord(table).Set(PlayerLayout(table).FieldNumber(name), value);
  }
  // A record as the suite's programs store it: every field sound. Fields
  // the blank record leaves alone and the generator does not fill (spare
  // fields, for instance) are blank.
  void Add(int table) {
    RecordView record = TableRecord(table);
    for (int f = 1; f <= record.Layout().FieldCount(); ++f) {
      if (!record.IsSound(f)) record.Set(f, "");
    }
    // The buffer is written as a new record, and the count is kept by table number.
    AddCurrentRecord(table);
    ++counts_[table];
  }

  // A fresh, empty table: older formats are made at their oldest size first,
  // then the table is opened (repair mode takes a smaller size silently).
  void Prepare(int table) {
    const PlayerTableDef& def = PlayerTable(table);
    const std::string path = options_.folder + std::string(def.data_file);
    // The old file is deleted even when none is there; the I/O result of the delete is taken here
    // so that it does not reach the open below.
    platform::DeleteFile(path);
    platform::TakeIoResult();
    if (options_.older_formats && def.HasLevelSizes()) {
      RecordFile file;
      CreateRecordFile(file, path, CreationRecordSize(table, kOldestLevel));
      CloseRecordFile(file);
    }
    OpenPlayerTable(table);
  }

  // A player number that passes the check: a letter I..R, five digits and
  // the check digit (numbers whose check would be 10 are skipped).
  std::string PlayerNumber() {
    // Each draw tries all ten check digits; when none passes, a whole new number is drawn.
    for (;;) {
      std::string number(1, static_cast<char>('I' + Pick(10)));
      for (int i = 0; i < 5; ++i) number += static_cast<char>('0' + Pick(10));
      for (char check = '0'; check <= '9'; ++check) {
        std::string candidate = number + check;
        if (support::IsValidPlayerNumber(candidate)) return candidate;
      }
    }
  }

  // MMDDYYYY.
  static std::string DateText(int month, int day, int year) {
    // Pads to two digits: 3 gives "03".
    const auto two = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    return two(month) + two(day) + std::to_string(year);
  }
  // Days stop at 28, so every month gives a real date.
  std::string Date(int year) { return DateText(1 + Pick(12), 1 + Pick(28), year); }

  // The g-th game day of a club: one a day from 1 January 2000, 28 days a
  // month, so that a club's game key (club, date, session) is unique.
  static std::string GameDate(int g) {
    // For g = 30: month 1 + 30/28 % 12 = 2, day 1 + 30 % 28 = 3 and year 2000, giving "02032000".
    // For g = 336 the result is "01012001".
    return DateText(1 + g / 28 % 12, 1 + g % 28, 2000 + g / 336);
  }

  void Players() {
    for (int n = 1; n <= options_.players; ++n) {
      BlankRecord(d::kPlayern);
      Put(d::kPlayern, "LAST_NAME", Pick(kLastNames));
      Put(d::kPlayern, "FIRST_NAME", Pick(kFirstNames));
      Put(d::kPlayern, "CITY", Pick(kCities));
      Put(d::kPlayern, "STATE", "NY");
      Put(d::kPlayern, "PLAYER_NO", PlayerNumber());
      // The player's record number, as a 3-byte key, links the player's PLAYERGR, ATTEND, PERCENT
      // and OARANK records to it.
      Put(d::kPlayern, "RECORD_NO", IntToKey(n, 3));
      Put(d::kPlayern, "START_DATE", Date(1990 + Pick(30)));
      Put(d::kPlayern, "TOT_POINTS", IntToKey(Pick(50000), 4));
      Put(d::kPlayern, "RAN_CHECK", "N");
      Put(d::kPlayern, "FEE_CODE", "N");
      Add(d::kPlayern);
      // Distinct groups: a player's group key is unique.
      const int first = Pick(static_cast<int>(std::size(kGroups)));
      for (int g = Pick(3); g > 0; --g) {
        BlankRecord(d::kPlayergr);
        Put(d::kPlayergr, "RECORD_NO", IntToKey(n, 3));
        // g goes down from at most 2, and the offsets first+2 and first+1 differ modulo the six
        // groups, so no group repeats.
        Put(d::kPlayergr, "GROUP", kGroups[(first + g) % std::size(kGroups)]);
        Add(d::kPlayergr);
      }
    }
    // The header keeps the number of players, which is also the highest RECORD_NO written.
    SetHeaderLong(TableDataFile(d::kPlayern), options_.players);
  }

  // Club 1 is "100001".
  static std::string ClubNumber(int club) { return std::to_string(100000 + club); }

  void Clubs() {
    // Hashes run on across all clubs, so every game gets its own HASH.
    int hash = kFirstGameHash;
    for (int c = 1; c <= options_.clubs; ++c) {
      BlankRecord(d::kClubdef);
      Put(d::kClubdef, "CLUB_NO", ClubNumber(c));
      Put(d::kClubdef, "CLUB_NAME", std::string(Pick(kCities)) + " Bridge Club");
      Put(d::kClubdef, "CLUB_CITY", Pick(kCities));
      Add(d::kClubdef);
      for (int s = 1; s <= 2; ++s) {
        BlankRecord(d::kClubsanc);
        Put(d::kClubsanc, "CLUB_NO", ClubNumber(c));
        Put(d::kClubsanc, "CLUB_SESS_NO", support::RealToText(2, 0, s));
        Put(d::kClubsanc, "EVENT_NAME", Pick(kGameNames));
        Add(d::kClubsanc);
      }
      for (int g = 1; g <= options_.games_per_club; ++g, ++hash) {
        BlankRecord(d::kClubgame);
        Put(d::kClubgame, "CLUB_NO", ClubNumber(c));
        // Odd games get session 2 and even games session 1.
        Put(d::kClubgame, "CLUB_SESS_NO", support::RealToText(2, 0, 1 + g % 2));
        Put(d::kClubgame, "EVENT_DATE", GameDate(g));
        Put(d::kClubgame, "EVENT_NAME", Pick(kGameNames));
        Put(d::kClubgame, "HASH", IntToKey(hash, 3));
        games_.push_back(hash);
        Add(d::kClubgame);
      }
    }
    // CLUBGAME's header keeps its highest number above 08 00 00.
    if (!games_.empty()) SetHeaderLong(TableDataFile(d::kClubgame), games_.back() - kFirstGameHash);
  }

  void Tournaments() {
    int hash = kFirstEventHash;
    for (int t = 1; t <= options_.tournaments; ++t) {
      // Tournament 1 gets "S240001".
      const std::string sanction = "S" + std::to_string(240000 + t);
      BlankRecord(d::kTourn);
      Put(d::kTourn, "SANCTION_NO", sanction);
      Put(d::kTourn, "TOURN_NAME", std::string(Pick(kCities)) + " Regional");
      Add(d::kTourn);
      for (int e = 1; e <= options_.events_per_tournament; ++e, ++hash) {
        BlankRecord(d::kTournev);
        Put(d::kTournev, "SANCTION_NO", sanction);
        Put(d::kTournev, "EVENT_CODE", "E" + std::to_string(e));
        Put(d::kTournev, "EVENT_NAME", Pick(kGameNames));
        Put(d::kTournev, "HASH", IntToKey(hash, 3));
        events_.push_back(hash);
        Add(d::kTournev);
      }
    }
    // With 2 tournaments of 4 events, the header gets 8.
    if (!events_.empty()) SetHeaderLong(TableDataFile(d::kTournev), events_.back());
  }

  void Attend(int player, int hash, const std::string& section) {
    BlankRecord(d::kAttend);
    Put(d::kAttend, "RECORD_NO", IntToKey(player, 3));
    Put(d::kAttend, "HASH", IntToKey(hash, 3));
    Put(d::kAttend, "SECTION", section);
    // Masterpoints from 0.00 to 2.99.
    Put(d::kAttend, "MPS", support::RealToText(5, 2, Pick(300) / 100.0));
    Add(d::kAttend);
  }

  // Each attendance goes to a club game (with its percentage) or to a
  // tournament event (with its ranking); no player attends one twice.
  void Attendance() {
    // Places 0..games-1 stand for club games, and the places after them for events in events_
    // order.
    const int places = static_cast<int>(games_.size() + events_.size());
    if (places == 0) return;
    for (int p = 1; p <= options_.players; ++p) {
      const int first = Pick(places);
      // Consecutive places from first, with at most `places` steps, never repeat a place.
      for (int a = 0; a < options_.attendances_per_player && a < places; ++a) {
        const int place = (first + a) % places;
        // The section is a blank followed by A..D.
        const std::string section = std::string(1, ' ') + static_cast<char>('A' + Pick(4));
        if (place < static_cast<int>(games_.size())) {
          Attend(p, games_[place], section);
          Percent(p, games_[place]);
        } else {
          Attend(p, events_[place - games_.size()], section);
          Rank(p, events_[place - games_.size()], section);
        }
      }
    }
  }

  void Percent(int player, int hash) {
    BlankRecord(d::kPercent);
    Put(d::kPercent, "RECORD_NO", IntToKey(player, 3));
    Put(d::kPercent, "HASH", IntToKey(hash, 3));
    // The club is found again from the hash: with 12 games a club, hash 524300 (offset 12) belongs
    // to club 2. max guards against a division by zero.
    Put(d::kPercent, "CLUB_NO", ClubNumber(1 + (hash - kFirstGameHash) / std::max(1, options_.games_per_club)));
    Put(d::kPercent, "PERCENT_DATE", Date(2020));
    // Percentages from 35.00 to 64.99.
    Put(d::kPercent, "PERCENT", support::RealToText(5, 2, 35 + Pick(3000) / 100.0));
    Add(d::kPercent);
  }

  void Rank(int player, int hash, const std::string& section) {
    BlankRecord(d::kOarank);
    Put(d::kOarank, "RECORD_NO", IntToKey(player, 3));
    Put(d::kOarank, "HASH", IntToKey(hash, 3));
    Put(d::kOarank, "SECTION", section);
    Put(d::kOarank, "SCORE", support::RealToText(9, 2, Pick(20000) / 100.0));
    Add(d::kOarank);
  }

  // One stamp for the whole set, so that ordinary opens accept it.
  void Finish() {
    // The stamp lies in 1..65535, so it is never 0.
    const uint16_t stamp = static_cast<uint16_t>(1 + Pick(65534));
    for (int t = 1; t < d::kPlchange; ++t) {
      // Tables that are not open are skipped.
      if (!TableOpen(t)) continue;
      SetHeaderWord(TableDataFile(t), stamp, 1);
      ClosePlayerTable(t);
    }
  }

  // A reference: the options must outlive the generator.
  const SampleDatabaseOptions& options_;
  std::mt19937 random_;
  std::vector<int> games_;
  std::vector<int> events_;
  SampleCounts counts_{};
};

}  // namespace

SampleCounts GenerateSampleDatabase(const SampleDatabaseOptions& options) {
  // The folder, fixed flag and repair mode are forced for the run and put back afterwards; repair
  // mode lets Prepare's open take the older sizes.
  const bool fixed = PlayerDbFolderFixed, repair = RepairMode;
  const std::string folder = PlayerDbFolder;
  PlayerDbFolderFixed = true;
  PlayerDbFolder = options.folder;
  RepairMode = true;
  const SampleCounts counts = PlayerSampleGenerator(options).Run();
  PlayerDbFolderFixed = fixed;
  PlayerDbFolder = folder;
  RepairMode = repair;
  return counts;
}

}  // namespace db
