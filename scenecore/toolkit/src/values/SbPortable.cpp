#include <scenecore/SbPortable.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace SbPortable {

double trunc(double x) { return x >= 0.0 ? std::floor(x) : std::ceil(x); }

// Scaled by the generator's own maximum: both 0 and 1 can occur, and the
// result never exceeds 1 whatever RAND_MAX the C library has.
double drand48() { return static_cast<double>(std::rand()) * (1.0 / RAND_MAX); }

SbBool isAbsolutePath(const char* path) { return path != nullptr && path[0] == '/'; }

void dupNativePath(const char* path, char*& copy) { copy = path ? strdup(path) : nullptr; }

}  // namespace SbPortable
