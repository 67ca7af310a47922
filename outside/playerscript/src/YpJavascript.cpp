/*
 * Lets the player's script language interface drive a script engine: each engine call is forwarded
 * inside an Entry, which refreshes the script's name first and settles a pending release
 * afterwards. The memory and time limits are read from preferences when a language is opened. An
 * object made by open() ends through release(), which deletes it at once when the engine is idle
 * and otherwise leaves that to the Entry of the call still running.
 */
#include <playerscript/YpJavascript.h>

#include <playerbase/YpPrefStore.h>

#include <memory>

namespace {

constexpr int kDefaultMemoryMB = 32, kMaxMemoryMB = 1024;
constexpr int kDefaultBudgetMs = 1000, kMaxBudgetMs = 600000;

// A value out of range is replaced by the fallback, not clamped: a stored memory limit of 2048 MB
// gives 32, not 1024, and 0 does the same. With no preference store the fallback is used as it is.
int32_t preference(YpPrefStore* prefs, const char* name, int32_t fallback, int32_t most) {
    int32_t value = fallback;
    if (prefs) prefs->getInt(name, &value, fallback);
    return value >= 1 && value <= most ? value : fallback;
}

}  // namespace

// Every entry keeps the engine's name current and, on the way out, deletes a
// language that was released while its call ran.
class YpJavascript::Entry {
public:
    explicit Entry(YpJavascript* language) : language_(language) {
        language_->engine_.setName(language_->getName().getString());
    }
    ~Entry() {
        // An Entry nested in a running call still finds the engine running and leaves the object
        // alone, so only the outermost one deletes. The forwarding methods must therefore touch no
        // member once their Entry is gone.
        if (language_->released_ && !language_->engine_.isRunning()) delete language_;
    }
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

private:
    YpJavascript* language_;
};

ScriptHeap::Limits YpJavascript::preferredLimits() {
    std::unique_ptr<YpWin32Prefs> prefs(YpWin32Prefs::create("NimbraPlayer2.1"));
    ScriptHeap::Limits limits;
    limits.memoryBytes =
        size_t(preference(prefs.get(), "ScriptMemoryLimitMB", kDefaultMemoryMB, kMaxMemoryMB))
        << 20;
    limits.budgetMs = preference(prefs.get(), "ScriptTimeBudgetMs", kDefaultBudgetMs, kMaxBudgetMs);
    return limits;
}

YpJavascript* YpJavascript::open(YpExecutionContext* scene) {
    return new YpJavascript(scene, preferredLimits());
}

YpJavascript::YpJavascript(YpExecutionContext* scene, const ScriptHeap::Limits& limits)
    : YpScriptLanguage(reinterpret_cast<uintptr_t>(scene)), engine_(scene, limits) {}

YpJavascript::~YpJavascript() = default;

void YpJavascript::release() {
    released_ = true;
    if (!engine_.isRunning()) delete this;
}

void YpJavascript::initialize() {
    Entry entry(this);
    engine_.initialize();
}

void YpJavascript::shutdown() {
    Entry entry(this);
    engine_.shutdown();
}

void YpJavascript::processEvents(YpNodeFields* fields, const int* indices, int count) {
    Entry entry(this);
    engine_.processEvents(fields, indices, count);
}

void YpJavascript::eventsProcessed() {
    Entry entry(this);
    engine_.eventsProcessed();
}

void YpJavascript::addField(YpNodeFields* fields, int index) {
    Entry entry(this);
    engine_.addField(fields, index);
}

void YpJavascript::addEventOut(YpNodeFields* fields, int index) {
    Entry entry(this);
    engine_.addEventOut(fields, index);
}

int YpJavascript::setScript(const char* text, int length) {
    Entry entry(this);
    return engine_.setScript(text, length) ? 1 : 0;
}
