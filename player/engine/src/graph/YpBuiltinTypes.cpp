/*
 * Parses the text of the built-in node declarations into node types and finds them by name. The
 * first instance() call loads the text through load() and loadText(), and so does the first one
 * after a clear(). The ordered list owns one reference per type, while the name map only borrows
 * the pointers, so the two are filled and emptied together. A missing or unparsable text ends the
 * player through ypFatal.
 */
#include <playercore/YpBuiltinTypes.h>

#include <playercore/YpNodeType.h>
#include <playercore/YpParser.h>

#include <playerbase/YpLog.h>
#include <playerbase/YpSettings.h>
#include <playerbase/YpString.h>

#include <cstring>
#include <memory>
#include <mutex>

namespace {

// playercore's resources: the node table is resource 290, "PROTOS_FILE".
const char* resources(const char* type, unsigned id) {
    return type && std::strcmp(type, "PROTOS_FILE") == 0 && id == 290 ? ypBuiltinNodesText()
                                                                      : nullptr;
}

struct RegisterResources {
    RegisterResources() { ypRegisterResourceModule("playercore", resources); }
} registerResources;

// Ends the player: the built-in types cannot be missing.
[[noreturn]] void fail(uint32_t id, const char* text) { ypFatal(id, text); }

}  // namespace

YpBuiltinTypes::YpBuiltinTypes() = default;

YpBuiltinTypes::~YpBuiltinTypes() { clear(); }

YpBuiltinTypes& YpBuiltinTypes::instance() {
    // Allocated once and not deleted, so no destructor runs on it at process exit.
    static YpBuiltinTypes* table = new YpBuiltinTypes;
    static std::mutex loading;
    // An application's shutdown clears the table: the next user in the
    // process (a later application, a parser without one) loads it again.
    if (!table->loaded_.load(std::memory_order_acquire)) {
        std::lock_guard<std::mutex> lock(loading);
        // A thread that waited for the lock while another one loaded finds the flag set here and
        // does not parse a second time.
        if (!table->loaded_.load()) table->load();
    }
    return *table;
}

void YpBuiltinTypes::clear() {
    // Gives back the reference that loadText took for each type; pointers got from find() earlier
    // may dangle afterwards.
    for (YpNodeType* t : ordered_) t->unref();
    ordered_.clear();
    byName_.clear();
    loaded_ = false;
}

YpNodeType* YpBuiltinTypes::find(const char* name) const {
    if (!name) return nullptr;
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

YpResult YpBuiltinTypes::load() {
    YpString* text = ypGetSetting(0, "PROTOS_FILE");
    std::unique_ptr<YpString, void (*)(YpString*)> owned(text, ypDeleteString);
    if (!text || text->isEmpty()) fail(1677, "Unable to get defaultProtos resource");
    return loadText(text->getString());
}

YpResult YpBuiltinTypes::loadText(const char* text) {
    clear();
    // The parser gets an empty table of its own instead of the one being filled here.
    YpBuiltinTypes none;
    YpParser parser(nullptr, &none);
    int r = parser.consume(text, int(std::strlen(text)));
    if (r == YpParser::kNeedMore) r = parser.consume(nullptr, -1);
    if (r == YpParser::kNeedMore) fail(1225, "Incomplete parse of defaultProtos");
    if (r == -2) fail(1226, "Internal error parsing defaultProtos");
    if (r != YpParser::kComplete) {
        parser.report(r);
        fail(1227, "Error parsing defaultProtos");
    }
    for (YpNodeType* type : parser.getTopLevelTypes()) {
        type->setFlag(YpNodeType::kBuiltIn, true);
        // Keeps the type alive after the local parser is gone. Should a name occur twice, find()
        // gives the later type, while the list holds both so that clear() releases both.
        type->ref();
        ordered_.push_back(type);
        byName_[type->getName().getString()] = type;
    }
    // Set last: instance() tests the flag without the lock, so it may turn true only once the list
    // and the map are complete.
    loaded_ = true;
    return kYpSuccess;
}
