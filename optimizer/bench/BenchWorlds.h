#pragma once
// The generated worlds the optimiser's benchmarks run on: a large world of
// IndexedFaceSets (bulk numbers), and a world of PROTO instances with routes
// and Scripts (the passes' own work), each at a size the caller picks.

#include <cstddef>
#include <string>

// About `bytes` of Transforms, each holding an IndexedFaceSet of 4000 points.
std::string faceSetWorld(size_t bytes);

// About `bytes` of small Transforms, each a 20x20 grid of 4-decimal points
// made into 361 quads and a coloured Material: the numbers of a typical
// exported world, with short lists that do not flatter the MB/s.
std::string gridWorld(size_t bytes);

// A generated world written to `dir` as <name>.wrl, for the process
// benchmarks.
struct World {
    std::string name;
    std::string path;
    double megabytes;
};
World writeWorld(const std::string& dir, const std::string& name, const std::string& text);

// `count` instances of a PROTO whose body holds a sensor, a Switch, an
// interpolator and a Script, and one route from a shared clock to each.
std::string protoWorld(int count);

// `count` instances of a small widget PROTO: a TouchSensor, a Switch and,
// with `script`, a Script counting touches and its two ROUTEs; the world
// without them tells what each Script costs.
std::string widgetWorld(int count, bool script);
