#pragma once
// Hands the shell's Delete and Cut items, the effect merge and ungrouping
// the editing library's delete commands; the shell fills the slots at
// start-up and empties them when it ends.

void kxInstallDeleteSlots();
void kxRemoveDeleteSlots();
