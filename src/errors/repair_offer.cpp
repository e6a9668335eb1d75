// The repair offer and the registration of the repair it runs.
#include "errors/repair_offer.h"

#include "dialogs/YesNoBoxU.h"
#include "dialogs/box_placement.h"

namespace errors {
namespace {
RepairHandler repair_handler = nullptr;
bool withdrawn = false;
}  // namespace

void SetRepairHandler(RepairHandler handler) { repair_handler = handler; }

void WithdrawRepairOffer() { withdrawn = true; }

bool RepairOfferWithdrawn() { return withdrawn; }

void ReopenRepairOffer() { withdrawn = false; }

void OfferRepair() {
  bool cancelled = dialogs::OkCancelBox("Press Enter to re-index (repair) the data base", dialogs::kCentrePosition);
  if (!cancelled && repair_handler) repair_handler();
}

}  // namespace errors
