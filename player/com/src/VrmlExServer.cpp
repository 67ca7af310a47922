// The server's classes, their registration and the exports.

#include <playercom/VrmlExBrowser.h>

#include <com/Object.h>
#include <com/Server.h>

#include <platform/Module.h>

#include <playerbase/YpLog.h>
#include <playercore/YpNode.h>
#include <playercore/YpSceneManager.h>
#include <playercore/YpTransaction.h>
#include <playercore/YpTransactionManager.h>

#include <functional>
#include <map>
#include <new>
#include <string>

namespace {

com::Server& vrmlExServer();

// One scene call: `work` runs as a transaction on the scene's manager thread
// while the caller waits. False when the manager did not run it (stopped,
// aborted, failed): the caller then answers E_FAIL, not empty results.
class VrmlExCall : public YpTransaction {
public:
    explicit VrmlExCall(std::function<void()> work) : work_(std::move(work)) {}
    YpResult execute() override {
        work_();
        return kYpSuccess;
    }

private:
    std::function<void()> work_;
};

bool vrmlExSceneCall(YpSceneManager* scene, std::function<void()> work) {
    YpTransactionManager* manager = scene->getTransactionManager();
    if (!manager) return false;
    if (!manager->isManagerThread()) scene->waitForWorld(-1, 0);
    auto* call = new VrmlExCall(std::move(work));
    call->ref();
    const YpResult result = manager->submit(call, 1, 14);
    call->unref();
    return result == kYpSubmitRun;
}

class CVrmlExBrowser;

// One player node as a COM object. It holds a reference on its player node
// and on its browser, so a browser released before its nodes stays valid.
class CVrmlExNode : public com::Object, public IVrmlExNode {
public:
    CVrmlExNode(CVrmlExBrowser* browser, YpNode* node);
    ~CVrmlExNode() override;
    COM_DECLARE_UNKNOWN
    com::HRESULT NonDelegatingQueryInterface(const com::Guid& iid, void** out) override {
        if (out && iid == IID_IVrmlExNode)
            return com::getInterface(static_cast<IVrmlExNode*>(this), out);
        return Object::NonDelegatingQueryInterface(iid, out);
    }
    com::HRESULT getType(com::BSTR* type) override {
        if (!type) return com::E_POINTER;
        *type = com::bstrFromUtf8(node_->getTypeName() ? node_->getTypeName() : "");
        return *type ? com::S_OK : com::E_OUTOFMEMORY;
    }
    // EventIn and eventOut objects are not served yet.
    com::HRESULT getEventIn(com::BSTR, com::IUnknown** out) override { return none(out); }
    com::HRESULT getEventOut(com::BSTR, com::IUnknown** out) override { return none(out); }
    com::HRESULT reserved(void** node) override {
        if (!node) return com::E_POINTER;
        *node = node_;
        return com::S_OK;
    }

protected:
    com::IUnknown* identity() override { return static_cast<IVrmlExNode*>(this); }

private:
    static com::HRESULT none(com::IUnknown** out) {
        if (out) *out = nullptr;
        return com::E_FAIL;
    }
    CVrmlExBrowser* browser_;
    YpNode* node_;
};

class CVrmlExBrowser : public com::Object, public IVrmlExBrowser {
public:
    explicit CVrmlExBrowser(YpSceneManager* scene) : scene_(scene) {}
    COM_DECLARE_UNKNOWN
    com::HRESULT NonDelegatingQueryInterface(const com::Guid& iid, void** out) override {
        if (out && iid == IID_IVrmlExBrowser)
            return com::getInterface(static_cast<IVrmlExBrowser*>(this), out);
        return Object::NonDelegatingQueryInterface(iid, out);
    }

    // Name and version need no world: nothing waits for it.
    com::HRESULT getName(com::BSTR* name) override { return answer(name, "Nimbra Player"); }
    com::HRESULT getVersion(com::BSTR* version) override { return answer(version, "2.1"); }

    // The scene calls are not served yet: they fail rather than answer
    // empty results.
    com::HRESULT getCurrentSpeed(float*) override { return com::E_FAIL; }
    com::HRESULT getCurrentFrameRate(float*) override { return com::E_FAIL; }
    com::HRESULT getWorldURL(com::BSTR*) override { return com::E_FAIL; }
    com::HRESULT loadURL(int32_t, com::BSTR*, int32_t, com::BSTR*) override { return com::E_FAIL; }
    com::HRESULT setDescription(com::BSTR) override { return com::E_FAIL; }
    com::HRESULT createVrmlFromURL(int32_t, com::BSTR*, IVrmlExNode*, com::BSTR) override {
        return com::E_FAIL;
    }
    com::HRESULT getNode(com::BSTR name, IVrmlExNode** out) override {
        if (!out) return com::E_POINTER;
        *out = nullptr;
        if (!scene_) return com::E_FAIL;
        const std::string text = com::w2a(name);
        YpNode* found = nullptr;
        YpSceneManager* scene = scene_;
        const bool ran = vrmlExSceneCall(scene, [&] {
            found = scene->getNamedNode(text.c_str());
            if (found) found->ref();
        });
        if (!ran || !found) {
            if (found) found->unref();
            if (YpLog::theLog)
                YpLog::theLog->info(0x8000040d, "Browser::getNode: Node %s not found in database",
                                    text.c_str());
            return com::E_FAIL;
        }
        // One player node is always the same COM object.
        auto it = nodes_.find(found);
        CVrmlExNode* node = nullptr;
        if (it != nodes_.end()) {
            node = it->second;
        } else {
            node = new (std::nothrow) CVrmlExNode(this, found);
            if (!node) {
                found->unref();
                return com::E_OUTOFMEMORY;
            }
            node->attachServer(&vrmlExServer());
            nodes_[found] = node;
        }
        found->unref();  // the node object holds its own reference
        node->AddRef();
        *out = node;
        return com::S_OK;
    }
    // Called by a node object on its last release.
    void forget(YpNode* node) { nodes_.erase(node); }
    com::HRESULT addRoute(IVrmlExNode*, com::BSTR, IVrmlExNode*, com::BSTR) override {
        return com::E_FAIL;
    }
    com::HRESULT deleteRoute(IVrmlExNode*, com::BSTR, IVrmlExNode*, com::BSTR) override {
        return com::E_FAIL;
    }
    com::HRESULT createVrmlFromString(com::BSTR, int32_t*, IVrmlExNode*** nodes) override {
        if (nodes) *nodes = nullptr;
        return com::E_FAIL;
    }
    com::HRESULT replaceWorld(int32_t, IVrmlExNode**) override { return com::E_FAIL; }

    static com::Object* create(com::IUnknown* outer, com::HRESULT* hr) {
        auto* browser = new (std::nothrow) CVrmlExBrowser(nullptr);
        if (!browser) *hr = com::E_OUTOFMEMORY;
        return browser;
    }

protected:
    com::IUnknown* identity() override { return static_cast<IVrmlExBrowser*>(this); }

private:
    // A browser made without a scene (by its class object) answers nothing.
    com::HRESULT answer(com::BSTR* out, const char* text) {
        if (!scene_) return com::E_FAIL;
        if (!out) return com::E_POINTER;
        *out = com::bstrFromUtf8(text);
        return *out ? com::S_OK : com::E_OUTOFMEMORY;
    }

    YpSceneManager* scene_;
    std::map<YpNode*, CVrmlExNode*> nodes_;  // no references: nodes remove themselves
};

CVrmlExNode::CVrmlExNode(CVrmlExBrowser* browser, YpNode* node) : browser_(browser), node_(node) {
    browser_->AddRef();
    node_->ref();
}

CVrmlExNode::~CVrmlExNode() {
    browser_->forget(node_);
    node_->unref();
    browser_->Release();
}

// Classes that are registered but not made yet.
com::Object* vrmlExNotBuilt(com::IUnknown*, com::HRESULT* hr) {
    *hr = com::E_NOTIMPL;
    return nullptr;
}

// The 44 classes in registration order with the last byte of their class id.
struct VrmlExClass {
    const char* name;
    uint8_t id;
};
constexpr VrmlExClass kVrmlExClasses[] = {
    {"VrmlExBrowser", 0xA0},          {"VrmlExNode", 0xA2},
    {"VrmlExEventIn", 0xA5},          {"VrmlExEventInMFColor", 0xA7},
    {"VrmlExEventInMFFloat", 0xA9},   {"VrmlExEventInMFInt32", 0xAB},
    {"VrmlExEventInMFNode", 0xAD},    {"VrmlExEventInMFRotation", 0xAF},
    {"VrmlExEventInMFString", 0xB1},  {"VrmlExEventInMFVec2f", 0xB3},
    {"VrmlExEventInMFVec3f", 0xB5},   {"VrmlExEventInSFBool", 0xB7},
    {"VrmlExEventInSFColor", 0xB9},   {"VrmlExEventInSFFloat", 0xBB},
    {"VrmlExEventInSFImage", 0xBD},   {"VrmlExEventInSFInt32", 0xBF},
    {"VrmlExEventInSFNode", 0xC1},    {"VrmlExEventInSFRotation", 0xC3},
    {"VrmlExEventInSFString", 0xC5},  {"VrmlExEventInSFTime", 0xC7},
    {"VrmlExEventInSFVec2f", 0xC9},   {"VrmlExEventInSFVec3f", 0xCB},
    {"VrmlExEventOut", 0xCD},         {"VrmlExEventOutObserver", 0xCF},
    {"VrmlExEventOutMField", 0xD1},   {"VrmlExEventOutMFColor", 0xD3},
    {"VrmlExEventOutMFFloat", 0xD5},  {"VrmlExEventOutMFInt32", 0xD7},
    {"VrmlExEventOutMFNode", 0xD9},   {"VrmlExEventOutMFRotation", 0xDB},
    {"VrmlExEventOutMFString", 0xDD}, {"VrmlExEventOutMFVec2f", 0xDF},
    {"VrmlExEventOutMFVec3f", 0xE1},  {"VrmlExEventOutSFBool", 0xE3},
    {"VrmlExEventOutSFColor", 0xE5},  {"VrmlExEventOutSFFloat", 0xE7},
    {"VrmlExEventOutSFImage", 0xE9},  {"VrmlExEventOutSFInt32", 0xEB},
    {"VrmlExEventOutSFNode", 0xED},   {"VrmlExEventOutSFRotation", 0xEF},
    {"VrmlExEventOutSFString", 0xF1}, {"VrmlExEventOutSFTime", 0xF3},
    {"VrmlExEventOutSFVec2f", 0xF5},  {"VrmlExEventOutSFVec3f", 0xF7},
};
constexpr size_t kVrmlExClassCount = sizeof(kVrmlExClasses) / sizeof(kVrmlExClasses[0]);

// Names, ids and ProgIDs built once from the table.
struct VrmlExRegistration {
    std::string names[kVrmlExClassCount];
    std::string progIds[kVrmlExClassCount];
    com::Guid ids[kVrmlExClassCount];
    com::FactoryTemplate templates[kVrmlExClassCount];
    VrmlExRegistration() {
        for (size_t i = 0; i < kVrmlExClassCount; ++i) {
            const VrmlExClass& c = kVrmlExClasses[i];
            names[i] = std::string(c.name) + " Class";
            progIds[i] = std::string(c.name) + "." + c.name + ".1";
            ids[i] = vrmlExGuid(c.id);
            templates[i] = {names[i].c_str(), &ids[i],
                            i == 0 ? &CVrmlExBrowser::create : &vrmlExNotBuilt, progIds[i].c_str(),
                            "Apartment"};
        }
    }
};

const com::TypeLibrary kVrmlExLibrary{&LIBID_PLAYERCOMLib, "1.0", "playercom 1.0 Type Library"};

struct VrmlExModule {
    VrmlExRegistration registration;
    com::Server server{registration.templates, kVrmlExClassCount};
    VrmlExModule() { server.setTypeLibrary(&kVrmlExLibrary); }
};

com::Server& vrmlExServer() {
    static VrmlExModule module;
    return module.server;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) com::HRESULT DllGetClassObject(const com::Guid* clsid,
                                                                      const com::Guid* iid,
                                                                      void** out) {
    if (!clsid || !iid) return com::E_POINTER;
    return vrmlExServer().getClassObject(*clsid, *iid, out);
}

__attribute__((visibility("default"))) com::HRESULT DllCanUnloadNow() {
    return vrmlExServer().canUnloadNow();
}

__attribute__((visibility("default"))) com::HRESULT DllRegisterServer() {
    return vrmlExServer().registerServer(
        plat::moduleFileName(reinterpret_cast<void*>(&DllRegisterServer)));
}

__attribute__((visibility("default"))) com::HRESULT DllUnregisterServer() {
    return vrmlExServer().unregisterServer();
}

__attribute__((visibility("default"))) IVrmlExBrowser* CreateVrmlExBrowser(YpSceneManager* scene) {
    auto* browser = new (std::nothrow) CVrmlExBrowser(scene);
    if (!browser) return nullptr;
    browser->attachServer(&vrmlExServer());
    browser->AddRef();
    return browser;
}
}
