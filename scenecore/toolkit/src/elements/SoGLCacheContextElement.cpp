/*
 * Tracks which OpenGL context a state renders to, along with its transparency, remote and
 * auto-cache settings, and keeps per-context facts for the whole process. Display lists handed to
 * freeList are deleted at once if their context is current or released; otherwise they wait until
 * set makes that context current or releaseContext gives it up. Extension and mipmap answers are
 * looked up once per context and then remembered. set therefore has to be called with the context
 * already current.
 */
#include <scenecore/SoGLCacheContextElement.h>
#include <scenecore/SoGLDisplayList.h>
#include <scenecore/SoState.h>

#include <platform/Registry.h>
#include <platformgl/Gl.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// Process-wide: made on first use and never freed (what waits stays
// reachable until its context comes back), rendering thread only.
struct ExtensionRecord {
    std::string name;
    std::vector<std::pair<int, SbBool>> answers;  // (context, supported)
};

std::vector<SoGLDisplayList*>& waitingLists() {
    static auto* lists = new std::vector<SoGLDisplayList*>;
    return *lists;
}
// Contexts whose OpenGL objects went with their OpenGL context.
std::vector<int>& releasedContexts() {
    static std::vector<int> contexts;
    return contexts;
}
std::vector<ExtensionRecord>& extensions() {
    static auto* records = new std::vector<ExtensionRecord>;
    return *records;
}
std::vector<std::pair<int, SbBool>>& mipmapAnswers() {
    static auto* answers = new std::vector<std::pair<int, SbBool>>;
    return *answers;
}

// Where the vendor tag and the slow board prefixes of the mipmap test are
// kept; both are empty unless an installation sets them.
constexpr const char* kOpenGLKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Nimbra\\SceneToolkit\\OpenGL";

std::string registryString(const char* name) {
    std::string value;
    // A value that cannot be read counts as empty, even if the call left something in the string.
    if (!plat::Registry::instance().getString(kOpenGLKey, name, &value)) value.clear();
    return value;
}

// Fast only on the tagged vendor's boards, except those with a slow prefix.
SbBool mipMapsFastFor(const char* vendor, const char* renderer) {
    std::string tag = registryString("MipMapVendorTag");
    // Compares just the length of the tag, so the vendor string need only begin with it. No tag
    // means no board counts as fast.
    if (tag.empty() || vendor == nullptr || std::strncmp(vendor, tag.c_str(), tag.size()) != 0)
        return FALSE;
    std::string prefixes = registryString("MipMapSlowBoards");
    size_t start = 0;
    // Splits at semicolons: "A;;B" gives "A", an empty piece and "B". The last piece ends at the
    // end of the string, and start then passes the size and ends the loop.
    while (start <= prefixes.size()) {
        size_t end = prefixes.find(';', start);
        if (end == std::string::npos) end = prefixes.size();
        std::string prefix = prefixes.substr(start, end - start);
        // An empty piece must be skipped, since comparing zero characters would match every
        // renderer.
        if (!prefix.empty() && renderer != nullptr &&
            std::strncmp(renderer, prefix.c_str(), prefix.size()) == 0)
            return FALSE;
        start = end + 1;
    }
    return TRUE;
}

const char* glString(GLenum name) { return reinterpret_cast<const char*>(gl::GetString(name)); }

}  // namespace

void SoGLCacheContextElement::initClass() {
    SO_ELEMENT_INIT_CLASS(SoGLCacheContextElement, SoElement);
}

void SoGLCacheContextElement::init(SoState*) {
    context = 0;
    twoPass = FALSE;
    remote = FALSE;
    autoCacheBits = 0;
}

// Goes straight to the state instead of through getConstElement, so no dependency is captured
// here.
SoGLCacheContextElement* SoGLCacheContextElement::getTop(SoState* state) {
    return static_cast<SoGLCacheContextElement*>(state->getElementNoPush(classStackIndex));
}

void SoGLCacheContextElement::set(SoState* state, int ctx, SbBool twoPassTransparency,
                                  SbBool remoteRendering) {
    if (SoGLCacheContextElement* elt = getTop(state)) {
        elt->context = ctx;
        elt->twoPass = twoPassTransparency;
        elt->remote = remoteRendering;
        // Remote rendering starts with auto-caching requested; local rendering starts with no
        // bits.
        elt->autoCacheBits = remoteRendering ? DO_AUTO_CACHE : 0;
    }
    // The context is current now: what waited for it can go.
    std::vector<SoGLDisplayList*>& waiting = waitingLists();
    // Runs backward, so erasing an entry moves only those already visited.
    for (size_t i = waiting.size(); i-- > 0;) {
        SoGLDisplayList* list = waiting[i];
        if (list->getContext() != ctx) continue;
        waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(i));
        delete list;
    }
}

int SoGLCacheContextElement::get(SoState* state) {
    const auto* elt = static_cast<const SoGLCacheContextElement*>(
        getConstElementNoCapture(state, classStackIndex));
    // Tested before the capture, which needs an element; context 0 is the answer when there is
    // none.
    if (elt == nullptr) return 0;
    if (state->isCacheOpen()) elt->captureThis(state);
    return elt->context;
}

// Finds or adds the name and returns its id: the first name gets 0, a second gets 1, and asking
// for the first again gives 0. A null name is treated as an empty one.
int SoGLCacheContextElement::getExtID(const char* name) {
    std::vector<ExtensionRecord>& records = extensions();
    std::string key = name != nullptr ? name : "";
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i].name == key) return static_cast<int>(i);
    }
    records.push_back({key, {}});
    return static_cast<int>(records.size() - 1);
}

// An id that getExtID did not hand out is answered with FALSE. The first query for a context must
// come while that context is current, because the OpenGL string describes the current one.
SbBool SoGLCacheContextElement::extSupported(SoState* state, int extID) {
    std::vector<ExtensionRecord>& records = extensions();
    if (extID < 0 || static_cast<size_t>(extID) >= records.size()) return FALSE;
    ExtensionRecord& record = records[static_cast<size_t>(extID)];
    int ctx = get(state);
    for (const auto& [answerContext, supported] : record.answers) {
        if (answerContext == ctx) return supported;
    }
    // A whole name only: a name that merely begins a longer one is not there.
    const char* list = glString(GL_EXTENSIONS);
    SbBool supported = list != nullptr && plat::glHasExtension(list, record.name.c_str());
    // A negative answer is remembered too, including the one given when no extension string was
    // available.
    record.answers.emplace_back(ctx, supported);
    return supported;
}

SbBool SoGLCacheContextElement::areMipMapsFast(SoState* state) {
    int ctx = get(state);
    std::vector<std::pair<int, SbBool>>& answers = mipmapAnswers();
    for (const auto& [answerContext, fast] : answers) {
        if (answerContext == ctx) return fast;
    }
    // Asked once per context, as it reads the registry and the OpenGL strings.
    SbBool fast = mipMapsFastFor(glString(GL_VENDOR), glString(GL_RENDERER));
    answers.emplace_back(ctx, fast);
    return fast;
}

void SoGLCacheContextElement::shouldAutoCache(SoState* state, int bits) {
    // Adds to the bits already set, whereas setAutoCacheBits replaces them.
    if (SoGLCacheContextElement* elt = getTop(state)) elt->autoCacheBits |= bits;
}

void SoGLCacheContextElement::setAutoCacheBits(SoState* state, int bits) {
    if (SoGLCacheContextElement* elt = getTop(state)) elt->autoCacheBits = bits;
}

// Returns the collected bits and starts over. With remote rendering the restart value is
// DO_AUTO_CACHE, as in set, so a remote context keeps asking for caching.
int SoGLCacheContextElement::resetAutoCacheBits(SoState* state) {
    SoGLCacheContextElement* elt = getTop(state);
    if (elt == nullptr) return 0;
    int bits = elt->autoCacheBits;
    elt->autoCacheBits = elt->remote ? DO_AUTO_CACHE : 0;
    return bits;
}

SbBool SoGLCacheContextElement::getIsRemoteRendering(SoState* state) {
    SoGLCacheContextElement* elt = getTop(state);
    return elt != nullptr && elt->remote;
}

int SoGLCacheContextElement::getNumWaitingLists() {
    return static_cast<int>(waitingLists().size());
}

SbBool SoGLCacheContextElement::matches(const SoElement* elt) const {
    const auto* other = static_cast<const SoGLCacheContextElement*>(elt);
    // The remote flag and the auto-cache bits are left out, so a change in them does not
    // invalidate a cache; copyMatchInfo copies the same two fields.
    return other->context == context && other->twoPass == twoPass;
}

SoElement* SoGLCacheContextElement::copyMatchInfo() const {
    auto* copy = static_cast<SoGLCacheContextElement*>(createSameType());
    if (copy != nullptr) {
        copy->context = context;
        copy->twoPass = twoPass;
    }
    return copy;
}

void SoGLCacheContextElement::releaseContext(int ctx) {
    std::vector<int>& released = releasedContexts();
    // The search keeps each context in the list once, however often it is released.
    if (std::find(released.begin(), released.end(), ctx) == released.end()) released.push_back(ctx);
    std::vector<SoGLDisplayList*>& waiting = waitingLists();
    for (size_t i = waiting.size(); i-- > 0;) {
        SoGLDisplayList* list = waiting[i];
        if (list->getContext() != ctx) continue;
        waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(i));
        // The OpenGL object went with its context, so the name is cleared before the wrapper is
        // deleted.
        list->name = 0;
        delete list;
    }
}

// Takes ownership of the list, which must not be null; the caller must not use it afterwards,
// since it may already be deleted.
void SoGLCacheContextElement::freeList(SoState* state, SoGLDisplayList* list) {
    std::vector<int>& released = releasedContexts();
    if (std::find(released.begin(), released.end(), list->getContext()) != released.end()) {
        list->name = 0;
        delete list;
        return;
    }
    // Without a state the current context is unknown, so the list has to wait.
    if (state != nullptr) {
        const SoGLCacheContextElement* elt = getTop(state);
        if (elt != nullptr && elt->context == list->getContext()) {
            delete list;
            return;
        }
    }
    waitingLists().push_back(list);
}
