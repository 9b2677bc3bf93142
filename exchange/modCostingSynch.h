#pragma once
// The costing synchronisation with the handheld: its databases handed to the installer once,
// the store names sent, the prices entered on the handheld taken into the catalogue, and the
// whole catalogue sent back with its prices (through Costing.mdb, which the handheld's conduit
// exchanges at the next synchronisation).
namespace modCostingSynch {

// The command: the four steps in order, each only after the one before succeeded. A second
// start while one runs does nothing.
void SynchCostingToPalm();
// Hands Costing.pdb and Store.pdb of the program folder to the installer, once for good. Both
// are read as handheld files first: a missing or damaged one is reported, neither is queued
// and nothing is marked installed.
bool InstallProductFile();
// Takes the Costing rows into the catalogue in one transaction, then empties and compacts
// Costing.mdb. A product is known by its name, manufacturer and size (letter case ignored);
// with table Sent, a row returned as it was sent changes nothing and a product deleted on the
// desktop since is not brought back. A row without a name is skipped.
bool SynchPalmToProduct();
// Writes one Costing row per product (and the same into Sent) in one transaction.
bool SynchProductToPalm();

}  // namespace modCostingSynch
