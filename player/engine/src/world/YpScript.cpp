/*
 * Runs a scripting node: it finds a usable script among the node's URLs, binds it to a language
 * object and passes events to that object. Loading starts in setExecutionContext() and tries one
 * URL at a time, moving on whenever one fails, until a language is installed or the list ends.
 * Set-up needs both an installed text and a call to initialize(), in whichever order they come.
 * Work is queued with the transaction manager at levels 1 for loading, 8 for shutdown and reload,
 * 10 for set-up and 12 for the end of event processing. The creating loader is kept waiting until
 * loading has ended either way.
 */
#include <playercore/YpScript.h>

#include "WorldCall.h"
#include "WorldLog.h"

#include <playercore/YpApp.h>
#include <playercore/YpExecutionContext.h>
#include <playercore/YpFetch.h>
#include <playercore/YpFetchList.h>
#include <playercore/YpHostServices.h>
#include <playercore/YpNativeLibrary.h>
#include <playercore/YpNodeFactory.h>
#include <playercore/YpNodeType.h>
#include <playercore/YpSceneLoader.h>
#include <playercore/YpScriptLanguage.h>
#include <playercore/YpTransaction.h>
#include <playercore/YpTransactionManager.h>
#include <playercore/YpTypeRegistry.h>

#include <cctype>
#include <cstring>
#include <functional>

namespace {

// Script files larger than this are refused: a URL must not exhaust memory.
constexpr size_t kMaxScriptBytes = 16u << 20;

bool hasScheme(const char* url, const char* scheme) {
    return std::strncmp(url, scheme, std::strlen(scheme)) == 0;
}

bool endsWith(const char* text, const char* suffix) {
    const size_t n = std::strlen(text), m = std::strlen(suffix);
    // The length test comes first so that the offset n - m cannot wrap. For "a.class" and ".class"
    // the comparison starts at 7 - 6 = 1.
    return n >= m && std::strcmp(text + n - m, suffix) == 0;
}

}  // namespace

YpScriptLanguage::YpScriptLanguage(uintptr_t owner) : owner_(owner) {}
YpScriptLanguage::~YpScriptLanguage() = default;

// Runs the node's work of one level.
class YpScript::Call : public YpPostCascadeCall {
public:
    Call(YpScript* script, int level) : script_(script), level_(level) {}
    YpResult run(int) override { return script_->runAt(level_); }
    int level() const { return level_; }

private:
    YpScript* script_;
    int level_;
};

// Collects a fetched script file; the node hears of it on the manager thread.
class YpScript::Sink : public YpFetchAuditor {
public:
    // This reference keeps the node alive for as long as the fetch runs, even if the world drops
    // it.
    explicit Sink(YpScript* script) : script_(script) { script_->ref(); }
    ~Sink() override { script_->unref(); }
    int fetchStarted(YpFetch*) override {
        bytes_.clear();
        return 1;
    }
    int fetchData(const char* bytes, int length, YpFetch*) override {
        // The sum is checked before appending, so exactly 16 MiB (16,777,216 bytes) is still
        // accepted and one byte more is refused.
        if (bytes_.size() + size_t(length) > kMaxScriptBytes) return 0;
        bytes_.append(bytes, size_t(length));
        return 1;
    }
    int fetchDone(int failed, YpFetch* fetch) override {
        YpScript* script = script_;
        // A second reference, owned by the queued call: the sink's own one goes with "delete this"
        // below, possibly before the call runs. The lambda releases it after use, or the failure
        // branch does if nothing was queued.
        script->ref();
        const std::string type = fetch->getMimeType().getString();
        const std::string url = fetch->getURL().getString();
        std::string bytes = std::move(bytes_);
        YpTransactionManager* manager =
            script->getScene() ? script->getScene()->getTransactionManager() : nullptr;
        const YpResult r = WorldCall::submit(manager, 0, 1, [script, failed, type, url, bytes] {
            script->scriptFetched(failed, type, url, bytes);
            script->unref();
        });
        if (ypFailed(r)) script->unref();
        delete this;
        return 1;
    }

private:
    YpScript* script_;
    std::string bytes_;
};

YpScript::YpScript(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpNode(block, type, scene) {
    load_ = std::make_unique<Call>(this, 1);
    reload_ = std::make_unique<Call>(this, 8);
    setUp_ = std::make_unique<Call>(this, 10);
    processed_ = std::make_unique<Call>(this, 12);
}

YpScript::~YpScript() {
    // The calls hold a bare pointer to this node, so they go first, before the state they work on
    // is torn down.
    load_.reset();
    reload_.reset();
    setUp_.reset();
    processed_.reset();
    releaseLanguage();
    // A node destroyed in mid-load must still report, or its loader would go on counting it.
    loaderDone();
}

YpNode* YpScript::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    YpTypeRegistry& registry = YpTypeRegistry::instance();
    type->setTypeId(registry.getOrCreate(&kYpScriptGuid, registry.nodeBase()));
    auto* node = new YpScript(block, type, scene);
    type->initNodeFields(block, scene, false);
    return node;
}

const char* YpScript::displayName() const {
    // Once a language is installed it holds the node's own name, because setLanguage() renames the
    // type to plain "Script".
    if (language_) return language_->getName().getString();
    return getNodeType() ? getNodeType()->getName().getString() : "";
}

void YpScript::setExecutionContext(YpSceneLoader* loader) {
    loader_ = loader ? loader->getLink() : nullptr;
    // Paired with exactly one subLoadDone(), sent by loaderDone() on whichever path ends the load.
    if (loader) loader->addSubLoad();
    if (getScene()) baseUrlIndex_ = getScene()->getBaseURLIndex();
    urlIndex_ = 0;
    scheduleLoad();
}

// The creating loader stops waiting for this node.
void YpScript::loaderDone() {
    // Moving the link out makes further calls harmless: the second one finds null and reports
    // nothing. Several paths rely on this, such as a reload that finishes long after the first
    // load.
    std::shared_ptr<YpSceneLoader::Link> link = std::move(loader_);
    loader_.reset();
    if (link) link->subLoadDone();
}

int YpScript::scheduleLoad() {
    YpTransactionManager* manager = getScene() ? getScene()->getTransactionManager() : nullptr;
    // If the load cannot be queued, nothing later would end it, so the loader is released here.
    if (ypFailed(load_->scheduleAt(manager, 1))) {
        worldError(0xC00005C0, "Failed to schedule fetch for Script node '%s'", displayName());
        loaderDone();
        return 0;
    }
    return 1;
}

void YpScript::tryNextURL() {
    ++urlIndex_;
    scheduleLoad();
}

YpResult YpScript::runAt(int level) {
    switch (level) {
        case 1: loadCurrentURL(); break;
        case 8:
            // The language gets its shutdown call while it is still installed, then it is
            // released. Without the reload flag the node is simply left without a language.
            if (language_) language_->shutdown();
            releaseLanguage();
            if (flags_ & kReloadRequested) {
                flags_ &= ~uint32_t(kReloadRequested);
                // A reload starts again from the first URL, even if an earlier one had failed
                // before.
                urlIndex_ = 0;
                scheduleLoad();
            }
            break;
        case 10: setUp(); break;
        case 12:
            if (language_) {
                // The script may take itself out of the world meanwhile.
                ref();
                language_->eventsProcessed();
                unref();
            }
            break;
        default: break;
    }
    return kYpSuccess;
}

void YpScript::loadCurrentURL() {
    YpNodeFields* block = getFieldBlock();
    auto* urls = block ? static_cast<YpMFString*>(block->getField(kUrl)) : nullptr;
    // Reached for an empty list as well as after the last URL has failed. This ends the load
    // without a script, and the loader stops waiting.
    if (!urls || urlIndex_ >= urls->getCount()) {
        worldWarning(0x800005bf, "Could not load any url for Script node '%s'", displayName());
        loaderDone();
        return;
    }
    const char* url = urls->getValues()[urlIndex_].getString();
    if (hasScheme(url, "javascript:") || hasScheme(url, "vrmlscript:")) {
        // The prefix test guarantees a colon, so strchr cannot return null. For "javascript:f()"
        // the text is "f()". The empty URL passed on makes setLanguage() keep the scene's base.
        const char* text = std::strchr(url, ':') + 1;
        if (!loadJavascript(text, int(std::strlen(text)), "")) tryNextURL();
        return;
    }
    YpExecutionContext* scene = getScene();
    YpString resolved;
    // A URL without a base to resolve against fails; the next one is tried.
    if (!scene || !scene->resolveURL(url, resolved, baseUrlIndex_) || resolved.find(':') < 0) {
        tryNextURL();
        return;
    }
    YpHostServices* host = scene->getHostServices();
    if (endsWith(resolved.getString(), ".class")) {
        YpScriptLanguage* language =
            host ? host->createScriptLanguage(resolved.getString(), scene, this) : nullptr;
        if (!language) return tryNextURL();
        // The load stays open here: the language ends it later through languageReady(), or
        // languageFailed() moves on to the next URL.
        setLanguage(language, resolved.getString());
        return;
    }
    YpApp* app = YpApp::instance();
    if (!app || !host) return tryNextURL();
    // The sink deletes itself in fetchDone(), which also brings the result back to scriptFetched()
    // on the manager thread.
    app->getFetchList().request(resolved.getString(), "", host, new Sink(this));
}

void YpScript::scriptFetched(int failed, const std::string& mimeType, const std::string& url,
                             const std::string& bytes) {
    if (failed) return tryNextURL();
    // The match is exact, so a file served as "text/plain" is passed over even if it holds a valid
    // script.
    if (mimeType == "application/x-javascript" || mimeType == "application/x-vrmlscript") {
        if (!loadJavascript(bytes.data(), int(bytes.size()), url.c_str())) tryNextURL();
        return;
    }
    worldWarning(0x800004c4, "Script Node url field specifies unknown MIME type : %s",
                 mimeType.c_str());
    tryNextURL();
}

bool YpScript::loadJavascript(const char* text, int length, const char* url) {
    YpApp* app = YpApp::instance();
    YpScriptLanguage* language =
        app ? app->getScriptLanguageManager().openJavascript(getScene()) : nullptr;
    if (!language) return false;
    // The language must be installed before the text, because the set-up queued by setScriptText()
    // does nothing without one.
    setLanguage(language, url);
    setScriptText(text, length);
    return true;
}

// Takes over the language object, which releaseLanguage() later gives back. Any previous one is
// released first.
int YpScript::setLanguage(YpScriptLanguage* language, const char* url) {
    releaseLanguage();
    language_ = language;
    if (!language_) return 0;
    YpExecutionContext* scene = getScene();
    // A fetched script resolves its own relative URLs against its file's address; an inline one
    // uses the base noted in setExecutionContext().
    language_->setBaseURLIndex(url && *url && scene ? scene->addBaseURL(url) : baseUrlIndex_);
    // The parser named the private type: the url field's line, then the
    // DEF name.
    YpNodeType* type = getNodeType();
    const char* name = type ? type->getName().getString() : "";
    int id = 0;
    while (std::isdigit(static_cast<unsigned char>(*name))) id = id * 10 + (*name++ - '0');
    language_->setId(id);
    language_->setName(name);
    if (type) type->setName(YpName("Script"));
    return 1;
}

int YpScript::setScriptText(const char* text, int length) {
    text_.clear();
    hasText_ = false;
    if (text && length >= 1) {
        text_.assign(text, size_t(length));
        hasText_ = true;
        // Set-up waits for an installed text, from whichever URL it came.
        flags_ |= kSetUpPending;
        // Before initialize() the pending flag alone is enough, since initialize() queues the
        // set-up itself when it finds the flag.
        if (flags_ & kInitialised) {
            YpTransactionManager* manager =
                getScene() ? getScene()->getTransactionManager() : nullptr;
            setUp_->scheduleAt(manager, 10);
        }
    }
    // An empty text also ends the load: no set-up is queued and no further URL is tried.
    loaderDone();
    return 1;
}

// A host language keeps its code itself: an empty text stands for it.
void YpScript::languageReady(YpScriptLanguage* language) {
    // A report from a language that has since been replaced or released is ignored.
    if (!language || language != language_) return;
    text_.clear();
    hasText_ = true;
    flags_ |= kSetUpPending;
    // Set-up runs at once here instead of being queued at level 10.
    if (flags_ & kInitialised) setUp();
    loaderDone();
}

void YpScript::languageFailed(YpScriptLanguage* language) {
    if (!language || language != language_) return;
    // Released before moving on, so that the node does not send events to the failed language
    // while the next URL loads.
    releaseLanguage();
    tryNextURL();
}

void YpScript::initialize(YpExecutionContext* scene) {
    flags_ |= kInitialised;
    if (!(flags_ & kSetUpPending)) return;
    YpTransactionManager* manager = scene ? scene->getTransactionManager() : nullptr;
    setUp_->scheduleAt(manager, 10);
}

// Gives the language the text and the node's interface, then initialises it.
void YpScript::setUp() {
    // Called from the level 10 work, from languageReady() and before each event. Clearing the
    // pending flag makes the first caller that finds everything ready do the work, and the others
    // return here.
    if (!(flags_ & kSetUpPending) || !language_ || !hasText_) return;
    flags_ &= ~uint32_t(kSetUpPending);
    if (!language_->setScript(text_.c_str(), int(text_.size()))) {
        // A text the language refuses leaves the node without a language, and later events are
        // then dropped.
        releaseLanguage();
        return;
    }
    YpNodeFields* block = getFieldBlock();
    YpNodeType* type = getNodeType();
    for (int i = 0; block && type && i < type->getNumDecls(); ++i) {
        const int kind = type->getDecl(i).getKind();
        // The declaration index i is passed along with the block, so the language can address the
        // same slot later. Declarations of other kinds are skipped.
        if (kind == kYpKindField) language_->addField(block, i);
        if (kind == kYpKindEventOut) language_->addEventOut(block, i);
    }
    text_.clear();
    hasText_ = false;
    // Script code run by initialize() may drop the last outside reference. The extra one keeps the
    // node valid, and unrefNoDelete() gives it back without destroying the node under its caller.
    ref();
    language_->initialize();
    unrefNoDelete();
}

void YpScript::releaseLanguage() {
    YpScriptLanguage* language = language_;
    // Cleared before the release, so anything that calls back into the node meanwhile finds no
    // language.
    language_ = nullptr;
    if (language) language->release();
}

int YpScript::getContextId() const { return language_ ? language_->getBaseURLIndex() : -1; }

int YpScript::eventInChanged(int index) {
    YpTransactionManager* manager = getScene() ? getScene()->getTransactionManager() : nullptr;
    if (index == kReload) {
        // The flag is set only when the work was queued; level 8 reads it to tell a reload from a
        // plain shutdown.
        if (!ypFailed(reload_->scheduleAt(manager, 8))) flags_ |= kReloadRequested;
        return 1;
    }
    if (!language_) return 1;
    // An event can arrive before the queued set-up has run, so it is done now. It may release the
    // language, hence the second test.
    setUp();
    if (!language_) return 1;
    const YpTime stamp = getScene() ? getScene()->getEventTime() : YpTime();
    // Allows one eventsProcessed() call per time stamp. Two events at 5.0 queue it once, as the
    // second finds the flag set; an event at 5.1 clears the flag and queues it again.
    if (lastStamp_ < stamp) flags_ &= ~uint32_t(kEventsProcessedScheduled);
    lastStamp_ = stamp;
    ref();
    language_->processEvents(getFieldBlock(), &index, 1);
    int result = 1;
    if (!(flags_ & kEventsProcessedScheduled)) {
        flags_ |= kEventsProcessedScheduled;
        if (ypFailed(processed_->scheduleAt(manager, 12))) result = 0;
    }
    unrefNoDelete();
    return result;
}

// ---- the language manager

int YpScriptLanguageManager::registerLanguage(void* factory, const char* mimeType) {
    // Both accepted types share the one factory slot, so a later registration replaces an earlier
    // one. Other types return 0 and change nothing.
    if (!mimeType || (std::strcmp(mimeType, "application/x-javascript") != 0 &&
                      std::strcmp(mimeType, "application/x-vrmlscript") != 0))
        return 0;
    std::lock_guard<std::mutex> lock(mutex_);
    factory_ = factory;
    return 1;
}

YpScriptLanguage* YpScriptLanguageManager::openJavascript(YpExecutionContext* scene) {
    void* factory;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The library lookup is made at most once, even if it fails. A factory registered
        // afterwards is still used, because factory_ is tested first.
        if (!factory_ && !tried_) {
            tried_ = true;
            const std::string urn = std::string(kYpNativeUrnPrefix) + "/playerscript#Javascript";
            factory_ = ypResolveNativeProc(urn.c_str(), "Javascript", true);
        }
        factory = factory_;
    }
    if (!factory) {
        worldWarning(0x800005b9, "Script node failed to load JavaScript interpreter");
        return nullptr;
    }
    // Called on a local copy after the lock is gone, so creating a language does not block other
    // users of the manager.
    return static_cast<YpScriptLanguage*>(reinterpret_cast<YpNativeObjectProc>(factory)(scene, 1));
}
