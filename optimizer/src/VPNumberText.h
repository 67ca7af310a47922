#pragma once
// Number texts of the optimiser's output: integers in decimal, and floats and
// doubles in the shortest form that reads back to the same value (the form
// std::to_chars gives).

#include <cstdint>
#include <string>

// Room the write functions need at `out`.
constexpr int kNumberTextMax = 32;

// Write the text at `out` and return its end.
char* writeInt(char* out, int64_t value);
// `decimals` is a guess of the float's count of decimals (any will do; the
// numbers of one list mostly share it) and is left at the count it took.
char* writeFloat(char* out, float value, int& decimals);
char* writeDouble(char* out, double value);

void appendInt(std::string& out, int64_t value);
void appendDouble(std::string& out, double value);
