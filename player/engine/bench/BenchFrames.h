#pragma once
// The first frame of a world two ways, for the first-frame benchmarks: the
// player (engine, headless host, 256 x 256 offscreen window), and a direct
// program on the same OSMesa that reads the same numbers with the C library,
// draws them with glDrawElements and reads the pixels back. Both worlds show
// a red shape over the middle of a blue frame.

#include <cstdint>
#include <string>
#include <vector>

constexpr int kBenchFrameSide = 256;

// Paths of the generated worlds in the temporary folder: a Box, and a flat
// grid of 250 x 400 quads (200,000 triangles) across the view.
const std::string& benchBoxWorld();
const std::string& benchMeshWorld();

// Whether a frame (RGBA rows) shows the red shape in its middle.
bool benchRedInTheMiddle(const std::vector<uint8_t>& rows);

// Registers the OpenGL back-end at `renderGlPath` in a registry of the
// process's own, where the player's renderer manager finds it.
bool benchRegisterBackEnd(const char* renderGlPath);

// The player's first frame of `world`: empty, with a message in `error`,
// when none came. The engine is shut down before it returns; `toFrame`, when
// given, gets the seconds from the start to the frame read back.
std::vector<uint8_t> benchPlayerFrame(const std::string& world, std::string* error,
                                      double* toFrame = nullptr);

// The direct program's frame of `world` (`box`: the Box world, else the
// grid): empty, with a message in `error`, when it could not draw.
std::vector<uint8_t> benchDirectFrame(const std::string& world, bool box, std::string* error);
