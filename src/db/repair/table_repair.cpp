// The table procedure of the repair.
#include "db/repair/table_repair.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "db/engine/header_peek.h"
#include "db/engine/key_text.h"
#include "db/engine/little_endian.h"
#include "db/player/club_list.h"
#include "db/player/player_db.h"
#include "db/player/player_tables.h"
#include "db/repair/free_chain_check.h"
#include "db/repair/key_collector.h"
#include "db/repair/unreadable_data_file.h"
#include "db/repair/slot_blocks.h"
#include "db/records/record_dictionary.h"
#include "db/records/record_fields.h"
#include "db/tournament/tournament_tables.h"
#include "dialogs/Progress.h"
#include "dialogs/YesNoBoxU.h"
#include "dialogs/box_placement.h"
#include "errors/error_handler.h"
#include "errors/location_check.h"
#include "platform/error_codes.h"
#include "platform/file_system.h"
#include "support/conversions.h"

namespace db::repair {
namespace {

namespace d = dictionary;

constexpr size_t kMaxTempName = 14;
constexpr int kProgressEvery = 10;
constexpr int kFullPlayerRecord = 330;
constexpr int kStampWord = 1;

static_assert(kMaxRepairKeys >= kMaxKeysPerTable && kMaxRepairKeys >= kTournamentKeysPerTable);

class TableRebuild {
 public:
  TableRebuild(RepairTarget& target, int table, RepairRun& run)
      : target_(target), table_(table), run_(run), numbering_(target.Numbering(table)) {}

  void Run() {
    Observe();
    RenewIfUnreadable();
    if (!target_.Open(table_)) return ReportOpenFailure();
    SnapshotBuffer();
    DecideMode();
    if (use_temp_) CreateTempFile();
    ResetClubLists();
    // Every chain is checked, an empty one too: a head below -1 or a count
    // that disagrees with the chain would survive otherwise, and the
    // in-place deletes of the scan go onto this chain.
    if (!use_temp_) CutBrokenFreeChain(target_.Data(table_));
    target_.CurrentRecord(table_) = 0;
    highest_ = numbering_.start;
    KeyCollector keys(KeyFiles(), target_.KeyCount(table_));
    keys_ = &keys;
    ScanSlots();
    Observe();
    if (writer_) writer_->Flush();
    keys.LoadAll();
    keys_ = nullptr;
    StoreHeaderValues();
    target_.Close(table_);
    if (use_temp_) ReplaceDataFile();
    if (LookupMode && IsPlayerTable(d::kPlayern)) WriteLookupStamp();
  }

 private:
  RecordFile& Data() { return target_.Data(table_); }
  void Observe() const {
    if (run_.observer) run_.observer(target_.DataFileName(table_), run_.done, run_.total);
  }
  std::span<uint8_t> Buffer() { return target_.Buffer(table_); }
  std::string DataPath() const { return target_.Folder(table_) + target_.DataFileName(table_); }
  bool IsPlayerTable(int player_table) const { return target_.IsPlayerDatabase() && table_ == player_table; }

  // A table whose data file or key files could not be opened or made is
  // not rebuilt, and the run must not end as if it had been: the failure
  // goes to the error reporter, unless the open reported it already.
  void ReportOpenFailure() {
    if (FatalError == 0) db::Fail(IoError != 0 ? IoError : platform::kAccessDenied, DataPath());
  }

  // A data file too short for its header slot (at the size its open would
  // use), or whose header was never written, holds no record: it becomes an
  // empty table, which is rebuilt like any other, and the loss is told in
  // the damaged-records notice and the error log. A header that cannot be
  // read says nothing about the file: it is left to the open, which fails
  // on it.
  void RenewIfUnreadable() {
    const std::string path = DataPath();
    const std::optional<int32_t> stored = ReadHeaderInt(path, header_offset::kRecordSize);
    if (!stored) return;
    const int32_t slot = target_.KnownRecordSize(table_, *stored) ? *stored : target_.CurrentRecordSize(table_);
    const repair::Renewal renewal = repair::RenewUnreadableDataFile(path, slot, target_.FreshRecordSize(table_));
    if (renewal == repair::Renewal::kNone) return;
    run_.damaged_found = true;
    errors::LogLine("Data file " + path +
                        (renewal == repair::Renewal::kShort ? " is shorter than its header" : " has no header") +
                        ": rebuilt empty.",
                    false);
  }

  // The buffer as the open and the run's defaults left it: every slot is
  // read over a fresh copy, so no value passes from one record to the next.
  void SnapshotBuffer() {
    const std::span<uint8_t> buffer = Buffer();
    defaults_.assign(buffer.begin(), buffer.end());
  }

  // The temporary mode needs room for the data file at the size it is
  // written at and for the key files the scan fills, and the table's factor
  // more; without that room the table is rebuilt in place, so that a repair
  // never fills the drive.
  void DecideMode() {
    const int64_t slots = RecordSlotCount(Data());
    int64_t need = slots * target_.TempRecordSize(table_);
    for (int k = 1; k <= target_.KeyCount(table_); ++k)
      need += KeyCollector::MostFileBytes(slots - 1, target_.Key(table_, k).key_length);
    const int64_t extra = std::llround(double(need) * SpaceFactor(table_));
    use_temp_ = need + extra < errors::DriveFreeSpace(run_.drive);
  }

  void CreateTempFile() {
    const std::string name = TempFileName(target_.DataFileName(table_));
    temp_path_ = target_.Folder(table_) + name;
    temp_size_ = target_.TempRecordSize(table_);
    assert(size_t(temp_size_) <= Buffer().size());
    CreateRecordFile(temp_, temp_path_, temp_size_);
    if (!LastOk) {
      dialogs::OkBox("Cannot create temporary file " + name + "\r" + "Data base will not be compacted",
                     dialogs::kCentrePosition, 0);
      use_temp_ = false;
      return;
    }
    CopyHeaderTail(Data(), temp_);
    writer_.emplace(temp_);
  }

  void ResetClubLists() {
    if (IsPlayerTable(d::kPlayern)) {
      ClubList.CategoryLettersA.clear();
      ClubList.CategoryLettersB.clear();
    }
    if (IsPlayerTable(d::kPlayergr)) ClubList.GroupList.clear();
  }

  void ScanSlots() {
    const int32_t last = RecordSlotCount(Data()) - 1;
    SlotReader reader(Data());
    for (int32_t s = 1; s <= last && FatalError == 0; ++s) {
      ScanSlot(s, reader);
      if (run_.done % kProgressEvery == 0) {
        dialogs::StepProgress(run_.done, run_.total);
        Observe();
      }
    }
  }

  void ScanSlot(int32_t s, SlotReader& reader) {
    target_.CurrentRecord(table_) = s;
    LastOk = true;
    std::copy(defaults_.begin(), defaults_.end(), Buffer().begin());
    assert(size_t(Data().slot_size) <= Buffer().size());
    const uint8_t* slot = reader.Slot(s);
    if (slot == nullptr) return;
    std::copy(slot, slot + Data().slot_size, Buffer().begin());
    if (LoadInt32(Buffer().data()) != 0) return;
    if (target_.CheckRecord(table_)) {
      KeepRecord(s);
    } else if (!use_temp_) {
      DeleteRecord(Data(), s);
    }
  }

  void KeepRecord(int32_t s) {
    if (IsPlayerTable(d::kPlayern)) MoveStreet();
    UpdateHighest();
    // The key texts are built before the record is stored: building may
    // complete the record (a stamp), and the stored record must carry it.
    KeyTexts keys;
    for (int k = 1; k <= target_.KeyCount(table_); ++k) keys[k - 1] = target_.BuildKey(table_, k);
    GatherClubList();
    const int32_t record_number = use_temp_ ? writer_->Next() : s;
    if (!keys_->Accept(keys, record_number)) {
      // A key collides with one of a record kept before: the record goes.
      run_.damaged_found = true;
      if (!use_temp_) DeleteRecord(Data(), s);
      return;
    }
    if (use_temp_) writer_->Add(Buffer().data());
    ++run_.done;
  }

  // An older PLAYERN record kept its street in STREET2; the current format
  // keeps it in STREET1. Moved only when the record is stored at the full
  // size: a shorter record has no STREET1, and the street would be lost.
  void MoveStreet() {
    if (target_.OpenedSize(table_) >= kFullPlayerRecord || !use_temp_ || temp_size_ < kFullPlayerRecord) return;
    RecordView r(PlayerLayout(d::kPlayern), Buffer());
    const int street1 = r.Layout().FieldNumber("STREET1");
    const int street2 = r.Layout().FieldNumber("STREET2");
    r.Set(street1, r.Value(street2));
    r.Set(street2, "");
  }

  void UpdateHighest() {
    if (numbering_.field == 0) return;
    const RecordLayout& layout = target_.Layout(table_);
    const int offset = layout.LengthOffset(numbering_.field) + 1;
    const std::string number(reinterpret_cast<const char*>(Buffer().data()) + offset, numbering_.start.size());
    if (number > highest_) highest_ = number;
  }

  void GatherClubList() {
    if (IsPlayerTable(d::kPlayern)) {
      RecordView r(PlayerLayout(d::kPlayern), Buffer());
      AddLetter(ClubList.CategoryLettersA, r.Value(r.Layout().FieldNumber("CAT_A")));
      AddLetter(ClubList.CategoryLettersB, r.Value(r.Layout().FieldNumber("CAT_B")));
    } else if (IsPlayerTable(d::kPlayergr)) {
      RecordView r(PlayerLayout(d::kPlayergr), Buffer());
      const std::string group = r.Value(r.Layout().FieldNumber("GROUP"));
      if (!support::IsBlank(group)) AddGroup(group);
    }
  }

  static void AddLetter(std::string& letters, const std::string& letter) {
    if (letter.empty() || letters.find(letter[0]) != std::string::npos) return;
    if (letters.size() < kMaxCategoryLetters) letters += letter[0];
  }

  void StoreHeaderValues() {
    int32_t highest = KeyToInt(highest_);
    if (IsPlayerTable(d::kClubgame)) highest -= kClubgameNumberBase;
    if (use_temp_) {
      SetHeaderLong(temp_, highest);
      SetHeaderWord(temp_, GetHeaderWord(Data(), kStampWord), kStampWord);
    } else {
      SetHeaderLong(Data(), highest);
    }
  }

  // The temporary file takes the data file's place in one rename, so that
  // at every moment one complete data file is there: it is on the disk
  // before the rename (its close writes it through, SyncAtClose), and the
  // folder's new entry after it.
  void ReplaceDataFile() {
    CloseRecordFile(temp_);
    if (FatalError) return;
    const std::string data_path = DataPath();
    if (!platform::ReplaceFile(temp_path_, data_path) || !platform::FlushFolder(target_.Folder(table_))) {
      const int code = platform::TakeIoResult();
      errors::ReportError(code != 0 ? code : platform::kAccessDenied, data_path);
    }
  }

  std::array<KeyFile*, kMaxRepairKeys> KeyFiles() {
    std::array<KeyFile*, kMaxRepairKeys> files{};
    for (int k = 1; k <= target_.KeyCount(table_); ++k) files[k - 1] = &target_.Key(table_, k);
    return files;
  }

  RepairTarget& target_;
  const int table_;
  RepairRun& run_;
  const NumberingField numbering_;
  std::vector<uint8_t> defaults_;
  bool use_temp_ = false;
  RecordFile temp_;
  std::string temp_path_;
  int temp_size_ = 0;
  std::string highest_;
  KeyCollector* keys_ = nullptr;
  std::optional<RecordWriter> writer_;  // into the temporary file
};

}  // namespace

std::string TempFileName(const std::string& data_file_name) {
  return (data_file_name.substr(0, data_file_name.find('.')) + ".TMP").substr(0, kMaxTempName);
}

void RepairTable(RepairTarget& target, int table, RepairRun& run) { TableRebuild(target, table, run).Run(); }

}  // namespace db::repair
