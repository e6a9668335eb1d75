// Diskettes verified as written: each file put on a diskette, the
// identification file too, is read back from the medium (a tmpfs here) and
// compared with what was written. A diskette that gives back other bytes
// (a test seam changes the written file before its read-back) is a failed
// copy of it: its box, no such file on the diskette, the diskette not
// announced as written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "setup/diskette_fixture.h"
#include "setup/file_copier.h"
#include "ui/application.h"

namespace {

using diskette_testing::DisketteTest;

class DisketteReadBackTest : public DisketteTest {
 protected:
  ~DisketteReadBackTest() override { setup::SetBeforeReadBack(nullptr); }

  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : ui::headless::ShownBoxes()) texts.push_back(box.text);
    return texts;
  }

  // Changes the first byte of a written file, through its host path.
  void ChangeByte(const std::string& written) {
    ASSERT_TRUE(written.starts_with("A:\\")) << written;
    FlipByte(DiskHost(written.substr(3)), 0);
  }

  static void FlipByte(const std::string& host, std::streamoff at) {
    std::fstream file(host, std::ios::in | std::ios::out | std::ios::binary);
    char c = 0;
    file.seekg(at);
    file.get(c);
    file.seekp(at);
    file.put(char(c ^ 1));
    ASSERT_TRUE(file.good()) << host << " at " << at;
  }
};

TEST_F(DisketteReadBackTest, EveryFileWrittenIsReadBack) {
  if (!InsertMedium("1440k")) GTEST_SKIP() << diskette_testing::kNoMount;
  std::vector<std::string> read_back;  // what the page said at each read-back
  setup::SetBeforeReadBack([&](const std::string& written) {
    EXPECT_EQ(written, std::string("A:\\") + setup::kCopyTemporaryName);
    read_back.push_back(form_->Label1.text());
  });
  ToDiskStart();
  form_->GoNext();
  EXPECT_EQ(read_back, (std::vector<std::string>{diskette_testing::kDiskStart, "Copying LEAD.EXE",
                                                 "Copying INSTALL.EXE", "Copying A.DAT"}));
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_EQ(form_->Label1.text(), "Insert empty floppy disk 2 and click on Next to continue.");
  EXPECT_FALSE(setup::CancelFlag);
}

TEST_F(DisketteReadBackTest, ReadBackThatDiffersFailsTheDiskette) {
  struct Case {
    const char* what;
    int read_back;       // the read-back of diskette 1 that differs, from 1
    std::string failed;  // the file named by the box
    std::map<std::string, std::string> left;  // what the diskette holds then
  } cases[] = {
      {"the identification file", 1, "DISK1", {}},
      {"the leading program", 2, "LEAD.EXE", {{"DISK1", "7.42"}}},
      {"the last file", 4, "A.DAT",
       {{"DISK1", "7.42"}, {"LEAD.EXE", "lead program"}, {"INSTALL.EXE", "installer"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    mounts_.clear();
    Fresh();
    WritePackage();
    MapDriveA(true);
    if (!InsertMedium("1440k")) GTEST_SKIP() << diskette_testing::kNoMount;
    int count = 0;
    setup::SetBeforeReadBack([&](const std::string& written) {
      if (++count == c.read_back) ChangeByte(written);
    });
    ToDiskStart();
    size_t mark = TextsSoFar();
    form_->GoNext();
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Copying A:\\" + c.failed + " failed."});
    EXPECT_EQ(FilesBelow(DiskHost()), c.left);  // neither the file nor its temporary copy
    for (const std::string& text : Label1Texts(mark))
      EXPECT_FALSE(text.starts_with("Insert empty floppy disk")) << text;
    EXPECT_TRUE(setup::CancelFlag);
  }
}

// Diskette 3 of a package with checksums: C.DAT, 20000 bytes, is written
// and read back in five chunks. A read-back that differs in any chunk, at
// a chunk's border, or in its length fails the diskette; a sound one puts
// C.DAT there, and never the part's checksum entry.
TEST_F(DisketteReadBackTest, LargeFileReadBackDiffersInAnyChunkOrInLength) {
  const std::string c_dat = package_bytes::Pattern(20000);
  struct Case {
    const char* what;
    std::function<void(const std::string& host)> change;  // none: a sound read-back
  } cases[] = {
      {"sound", nullptr},
      {"the first byte", [](const std::string& host) { FlipByte(host, 0); }},
      {"the last byte of the first chunk", [](const std::string& host) { FlipByte(host, 4095); }},
      {"the first byte of the second chunk", [](const std::string& host) { FlipByte(host, 4096); }},
      {"in the fifth chunk", [](const std::string& host) { FlipByte(host, 4 * 4096 + 7); }},
      {"the last byte", [](const std::string& host) { FlipByte(host, 19999); }},
      {"a byte short", [](const std::string& host) { std::filesystem::resize_file(host, 19999); }},
      {"a byte more", [](const std::string& host) { std::filesystem::resize_file(host, 20001); }},
      {"a chunk short", [](const std::string& host) { std::filesystem::resize_file(host, 20000 - 4096); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    setup::SetBeforeReadBack(nullptr);  // the last case's hook
    mounts_.clear();
    Fresh();
    WriteCheckedPackage();
    MapDriveA(true);
    if (!InsertMedium("1440k")) GTEST_SKIP() << diskette_testing::kNoMount;
    ToDiskStart();
    form_->GoNext();
    EmptyDiskette();
    form_->GoNext();
    EmptyDiskette();
    ASSERT_EQ(setup::CurrentStep, setup::TWizardStep::wsDisk2);
    ASSERT_TRUE(BoxTexts().empty());
    std::vector<std::string> read_back;
    setup::SetBeforeReadBack([&](const std::string& written) {
      read_back.push_back(form_->Label1.text());
      if (c.change && form_->Label1.text() == "Copying C.DAT") c.change(DiskHost(written.substr(3)));
    });
    form_->GoNext();
    EXPECT_EQ(read_back, (std::vector<std::string>{"Insert empty floppy disk 3 and click on Next to continue.",
                                                   "Copying C.DAT"}));
    if (!c.change) {
      EXPECT_TRUE(BoxTexts().empty());
      EXPECT_EQ(FilesBelow(DiskHost()), (std::map<std::string, std::string>{{"DISK3", "7.42"}, {"C.DAT", c_dat}}));
      EXPECT_TRUE(form_->Label1.text().starts_with("Full installation disks")) << form_->Label1.text();
      EXPECT_FALSE(setup::CancelFlag);
      continue;
    }
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Copying A:\\C.DAT failed."});
    EXPECT_EQ(FilesBelow(DiskHost()), (std::map<std::string, std::string>{{"DISK3", "7.42"}}));
    EXPECT_FALSE(form_->Label1.text().starts_with("Full installation disks")) << form_->Label1.text();
    EXPECT_TRUE(setup::CancelFlag);
  }
}

}  // namespace
