// The repair offer: its box, and the registered repair run only on OK.
#include <gtest/gtest.h>

#include "common/box_script.h"
#include "common/temp_drives.h"
#include "errors/repair_offer.h"

namespace {

using testing_support::BoxScript;
using testing_support::TempDrives;

int repairs = 0;
void CountRepair() { ++repairs; }

class RepairOffer : public ::testing::Test {
 protected:
  RepairOffer() { repairs = 0; }
  ~RepairOffer() override { errors::SetRepairHandler(nullptr); }

  TempDrives drives_{"C"};
  BoxScript script_;
};

TEST_F(RepairOffer, RunsTheRegisteredRepairOnlyWhenConfirmed) {
  errors::SetRepairHandler(CountRepair);
  struct Case {
    ui::Key key;
    int repairs;
  };
  const Case cases[] = {{ui::Key::kEscape, 0}, {ui::Key::kEnter, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.key));
    repairs = 0;
    script_.Press(c.key);
    errors::OfferRepair();
    EXPECT_EQ(repairs, c.repairs);
    const auto& box = script_.seen().back();
    EXPECT_EQ(box.caption, "Press ENTER (OK) or ESC (Cancel)");
    EXPECT_EQ(box.message, "Press Enter to re-index (repair) the data base");
  }
}

TEST_F(RepairOffer, ConfirmedWithNothingRegisteredDoesNothing) {
  errors::OfferRepair();
  EXPECT_EQ(script_.seen().size(), 1u);
  EXPECT_EQ(repairs, 0);
}

}  // namespace
