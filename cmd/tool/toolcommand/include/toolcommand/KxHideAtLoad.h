#pragma once
// A path drawn by a tool is hidden when the page loads: a hide effect on it,
// started by the on-load initiator's "loadTime".

class KxAsset;
class KxMetaMgr;

// Runs the hide effect's commands chained to the step that made `asset`. A
// page without an on-load initiator gets no effect, as nothing would ever
// start it (and true is returned). False when a command fails or the
// initiator or the effect lacks its event.
bool kxHideAtLoad(KxMetaMgr* meta, KxAsset* asset);
