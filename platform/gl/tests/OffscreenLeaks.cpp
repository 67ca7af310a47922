// libOSMesa keeps memory of every context made current for the life of the
// process; that is not ours to report. Linked into the test programs that
// draw offscreen.
extern "C" const char* __lsan_default_suppressions() { return "leak:libOSMesa.so\n"; }
