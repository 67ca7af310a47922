#pragma once
// Start and end of the validated-control library: programs and test
// fixtures call uikitStart before they use the controls; it loads the
// library's resource module.

class QbModule;

// Loads the library's resources; false (after the box that says where they
// were looked for) when they are missing.
bool uikitStart();
void uikitStop();
// The library's resource module.
QbModule& uikitModule();
