/*
 * Keeps one process-wide list of loaded resource modules and answers requests for strings, images,
 * menus and dialogs from it. A startup task sets the language, Register loads a module in that
 * language, and SetLanguage reloads the registered modules as a group. The loaders look the module
 * up through GetHandle and never load it themselves, so a module must be registered first;
 * otherwise they give null, zero or false.
 */
#include <basics/QbTaskRegistrar.h>
#include <managers/KxResourceMgr.h>
#include <platformui/Image.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {
struct KxResourceNode {
    std::string name;
    KxResourceMgr::Handle handle;
    // Holds the module in the new language while SetLanguage is still loading the others; null
    // outside that call.
    KxResourceMgr::Handle pendingHandle;
};

struct KxResourceState {
    std::vector<KxResourceNode> nodes;  // registration order, one per name
    std::string language;
    std::string defaultModule;
};

KxResourceState& resourceState() {
    // Built on first use, so it is ready even for code that runs during static initialization.
    static KxResourceState state;
    return state;
}

// Names are compared exactly: "Tarnel" is another module than "tarnel".
KxResourceNode* findResourceNode(const std::string& name) {
    // The result points into the vector, so it holds only until the next Register or reset.
    for (KxResourceNode& node : resourceState().nodes)
        if (node.name == name) return &node;
    return nullptr;
}

KxResourceMgr::Handle loadResourceModule(const std::string& module, const std::string& language) {
    return plat::ui::ResourceStore::instance().load(module, language);
}

// Integer resource ids are 16-bit names, as the resource files number them.
std::string resourceIdName(unsigned int id) { return std::to_string(id & 0xFFFFu); }

struct KxResourceTaskRegistrar {
    KxResourceTaskRegistrar() {
        // The destructor unregisters by this same name, so both must use the one constant.
        QbTaskRegistrar().registerTask(QbString(name), 1, QB_TASK_STARTUP, &KxResourceMgr::startup);
    }
    ~KxResourceTaskRegistrar() { QbTaskRegistrar().unregisterTask(QbString(name)); }
    KxResourceTaskRegistrar(const KxResourceTaskRegistrar&) = delete;
    KxResourceTaskRegistrar& operator=(const KxResourceTaskRegistrar&) = delete;
    static constexpr const char* name = "FuncKxResourceMgr::startup";
};
const KxResourceTaskRegistrar kxResourceTaskRegistrar;
}  // namespace

std::string kxUtf8(const QbString& text) {
    const QbCharString chars(text);
    return std::string(static_cast<const char*>(chars), chars.getLengthInBytes());
}

const char* const KxResourceMgr::gMyName = "KxResourceMgr";

KxResourceMgr::KxResourceMgr(KxMetaMgr* mgr) : KxMgr(mgr) {}

void KxResourceMgr::startup() { resourceState().language = "ENU"; }

void KxResourceMgr::reset() {
    KxResourceState& state = resourceState();
    state.nodes.clear();
    state.language.clear();
    state.defaultModule.clear();
}

bool KxResourceMgr::Register(const QbString& module) {
    const std::string name = kxUtf8(module);
    // A second registration succeeds without loading again, which keeps one node per name.
    if (findResourceNode(name)) return true;
    Handle handle = loadResourceModule(name, resourceState().language);
    // A failed load adds no node, so a later call for the same module tries again.
    if (!handle) return false;
    resourceState().nodes.push_back({name, std::move(handle), nullptr});
    return true;
}

KxResourceMgr::Handle KxResourceMgr::GetHandle(const QbString& module) {
    const KxResourceNode* node = findResourceNode(kxUtf8(module));
    return node ? node->handle : nullptr;
}

bool KxResourceMgr::SetDefault(const QbString& module) {
    // The name is stored even if it is not registered. The current store is then null until
    // SetDefault runs again, for instance from SetLanguage once the module has been registered.
    plat::ui::ResourceStore::setCurrent(GetHandle(module));
    resourceState().defaultModule = kxUtf8(module);
    return true;
}

QbString KxResourceMgr::GetDefault() { return QbString(resourceState().defaultModule.c_str()); }

bool KxResourceMgr::SetLanguage(const QbString& language) {
    KxResourceState& state = resourceState();
    const std::string code = kxUtf8(language);
    bool loaded = true;
    // Everything is loaded before anything is replaced. If the second of three modules fails, the
    // first one's new handle is dropped, the third is not tried, and all three keep the old
    // language.
    for (KxResourceNode& node : state.nodes) {
        node.pendingHandle = loadResourceModule(node.name, code);
        if (!node.pendingHandle) {
            loaded = false;
            break;
        }
    }
    for (KxResourceNode& node : state.nodes) {
        if (loaded) node.handle = std::move(node.pendingHandle);
        node.pendingHandle = nullptr;
    }
    if (!loaded) return false;
    state.language = code;
    // The current store was set from a handle that has just been replaced, so it is set again from
    // the new one.
    SetDefault(QbString(state.defaultModule.c_str()));
    return true;
}

QbString KxResourceMgr::GetLanguage() { return QbString(resourceState().language.c_str()); }

bool KxResourceMgr::loadString(const QbString& module, unsigned int id, QbString& text) {
    Handle handle = GetHandle(module);
    if (!handle) return false;
    // An id without a string gives an empty text and still returns true; false means that the
    // module is not registered.
    const QbString whole(handle->string(id).value_or("").c_str());
    text = whole.getLength() > 255 ? QbString(whole(0, 255)) : whole;
    return true;
}

int KxResourceMgr::LoadStringA(const QbString& module, unsigned int id, char* buffer, int size) {
    Handle handle = GetHandle(module);
    if (!handle || !buffer || size <= 0) return 0;
    const std::string text = handle->string(id).value_or("");
    // One byte is kept for the terminator: "Cancel" with size 5 copies 4 bytes, "Canc", and
    // returns 4. The check above keeps size - 1 from wrapping round when size is 0.
    const size_t count = std::min(text.size(), size_t(size - 1));
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return int(count);
}

std::unique_ptr<plat::ui::Image> KxResourceMgr::LoadBitmapA(const QbString& module,
                                                            unsigned int id) {
    Handle handle = GetHandle(module);
    return handle ? handle->loadBitmap(resourceIdName(id)) : nullptr;
}

std::unique_ptr<plat::ui::Image> KxResourceMgr::LoadBitmapA(const QbString& module,
                                                            const QbString& name) {
    Handle handle = GetHandle(module);
    return handle ? handle->loadBitmap(kxUtf8(name)) : nullptr;
}

const plat::ui::ImageEntry* KxResourceMgr::LoadIconA(const QbString& module, unsigned int id) {
    Handle handle = GetHandle(module);
    return handle ? handle->icon(resourceIdName(id)) : nullptr;
}

const plat::ui::ImageEntry* KxResourceMgr::LoadIconA(const QbString& module, const QbString& name) {
    Handle handle = GetHandle(module);
    return handle ? handle->icon(kxUtf8(name)) : nullptr;
}

const plat::ui::ImageEntry* KxResourceMgr::LoadCursorA(const QbString& module, unsigned int id) {
    Handle handle = GetHandle(module);
    // Cursors, menus, accelerators and dialogs are looked up by number, bitmaps and icons by the
    // decimal text of resourceIdName. Both keep the low 16 bits, so 0x10007 finds resource 7.
    return handle ? handle->cursor(int(id & 0xFFFFu)) : nullptr;
}

const plat::ui::MenuItem* KxResourceMgr::LoadMenuA(const QbString& module, unsigned int id) {
    Handle handle = GetHandle(module);
    return handle ? handle->menu(int(id & 0xFFFFu)) : nullptr;
}

const std::vector<plat::ui::Accelerator>* KxResourceMgr::LoadAcceleratorsA(const QbString& module,
                                                                           unsigned int id) {
    Handle handle = GetHandle(module);
    return handle ? handle->accelerators(int(id & 0xFFFFu)) : nullptr;
}

std::shared_ptr<const plat::ui::DialogTemplate> KxResourceMgr::FindDialog(const QbString& module,
                                                                          unsigned int id) {
    Handle handle = GetHandle(module);
    return handle ? handle->dialog(int(id & 0xFFFFu)) : nullptr;
}

KxResourceSwitch::KxResourceSwitch(const QbString& module) {
    // With an unregistered module scope_ stays empty and the switch changes nothing.
    if (KxResourceMgr::Handle handle = KxResourceMgr::GetHandle(module))
        scope_ = std::make_unique<plat::ui::ResourceScope>(std::move(handle));
}

KxResourceSwitch::~KxResourceSwitch() = default;
