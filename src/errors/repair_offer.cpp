// The repair offer and the registration of the repair it runs.
#include "errors/repair_offer.h"

#include <utility>

#include "dialogs/YesNoBoxU.h"

namespace errors {
namespace {
std::function<void()>& RepairHandler() {
  static std::function<void()> handler;
  return handler;
}
}  // namespace

void SetRepairHandler(std::function<void()> handler) { RepairHandler() = std::move(handler); }

void OfferRepair() {
  bool cancelled = dialogs::OkCancelBox("Press Enter to re-index (repair) the data base", 6);
  if (!cancelled && RepairHandler()) RepairHandler()();
}

}  // namespace errors
