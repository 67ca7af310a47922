/*
 * Starts what other code here depends on: the message resources, the message manager of the
 * process and the scene libraries. Resources are loaded on demand and can come back after stop,
 * while the scene start happens once and is not undone. One mutex guards both starts and is not
 * recursive, so nothing run under it, the animation module's init function included, may call
 * start, loadString or initScene.
 */
#include <publishcore/PrLibrary.h>
#include <publishcore/PrMsgManager.h>

#include <platform/Module.h>
#include <publishutil/PrResourceMgr.h>
#include <scenecore/SoDB.h>
#include <scenecore/SoInteraction.h>
#include <scenecore/SoNodeKit.h>
#include <scenecore/ZvDB.h>

#include <memory>
#include <mutex>

namespace {

std::mutex prLibraryMutex;
std::unique_ptr<PrResourceMgr> prResources;
bool prSceneStarted = false;
bool prAnimationStarted = false;

// Loaded once and kept: the classes it registers live as long as the process.
std::unique_ptr<plat::Module>& prAnimationModule() {
    static std::unique_ptr<plat::Module> module;
    return module;
}

// Only the module beside this library is taken, never one found on a search
// path, so the environment cannot choose the code that is run.
void prStartAnimationNodes() {
    const std::string self =
        plat::moduleFileName(reinterpret_cast<const void*>(&prStartAnimationNodes));
    if (self.empty()) return;
    const std::string path = plat::directoryOf(self) + "/" + plat::libraryFileName("animnodes");
    auto module = plat::Module::open(path);
    if (!module) return;
    using InitClasses = void (*)();
    if (auto init = reinterpret_cast<InitClasses>(module->symbol("KfaInitClasses"))) {
        init();
        prAnimationStarted = true;
    }
    prAnimationModule() = std::move(module);
}

}  // namespace

// Makes a single pass over the text, so markers inside the arguments are not expanded: "%1:%2"
// with "a%2" and "7" gives "a%2:7". A percent sign not followed by 1 or 2 is copied as it stands.
std::string PrFormat(const std::string& text, const std::string& arg1, const std::string& arg2) {
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == '1' || text[i + 1] == '2')) {
            result += text[i + 1] == '1' ? arg1 : arg2;
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

void PrLibrary::start() {
    std::lock_guard<std::mutex> lock(prLibraryMutex);
    if (!prResources) prResources = std::make_unique<PrResourceMgr>("publishcore");
    PrMsgManager::processManager();
}

void PrLibrary::stop() {
    std::lock_guard<std::mutex> lock(prLibraryMutex);
    prResources.reset();
}

const PrResourceMgr* PrLibrary::getResourceMgr() {
    start();
    return prResources.get();
}

std::string PrLibrary::loadString(unsigned id) {
    const PrResourceMgr* resources = getResourceMgr();
    return resources ? resources->loadString(id) : std::string();
}

std::string PrLibrary::formatString(unsigned id, const std::string& arg1, const std::string& arg2) {
    return PrFormat(loadString(id), arg1, arg2);
}

void PrLibrary::initScene() {
    std::lock_guard<std::mutex> lock(prLibraryMutex);
    if (prSceneStarted) return;
    // Set before the work but under the lock, so a second thread waits until all steps are done
    // and then returns.
    prSceneStarted = true;
    // The database comes first, since the others register their classes with it.
    SoDB::init();
    SoNodeKit::init();
    SoInteraction::init();
    ZvDB::init();
    prStartAnimationNodes();
}

bool PrLibrary::animationNodesStarted() { return prAnimationStarted; }

PrMsgManager& PrMsgManager::processManager() {
    static PrMsgManager manager;
    return manager;
}
