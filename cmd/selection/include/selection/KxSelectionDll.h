#pragma once
// The selection command library's start-up work: while the library is
// loaded, the start-up task "FuncRegisterSelectionDll" (priority 10)
// registers its resource module "selection", whose texts name the commands
// and title the pages.

void RegisterSelectionDll();
