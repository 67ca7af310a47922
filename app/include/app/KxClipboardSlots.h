#pragma once
// Hands the shell's Copy, Paste, Duplicate and Import Project items the
// editing library's copy, paste and project import commands; the shell
// fills the slots at start-up and empties them when it ends.

void kxInstallClipboardSlots();
void kxRemoveClipboardSlots();
