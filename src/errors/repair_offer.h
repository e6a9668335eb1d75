// The repair offer of the error handler: for a negative error code (a read
// beyond the end of a database file) the user is asked whether the database
// should be re-indexed. The database repair registers the operation that
// runs on a confirmed offer; until it does, a confirmed offer does nothing.
#pragma once

namespace errors {

// The repair a confirmed offer runs. A plain function: the offer may come
// from an exit handler, after the program's objects are gone.
using RepairHandler = void (*)();

// Sets the repair a confirmed offer runs (nullptr: none).
void SetRepairHandler(RepairHandler handler);

// Asks "Press Enter to re-index (repair) the data base" in an OK/Cancel box
// at the screen centre; runs the registered repair when it is confirmed.
void OfferRepair();

// The offer is made at most once per process, and never while a repair
// runs: a repair that meets an error must not start itself again inside
// itself. The error handler withdraws the offer when it makes it; a repair
// withdraws it when it starts (REPAIR.EXE starts one without an offer).
void WithdrawRepairOffer();
bool RepairOfferWithdrawn();
// The offer as at program start again: for a fresh start inside one process
// (tests).
void ReopenRepairOffer();

}  // namespace errors
