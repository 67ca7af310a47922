#pragma once
// Writes RGBA pixel rows (top row first) as a PNG file: how the headless host
// saves the frames of its offscreen window.

#include <cstdint>
#include <string>
#include <vector>

// False, with the reason in `error`, when the size does not match the
// pixels or the file cannot be written (a partly written file is removed).
bool ypWritePng(const std::string& path, const std::vector<uint8_t>& rgbaRows, int width,
                int height, std::string* error = nullptr);
