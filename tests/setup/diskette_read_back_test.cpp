// Diskettes verified as written: each file put on a diskette, the
// identification file too, is read back from the medium (a tmpfs here) and
// compared with what was written. A diskette that gives back other bytes
// (a test seam changes the written file before its read-back) is a failed
// copy of it: its box, no such file on the diskette, the diskette not
// announced as written.
#include <gtest/gtest.h>

#include <fstream>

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

  // Changes one byte of a written file, through its host path.
  void ChangeByte(const std::string& written) {
    ASSERT_TRUE(written.starts_with("A:\\")) << written;
    std::fstream file(DiskHost(written.substr(3)), std::ios::in | std::ios::out | std::ios::binary);
    char c = 0;
    file.seekg(0);
    file.get(c);
    file.seekp(0);
    file.put(char(c ^ 1));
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

}  // namespace
