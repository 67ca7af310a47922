#pragma once
// Version check of the portability library: the engine asks for 1.15 at
// start-up and names the installed version in its fatal message otherwise.

// Nonzero when this library is compatible with the version asked for: the
// same major version and a minor version no newer than the installed one.
int KqrCheckVersion(int major, int minor);
void KqrGetVersion(int* major, int* minor);
