// The generator of sample tournament databases.
//
// The tournament fields have no names; the generator gives the ones it
// fills a role. Links and keys (tournament_tables.h, tournament_keys.cpp):
//
//   TABLE     FIELD  ROLE
//   FTINFO    44     tournament code, upper case (key 1, parent of 2, 3, 5, 6)
//   FWKSHEET  10     tournament code; 6 date MMDDYYYY; 13 start time; 5 session
//   FINVOICE  12     tournament code; 15 TD code; 5 voucher number (3 bytes,
//                    key 2, parent of 4); 3 TD player number; 1 TD name
//   FINVITEM  3      voucher number; 6 expense type; 8 expense subtype
//   FBALANCE  8      tournament code; 2 "B"; 7 category; 3 stamp (4 bytes,
//                    never 0, so building a key writes nothing back); 6 amount
//   FOFS      8      as FBALANCE, kind "O"
//   TDINFO    3      TD code (key 3); 2 player number (key 2); 5 first and
//                    6 last name (key 1)
#include "db/tournament/sample_tournament.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "db/engine/engine_state.h"
#include "db/engine/key_file.h"
#include "db/engine/key_text.h"
#include "db/engine/record_file.h"
#include "db/records/record_check.h"
#include "db/records/record_dictionary.h"
#include "db/records/sample_names.h"
#include "db/records/record_fields.h"
#include "db/tournament/tournament_db.h"
#include "db/tournament/tournament_state.h"
#include "db/tournament/tournament_tables.h"
#include "platform/error_codes.h"
#include "platform/file_system.h"
#include "support/conversions.h"
#include "support/suite_config.h"

namespace db {
namespace {

namespace d = dictionary;
using sample_names::kCities;
using sample_names::kFirstNames;
using sample_names::kLastNames;

constexpr size_t kMaxConfigDir = 40;
constexpr int kVoucherNumberWidth = 3;

// Fields the blank record leaves alone get the value a sound record of the
// current format holds there.
struct Fill {
  int table;
  int field;
  FieldValue value;
};
constexpr Fill kFills[] = {
    {d::kFtinfo, 70, Zero(2)},     {d::kFtinfo, 71, Zero(2)},    {d::kFtinfo, 72, Text("  0")},
    {d::kFtinfo, 74, Zero(1)},     {d::kFtinfo, 75, ZeroBytes()}, {d::kFtinfo, 79, Zero(2)},
    {d::kFtinfo, 81, Zero(2)},     {d::kFtinfo, 82, Blanks()},   {d::kFwksheet, 15, Blanks()},
    {d::kFinvoice, 2, Text(" 0")}, {d::kFinvoice, 13, Text(" 0")}, {d::kFinvoice, 19, Zero(1)},
    {d::kFinvoice, 20, Zero(1)},   {d::kFinvoice, 24, Zero(2)},  {d::kFinvoice, 27, Blanks()},
    {d::kFinvitem, 4, Zero(1)},    {d::kFinvitem, 12, Blanks()}, {d::kFbalance, 9, Blanks()},
    {d::kFofs, 9, Blanks()},       {d::kTdinfo, 8, Blanks()},
};

// Expense subtypes by type 1..7 (type 6, advances, has none).
constexpr int kSubtypes[] = {0, 7, 4, 2, 4, 2, 0, 2};
constexpr int kExpenseTypes = 7;
constexpr int kBalanceCategories = 6;
constexpr int kOfsCategories = 8;

const char* const kEvents[] = {"Open Pairs", "Swiss Teams", "Senior Pairs", "KO Teams", "Mixed Pairs"};
const char* const kSessions[] = {"am", "pm", "eve"};
const char* const kStartTimes[] = {"0930", "1300", "1930"};
const char* const kBalanceTexts[] = {"Sanction fees", "Hospitality", "Checks received", "Cash received",
                                     "Other income", "Sponsor check"};

struct Director {
  std::string code;
  std::string player_number;
  std::string name;
};

class TournamentSampleGenerator {
 public:
  explicit TournamentSampleGenerator(const SampleTournamentOptions& options)
      : options_(options), random_(options.seed) {}

  // No record is written when a table cannot be made (an engine reporter
  // that returns has been told why).
  SampleTournamentCounts Run() {
    for (int t = 1; t <= kTournamentTableCount; ++t) {
      if (!Prepare(t)) {
        CloseTournamentTables();
        return {};
      }
    }
    Directors();
    for (int t = 1; t <= options_.tournaments; ++t) Tournament(t);
    // FINVOICE's header keeps the highest voucher number handed out.
    SetHeaderLong(TournamentDataFile(d::kFinvoice), vouchers_);
    CloseTournamentTables();
    return counts_;
  }

 private:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  template <size_t N>
  const char* Pick(const char* const (&names)[N]) {
    return names[Pick(static_cast<int>(N))];
  }
  // An amount of up to `most` in steps of 0.01.
  double Amount(int most) { return Pick(most * 100) / 100.0; }
  static std::string Number(int width, int decimals, double value) {
    return support::RealToText(width, decimals, value);
  }

  // A fresh, empty table in its folder; false when it cannot be opened.
  bool Prepare(int table) {
    const TournamentTableDef& def = TournamentTable(table);
    CloseTournamentTable(table);
    const std::string folder = table == d::kTdinfo ? options_.player_folder : options_.folder;
    Remove(folder + std::string(def.data_file));
    for (int k = 0; k < def.key_count; ++k) Remove(folder + std::string(def.keys[k].file));
    return OpenTournamentTable(table);
  }
  static void Remove(const std::string& path) {
    platform::DeleteFile(path);
    platform::TakeIoResult();
  }

  // A sound record of the table with its blank values.
  RecordView Start(int table) {
    std::span<uint8_t> buffer = TournamentBuffer(table);
    std::fill(buffer.begin(), buffer.end(), 0);
    BlankTournamentRecord(table, buffer);
    RecordView record = TournamentView(table);
    for (const Fill& fill : kFills) {
      if (fill.table == table) record.Put(fill.field, fill.value);
    }
    return record;
  }

  // Stores the buffer as a new record with all its keys.
  void Add(int table) {
    RecordFile& file = TournamentDataFile(table);
    const int32_t record = AddRecord(file, TournamentBuffer(table).data());
    TournamentRecordNo(table) = record;
    TournamentHasCurrent(table) = record != 0;
    if (record == 0) return;
    for (int k = 1; k <= TournamentTable(table).key_count; ++k) {
      std::string key = BuildTournamentKey(table, k);
      InsertKey(TournamentKeyFile(table, k), record, key);
    }
    ++counts_[table];
  }

  // A player number that passes the check and no other director has.
  std::string PlayerNumber() {
    for (;;) {
      std::string number(1, static_cast<char>('I' + Pick(10)));
      for (int i = 0; i < 5; ++i) number += static_cast<char>('0' + Pick(10));
      for (char check = '0'; check <= '9'; ++check) {
        std::string candidate = number + check;
        if (support::IsValidPlayerNumber(candidate) && used_numbers_.insert(candidate).second) return candidate;
      }
    }
  }

  // TD codes count in base 36 from "001".
  static std::string DirectorCode(int n) {
    static constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    assert(n < 36 * 36 * 36);
    std::string code(3, '0');
    for (int i = 2; i >= 0; --i, n /= 36) code[static_cast<size_t>(i)] = kDigits[n % 36];
    return code;
  }

  void Directors() {
    for (int n = 1; n <= options_.directors; ++n) {
      const std::string first = Pick(kFirstNames), last = Pick(kLastNames);
      directors_.push_back({DirectorCode(n), PlayerNumber(), last + ", " + first});
      RecordView r = Start(d::kTdinfo);
      r.Set(2, directors_.back().player_number);
      r.Set(3, directors_.back().code);
      r.Set(5, first);
      r.Set(6, last);
      Add(d::kTdinfo);
    }
  }

  // MMDDYYYY.
  static std::string DateText(int month, int day, int year) {
    const auto two = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    return two(month) + two(day) + std::to_string(year);
  }

  void Tournament(int t) {
    const std::string code = "T" + std::to_string(240000 + t);
    const int month = 1 + Pick(12), day = 1 + Pick(24), year = 2020 + Pick(6);
    RecordView r = Start(d::kFtinfo);
    r.Set(44, code);
    r.Set(12, std::string(Pick(kCities)) + " Regional");
    r.Set(56, Pick(kCities));
    r.Set(60, "NY");
    r.Set(54, std::to_string(100 + Pick(900)));
    r.Set(1, Number(10, 2, Amount(50000)));
    r.Set(2, Number(10, 2, Amount(50000)));
    r.Set(5, Number(9, 2, Amount(9000)));
    Add(d::kFtinfo);
    for (int w = 0; w < options_.worksheet_lines; ++w) Worksheet(code, DateText(month, day + w % 5, year));
    const int invoices = std::min(options_.invoices, options_.directors);
    const int first = options_.directors > 0 ? Pick(options_.directors) : 0;
    for (int i = 0; i < invoices; ++i) Invoice(code, directors_[static_cast<size_t>((first + i) % options_.directors)]);
    for (int b = 1; b <= options_.balances; ++b) Item(d::kFbalance, code, b, 1 + Pick(kBalanceCategories));
    for (int o = 1; o <= options_.ofs_items; ++o) Item(d::kFofs, code, o, 1 + Pick(kOfsCategories));
  }

  void Worksheet(const std::string& tournament, const std::string& date) {
    const int session = Pick(static_cast<int>(std::size(kSessions)));
    RecordView r = Start(d::kFwksheet);
    r.Set(10, tournament);
    r.Set(6, date);
    r.Set(13, kStartTimes[session]);
    r.Set(5, kSessions[session]);
    r.Set(1, Pick(kEvents));
    r.Set(7, std::string(Pick(kFirstNames)) + " " + Pick(kLastNames));
    r.Set(2, Number(4, 0, 1 + Pick(60)));
    r.Set(3, Number(6, 2, Amount(900)));
    r.Set(4, Number(8, 2, Amount(9000)));
    r.Set(14, Pick(2) == 0 ? "0" : "P");
    Add(d::kFwksheet);
  }

  void Invoice(const std::string& tournament, const Director& director) {
    const int voucher = ++vouchers_;
    assert(voucher < 1 << 8 * kVoucherNumberWidth);
    const int days = 1 + Pick(9), sessions = 1 + Pick(20);
    RecordView r = Start(d::kFinvoice);
    r.Set(12, tournament);
    r.Set(15, director.code);
    r.Set(5, IntToKey(voucher, kVoucherNumberWidth));
    r.Set(3, director.player_number);
    r.Set(1, director.name);
    r.Set(2, Number(2, 0, days));
    r.Set(19, Number(4, 1, days));
    r.Set(25, Number(5, 2, days));
    r.Set(13, Number(2, 0, sessions));
    r.Set(20, Number(4, 1, sessions));
    r.Set(26, Number(5, 2, sessions));
    r.Set(4, Number(8, 2, Amount(5000)));
    r.Set(6, Number(8, 2, Amount(500)));
    Add(d::kFinvoice);
    for (int i = 0; i < options_.items_per_invoice; ++i) VoucherItem(voucher);
  }

  void VoucherItem(int voucher) {
    const int type = 1 + Pick(kExpenseTypes);
    const int subtype = kSubtypes[type] > 0 ? 1 + Pick(kSubtypes[type]) : 0;
    const double quantity = (1 + Pick(40)) / 2.0, rate = Amount(200);
    RecordView r = Start(d::kFinvitem);
    r.Set(3, IntToKey(voucher, kVoucherNumberWidth));
    r.Set(6, Number(2, 0, type));
    r.Set(8, Number(2, 0, subtype));
    r.Set(1, std::string(Pick(kEvents)) + " expense");
    r.Set(4, Number(6, 1, quantity));
    r.Set(11, Number(7, 2, quantity));
    r.Set(5, Number(8, 3, rate));
    r.Set(2, Number(8, 2, quantity * rate));
    Add(d::kFinvitem);
  }

  // A balance or OFS item; the stamp counts the tournament's items of the
  // table from 1.
  void Item(int table, const std::string& tournament, int stamp, int category) {
    RecordView r = Start(table);
    r.Set(8, tournament);
    r.Set(3, IntToKey(stamp, kStampWidth));
    r.Set(7, Number(2, 0, category));
    r.Set(6, Number(8, 2, Amount(5000)));
    r.Set(4, table == d::kFbalance ? kBalanceTexts[category - 1] : Pick(kEvents));
    Add(table);
  }

  const SampleTournamentOptions& options_;
  std::mt19937 random_;
  std::set<std::string> used_numbers_;
  std::vector<Director> directors_;
  int vouchers_ = 0;
  SampleTournamentCounts counts_{};
};

}  // namespace

SampleTournamentCounts GenerateSampleTournament(const SampleTournamentOptions& options) {
  // TDINFO is found through the configuration's player folder, which holds
  // no more than 40 characters: a longer one would put TDINFO elsewhere.
  if (options.player_folder.size() > kMaxConfigDir) return {};
  const bool fixed = TournamentDbFolderFixed;
  const std::string folder = TournamentDbFolder;
  const int current = CurrentTournamentTable;
  const support::SuiteConfigRecord config = support::SuiteConfig;
  TournamentDbFolderFixed = true;
  TournamentDbFolder = options.folder;
  support::SuiteConfig.SetDir(support::config_layout::kPlayerDir, options.player_folder);
  const SampleTournamentCounts counts = TournamentSampleGenerator(options).Run();
  TournamentDbFolderFixed = fixed;
  TournamentDbFolder = folder;
  CurrentTournamentTable = current;
  support::SuiteConfig = config;
  return counts;
}

}  // namespace db
