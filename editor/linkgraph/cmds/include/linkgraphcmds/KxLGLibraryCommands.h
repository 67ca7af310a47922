#pragma once
// The wiring view's commands from the selection and group libraries. The
// library installs them when it is loaded; programs and tests that link it
// call this to keep the link and to reinstall them.

void KxLGUseLibraryCommands();
