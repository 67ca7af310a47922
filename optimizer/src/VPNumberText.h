#pragma once
// Number texts of the optimiser's output: integers in decimal, and floats and
// doubles in the shortest form that reads back to the same value.

#include <cstdint>
#include <string>

void appendInt(std::string& out, int64_t value);
void appendFloat(std::string& out, float value);
void appendDouble(std::string& out, double value);
