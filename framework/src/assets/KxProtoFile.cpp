/*
 * Loads a named prototype definition out of a prototype file and hands it over with one reference
 * taken, or returns null when the file or the name can't be found. File names are joined to the
 * application's prototype directory first. A non-null result must be unreferenced once, which the
 * two slot helpers at the end do for their holder.
 */
#include <framework/KxApp.h>
#include <framework/KxProtoFile.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvProtoDef.h>

#include <iostream>
#include <mutex>
#include <set>
#include <string>

namespace {
void logUnreadableOnce(const std::string& path) {
    static std::mutex lock;
    static std::set<std::string> logged;
    const std::lock_guard<std::mutex> hold(lock);
    // insert reports false for a path already in the set, so a file asked for repeatedly is logged
    // once.
    if (logged.insert(path).second) std::cerr << "cannot read the prototype file " << path << "\n";
}
}  // namespace

ZvProtoDef* KxLoadProtoDefFromPath(const QbString& path, const QbString& protoName) {
    const std::string file(static_cast<const char*>(QbCharString(path)));
    SoInput in;
    if (!in.openFile(file.c_str(), TRUE)) {
        logUnreadableOnce(file);
        return nullptr;
    }
    ZvFileContext context;
    SoNodeList nodes;
    const int ok = ZvDB::readAll(&in, &context, nodes);
    in.closeFile();
    ZvProtoDef* definition = nullptr;
    if (ok != 0)
        definition =
            context.findProtoDefinition(SbName(static_cast<const char*>(QbCharString(protoName))));
    else
        logUnreadableOnce(file);
    // Referenced while context is still in scope, since the context may hold the last other
    // reference.
    if (definition != nullptr) definition->ref();
    return definition;
}

ZvProtoDef* KxLoadProtoDef(const QbString& fileName, const QbString& protoName) {
    KxApp* app = KxApp::getApp();
    if (app == nullptr) return nullptr;
    const std::string path =
        app->getProtoDir() + "/" + std::string(static_cast<const char*>(QbCharString(fileName)));
    return KxLoadProtoDefFromPath(QbString(path.c_str()), protoName);
}

void KxLoadProtoDefInto(ZvProtoDef*& slot, const QbString& fileName, const QbString& protoName) {
    // Loading comes before the release of the old definition; a failed load leaves the slot null.
    ZvProtoDef* loaded = KxLoadProtoDef(fileName, protoName);
    if (slot != nullptr) slot->unref();
    slot = loaded;
}

KxProtoDefRelease::~KxProtoDefRelease() {
    if (slot != nullptr) slot->unref();
    slot = nullptr;
}
