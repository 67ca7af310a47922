#pragma once
// Paths of the build and the checkout as a test program finds them at run
// time: the build writes them relative to its own folder (see TestPaths.h,
// written for each test program), so that the compiled tests read the same in
// every clone and the compiler cache serves them all.

namespace testsupport::paths {

// `relative` (to the build folder, e.g. "../../data") made absolute. Test
// programs live in <build>/tests. The text lives as long as the program.
const char* fromBuild(const char* relative);

}  // namespace testsupport::paths
