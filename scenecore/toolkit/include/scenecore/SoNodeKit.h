#pragma once
// Registers the node-kit classes (catalogs, list part, base kit, the seven
// standard kits and the kit detail) once per process, after the toolkit's
// own node classes, so that kits can be made by name and read from files.

class SoNodeKit {
public:
    // Later calls do nothing.
    static void init();

private:
    static inline bool initialized = false;
};
