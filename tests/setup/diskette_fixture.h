// Drive A: for the diskette writer's tests (a host folder, a small tmpfs or
// no drive at all), mounts made for one test, and the wizard walked up to
// its diskette steps.
#pragma once
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/posix/dos_paths.h"
#include "setup/wizard_fixture.h"
#include "support/find_entry.h"
#include "ui/headless/headless.h"

namespace diskette_testing {

inline constexpr char kNoMount[] = "mounting is not permitted here";

// The texts the diskette steps must show, written out here as the user sees
// them rather than taken from the code under test.
inline constexpr char kDiskStart[] =
    "3 empty diskettes are required.\r\rInsert empty floppy disk 1 and click on Next to continue.";
inline constexpr char kNotEmpty[] =
    "Floppy drive A: is not empty.  Do you want to\rdelete ALL files from diskette and continue?";

// A mount undone when the object goes. The factories return null when the
// process may not mount; the test then skips.
class HostMount {
 public:
  // A tmpfs of the given size ("1440k") on dir.
  static std::unique_ptr<HostMount> Tmpfs(const std::string& dir, const std::string& size) {
    std::filesystem::create_directories(dir);
    std::string options = "size=" + size;
    if (mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) != 0) return nullptr;
    return std::unique_ptr<HostMount>(new HostMount(dir));
  }

  // source seen read-only at dir: every write there fails.
  static std::unique_ptr<HostMount> ReadOnlyBind(const std::string& source, const std::string& dir) {
    std::filesystem::create_directories(dir);
    if (mount(source.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) != 0) return nullptr;
    auto made = std::unique_ptr<HostMount>(new HostMount(dir));
    if (mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) return nullptr;
    return made;
  }

  ~HostMount() { umount2(dir_.c_str(), MNT_DETACH); }
  HostMount(const HostMount&) = delete;
  HostMount& operator=(const HostMount&) = delete;

 private:
  explicit HostMount(std::string dir) : dir_(std::move(dir)) {}
  std::string dir_;
};

// An entry of a diskette as the platform lists it.
struct Listed {
  std::string data;
  int attributes = 0;
  int32_t time = 0;
  bool operator==(const Listed&) const = default;
};

class DisketteTest : public wizard_testing::WizardTest {
 protected:
  DisketteTest() {
    WritePackage();
    MapDriveA(true);
  }
  // Mounts go before the temporary drives that hold them.
  ~DisketteTest() override {
    form_.reset();
    mounts_.clear();
  }

  // The drives C, D and E, and A: on its host folder unless `present` is
  // false (no diskette: the drive is not ready).
  void MapDriveA(bool present) {
    std::map<char, std::string> drives;
    for (char letter : std::string("CDE")) drives[letter] = Host(letter, "");
    if (present) {
      std::filesystem::create_directories(DiskHost());
      drives['A'] = DiskHost();
    }
    platform::posix::SetDrives(drives);
  }

  std::string DiskHost(const std::string& relative = "") const { return Host('A', relative); }

  // Puts a medium of the given size into drive A:; false when mounting is
  // not permitted.
  bool InsertMedium(const std::string& size) { return Keep(HostMount::Tmpfs(DiskHost(), size)); }
  // Shows the host folder `source` read-only at A:\relative.
  bool MountReadOnly(const std::string& source, const std::string& at) { return Keep(HostMount::ReadOnlyBind(source, at)); }

  // A user swapping diskettes: the diskette in the drive comes out empty.
  void EmptyDiskette() {
    for (const auto& entry : std::filesystem::directory_iterator(DiskHost())) std::filesystem::remove_all(entry.path());
  }

  // Every file below a host folder, by relative path, with its bytes.
  static std::map<std::string, std::string> FilesBelow(const std::string& host) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(host))
      if (entry.is_regular_file())
        files[std::filesystem::relative(entry.path(), host).string()] =
            testing_support::TempDrives::ReadFile(entry.path().string());
    return files;
  }

  // The root of A: as the platform lists it.
  std::map<std::string, Listed> DisketteRoot() const {
    std::map<std::string, Listed> listed;
    support::SearchRecord record;
    for (int found = support::FindFirstEntry("A:\\*.*", 63, record); found == 0; found = support::FindNextEntry(record))
      listed[record.name] = {testing_support::TempDrives::ReadFile(DiskHost(record.name)), record.attributes, record.time};
    support::FindCloseEntry(record);
    return listed;
  }

  // Opens the wizard and goes to wsDiskStart with the diskette item checked
  // and the install item as asked.
  void ToDiskStart(bool install = false) {
    Open();
    form_->GoNext();
    ui::CheckListBox& list = form_->CheckListBox1;
    if (!list.checked(setup::kDiskettesItem)) list.ClickItem(setup::kDiskettesItem, true);
    if (list.checked(setup::kInstallItem) != install) list.ClickItem(setup::kInstallItem, true);
    form_->GoNext();
  }

  // The texts Label1 was given from the n-th shown text on.
  static std::vector<std::string> Label1Texts(size_t from = 0) {
    std::vector<std::string> texts;
    const auto& shown = ui::headless::ShownTexts();
    for (size_t i = from; i < shown.size(); ++i)
      if (shown[i].control == "Label1") texts.push_back(shown[i].text);
    return texts;
  }
  static size_t TextsSoFar() { return ui::headless::ShownTexts().size(); }

  std::vector<std::unique_ptr<HostMount>> mounts_;

 private:
  bool Keep(std::unique_ptr<HostMount> mount) {
    if (!mount) return false;
    mounts_.push_back(std::move(mount));
    return true;
  }
};

}  // namespace diskette_testing
