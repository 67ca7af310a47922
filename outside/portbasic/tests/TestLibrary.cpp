// A small library for the loading tests.
extern "C" int kqrTestAnswer() { return 42; }
