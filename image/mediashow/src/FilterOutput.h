#pragma once
// What both renderer filters do with their media core output: hand it to the
// media core, and wait at the media core player's gate.

#include <mediacore/MvOutputConnectable.h>

#include <com/HResult.h>

// getConnectable of both filters: `name` is the output's name.
com::HRESULT provideConnectable(MvOutputConnectable* output, const char* name, MvNode* node,
                                char** nameOut, MvOutputConnectable** connectableOut);

// 1 once the player that took the output opens its gate; 0 when it stops or
// the output was taken by no player.
int waitAtGate(MvOutputConnectable* output);
