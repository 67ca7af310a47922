// The player's message catalogue: English texts by message id, read once from
// the data directory. The player base library loads this module by file name
// and asks it for texts; a missing module or text means the caller's own
// English fallback is used.

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <unordered_map>

namespace {

constexpr const char* kCatalogFile = NIMBRA_DATA_DIR "/playerlang/ENU.strings";

// Undoes the C escapes of one text; false for a malformed escape.
bool unescape(const std::string& in, std::string* out) {
    out->clear();
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '\\') {
            *out += in[i];
            continue;
        }
        if (++i == in.size()) return false;
        switch (in[i]) {
            case 't': *out += '\t'; break;
            case 'n': *out += '\n'; break;
            case 'r': *out += '\r'; break;
            case '\\': *out += '\\'; break;
            case '"': *out += '"'; break;
            default: return false;
        }
    }
    return true;
}

class Catalog {
public:
    static Catalog& instance() {
        static Catalog catalog;
        return catalog;
    }
    const char* find(uint32_t id) {
        std::call_once(loaded_, [this] { load(); });
        auto it = texts_.find(id);
        return it == texts_.end() ? nullptr : it->second.c_str();
    }

private:
    // Lines that do not read as "id<TAB>text" are skipped; the ids they would
    // have given fall back to the caller's English text.
    void load() {
        std::ifstream file(kCatalogFile);
        std::string line, text;
        while (std::getline(file, line)) {
            if (line.empty() || line[0] == '#') continue;
            const size_t tab = line.find('\t');
            if (tab == std::string::npos || tab == 0) continue;
            const std::string idText = line.substr(0, tab);
            char* end = nullptr;
            errno = 0;
            const unsigned long long id = std::strtoull(idText.c_str(), &end, 0);
            if (errno || *end || id > 0xFFFFFFFFull || idText[0] == '-') continue;
            if (!unescape(line.substr(tab + 1), &text)) continue;
            texts_.emplace(static_cast<uint32_t>(id), text);
        }
    }

    std::once_flag loaded_;
    std::unordered_map<uint32_t, std::string> texts_;
};

}  // namespace

// The text of a message id, or null. The text stays valid while the module
// is loaded.
extern "C" __attribute__((visibility("default"))) const char* playerlangMessage(uint32_t id) {
    return Catalog::instance().find(id);
}

// The language of the texts, as its three-letter code.
extern "C" __attribute__((visibility("default"))) const char* playerlangLanguage() { return "ENU"; }
