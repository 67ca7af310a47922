#pragma once
// Base of the renderer manager: the render back-end libraries loaded in the
// process, each loaded once however many windows use it, with the factory
// it exports. Render actions take a factory when their window opens and give
// it back when it closes.

#include <memory>
#include <string>
#include <vector>

class TeskFactory;
class YpWindowDescription;

namespace plat {
class Module;
}

// One loaded back-end library.
struct YpTeskLibrary {
    int useCount = 1;
    std::string path;
    std::unique_ptr<plat::Module> library;
    TeskFactory* factory = nullptr;
};

class YpTeskManager {
public:
    // The interface version the player asks of a back-end.
    static constexpr uint32_t kPlayerVersion = 0x160001;

    YpTeskManager();
    virtual ~YpTeskManager();
    YpTeskManager(const YpTeskManager&) = delete;
    YpTeskManager& operator=(const YpTeskManager&) = delete;

    // The factory of the chosen back-end for the window; a back-end that
    // cannot be opened is a fatal message (thrown).
    virtual TeskFactory* openRenderer(const YpWindowDescription* window) = 0;
    // The registry key name that "AUTO" stands for.
    virtual const char* chooseAutomatic() = 0;

    // Gives a factory back; the last user of a library unloads it. A
    // factory no entry holds is ignored.
    void releaseFactory(TeskFactory* factory);
    // How many users the library of this factory has (0: not loaded).
    int getUseCount(const TeskFactory* factory) const;
    int getLoadedCount() const { return int(libraries_.size()); }

protected:
    // The factory of the library at path, loading it the first time; null
    // (reported) when it cannot serve.
    TeskFactory* loadFactory(const std::string& path);

private:
    std::vector<YpTeskLibrary> libraries_;
};
