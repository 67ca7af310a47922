// A library for the module loader's tests.
extern "C" int platformTestAnswer() { return 42; }
