/*
 * Loads a shared library through plat::Module and hands the caller a heap object that owns it.
 * open builds the object only after a successful load, so getSymbol can use module_ without
 * checking it.
 */
#include <portbasic/KqrLibrary.h>

#include <platform/Module.h>

#include <strings.h>

namespace {

// "dir/Name.dll" -> "dir/libName.so"; other names are used as they stand.
std::string linuxFileName(const std::string& name) {
    // For "dir/Name.dll" dot is 8 and baseStart 4, so "Name" alone is passed on; the ending
    // matches in upper or lower case.
    const size_t dot = name.size() >= 4 ? name.size() - 4 : std::string::npos;
    if (dot == std::string::npos || strcasecmp(name.c_str() + dot, ".dll") != 0) return name;
    const size_t slash = name.find_last_of('/');
    const size_t baseStart = slash == std::string::npos ? 0 : slash + 1;
    return name.substr(0, baseStart) +
           plat::libraryFileName(name.substr(baseStart, dot - baseStart));
}

}  // namespace

KqrLibrary::KqrLibrary(std::unique_ptr<plat::Module> module) : module_(std::move(module)) {}
KqrLibrary::~KqrLibrary() = default;

KqrLibrary* KqrLibrary::open(const char* fileName) {
    if (!fileName || !*fileName) return nullptr;
    std::unique_ptr<plat::Module> module = plat::Module::open(linuxFileName(fileName));
    if (!module) return nullptr;
    return new KqrLibrary(std::move(module));
}

void* KqrLibrary::getSymbol(const char* name) const {
    return name ? module_->symbol(name) : nullptr;
}
