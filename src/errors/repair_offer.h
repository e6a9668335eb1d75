// The repair offer of the error handler: for a negative error code (a read
// beyond the end of a database file) the user is asked whether the database
// should be re-indexed. The database repair registers the operation that
// runs on a confirmed offer; until it does, a confirmed offer does nothing.
#pragma once
#include <functional>

namespace errors {

// Sets the operation a confirmed offer runs (empty: none).
void SetRepairHandler(std::function<void()> handler);

// Asks "Press Enter to re-index (repair) the data base" in an OK/Cancel box
// at the screen centre; runs the registered repair when it is confirmed.
void OfferRepair();

}  // namespace errors
