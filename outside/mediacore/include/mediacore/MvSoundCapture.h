#pragma once
// What the loopback sound device rendered while the manual clock ran, for
// tests: interleaved stereo float samples at 44100 Hz.

#include <vector>

namespace MvSoundCapture {
constexpr int kRate = 44100;
// Starts keeping the rendered samples (dropping any kept so far).
void start();
// The samples kept since start(); keeping goes on.
std::vector<float> take();
// Whether the process's sound device is the loopback device.
bool isLoopback();
}  // namespace MvSoundCapture
