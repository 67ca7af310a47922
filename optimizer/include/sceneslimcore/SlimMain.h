#pragma once
// Entry of the optimiser programs: the command line, the order of the passes
// and the exit codes (1 success, -2 usage or file error, -3 fatal). `sceneslim`
// calls sceneslimMain directly; `sceneslimw` goes through sceneslimWindowedMain,
// which keeps the windowed build's limits on its command line.

int sceneslimMain(int argc, char** argv);
int sceneslimWindowedMain(int argc, char** argv);
