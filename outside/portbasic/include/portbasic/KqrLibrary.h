#pragma once
// A dynamic library loaded by file name: native node libraries and the
// script interpreter. Deleting the object unloads the library.

#include <memory>
#include <string>

namespace plat {
class Module;
}

class KqrLibrary {
public:
    // The library at fileName ("X.dll" names map to "libX.so"); null when it
    // cannot be loaded.
    static KqrLibrary* open(const char* fileName);
    ~KqrLibrary();
    KqrLibrary(const KqrLibrary&) = delete;
    KqrLibrary& operator=(const KqrLibrary&) = delete;

    // Address of an exported symbol; null when absent.
    void* getSymbol(const char* name) const;

private:
    explicit KqrLibrary(std::unique_ptr<plat::Module> module);
    std::unique_ptr<plat::Module> module_;
};
