#pragma once
// The main program's start-up tasks: its resource module and the factory
// values of the document and application defaults, registered from a static
// object of the program library and run with every other library's tasks.

// Priority 10: registers the "tarnel" resource module and makes it the default.
void FuncRegisterTarnelDll();
// Priority 11: the factory values of the document defaults.
void FuncSetDocumentDefaults();
// Priority 11: the factory values of the application defaults.
void FuncSetApplicationDefaults();
