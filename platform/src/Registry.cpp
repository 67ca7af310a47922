#include <platform/Registry.h>

#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>

namespace plat {

namespace {

const char kFileHeader[] = "# nimbra registry 1";

bool sameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x += 32;
        if (y >= 'A' && y <= 'Z') y += 32;
        if (x != y) return false;
    }
    return true;
}

std::vector<std::string> splitKey(const std::string& key) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : key) {
        if (c == '\\') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

std::string quote(const std::string& text) {
    static const char hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    out += "\\x";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += char(c);
                }
        }
    }
    return out + "\"";
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads a quoted string starting at text[pos] == '"'; pos ends after the closing quote.
bool unquote(const std::string& text, size_t& pos, std::string* out) {
    if (pos >= text.size() || text[pos] != '"') return false;
    out->clear();
    for (++pos; pos < text.size(); ++pos) {
        char c = text[pos];
        if (c == '"') {
            ++pos;
            return true;
        }
        if (c != '\\') {
            *out += c;
            continue;
        }
        if (++pos >= text.size()) return false;
        switch (text[pos]) {
            case '"': *out += '"'; break;
            case '\\': *out += '\\'; break;
            case 'n': *out += '\n'; break;
            case 'r': *out += '\r'; break;
            case 't': *out += '\t'; break;
            case 'x': {
                if (pos + 2 >= text.size()) return false;
                int hi = hexDigit(text[pos + 1]), lo = hexDigit(text[pos + 2]);
                if (hi < 0 || lo < 0) return false;
                *out += char(hi * 16 + lo);
                pos += 2;
                break;
            }
            default: return false;
        }
    }
    return false;
}

std::string defaultPath() {
    if (const char* path = getenv("NIMBRA_REGISTRY"); path && *path) return path;
    std::string base;
    if (const char* xdg = getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = getenv("HOME"); home && *home)
        base = std::string(home) + "/.config";
    else
        return {};
    return base + "/nimbra/registry";
}

bool makeParentDirs(const std::string& file) {
    for (size_t slash = file.find('/', 1); slash != std::string::npos;
         slash = file.find('/', slash + 1)) {
        std::string dir = file.substr(0, slash);
        if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

}  // namespace

struct Registry::Impl {
    struct Value {
        std::string name;
        Type type = Type::None;
        std::string text;
        uint32_t word = 0;
        std::vector<uint8_t> bytes;
    };
    struct Key {
        std::string name;
        std::vector<std::unique_ptr<Key>> children;
        std::vector<Value> values;

        Key* child(const std::string& n) const {
            for (auto& c : children)
                if (sameName(c->name, n)) return c.get();
            return nullptr;
        }
        Value* value(const std::string& n) {
            for (auto& v : values)
                if (sameName(v.name, n)) return &v;
            return nullptr;
        }
    };

    std::string path;
    Key root;
    bool autoSave = true;
    // A file we could not read is never overwritten: its content would be lost.
    bool unreadable = false;
    mutable std::recursive_mutex mutex;

    Key* find(const std::string& key) const {
        const Key* k = &root;
        for (auto& part : splitKey(key)) {
            k = k->child(part);
            if (!k) return nullptr;
        }
        return const_cast<Key*>(k);
    }

    Key* create(const std::string& key) {
        Key* k = &root;
        for (auto& part : splitKey(key)) {
            Key* next = k->child(part);
            if (!next) {
                k->children.push_back(std::make_unique<Key>());
                next = k->children.back().get();
                next->name = part;
            }
            k = next;
        }
        return k;
    }

    Value* findValue(const std::string& key, const std::string& name) const {
        Key* k = find(key);
        return k ? k->value(name) : nullptr;
    }

    Value* makeValue(const std::string& key, const std::string& name) {
        Key* k = create(key);
        if (Value* v = k->value(name)) return v;
        k->values.push_back(Value{});
        k->values.back().name = name;
        return &k->values.back();
    }

    void write(std::ostream& out, const Key& key, const std::string& prefix) const {
        for (auto& child : key.children) {
            std::string keyPath = prefix.empty() ? child->name : prefix + "\\" + child->name;
            out << '[' << keyPath << "]\n";
            for (auto& v : child->values) {
                out << quote(v.name) << '=';
                switch (v.type) {
                    case Type::String: out << "string:" << quote(v.text); break;
                    case Type::DWord: {
                        char buf[16];
                        snprintf(buf, sizeof buf, "%08x", v.word);
                        out << "dword:" << buf;
                        break;
                    }
                    case Type::Binary: {
                        static const char hex[] = "0123456789abcdef";
                        out << "binary:";
                        for (uint8_t b : v.bytes) out << hex[b >> 4] << hex[b & 15];
                        break;
                    }
                    case Type::None: break;
                }
                out << '\n';
            }
            write(out, *child, keyPath);
        }
    }

    bool parseValue(const std::string& line, Key* key) {
        size_t pos = 0;
        std::string name;
        if (!unquote(line, pos, &name) || pos >= line.size() || line[pos] != '=') return false;
        std::string rest = line.substr(pos + 1);
        Value v;
        v.name = name;
        if (rest.rfind("string:", 0) == 0) {
            size_t p = 7;
            if (!unquote(rest, p, &v.text) || p != rest.size()) return false;
            v.type = Type::String;
        } else if (rest.rfind("dword:", 0) == 0) {
            std::string digits = rest.substr(6);
            if (digits.empty() || digits.size() > 8) return false;
            uint32_t word = 0;
            for (char c : digits) {
                int d = hexDigit(c);
                if (d < 0) return false;
                word = word * 16 + uint32_t(d);
            }
            v.type = Type::DWord;
            v.word = word;
        } else if (rest.rfind("binary:", 0) == 0) {
            std::string digits = rest.substr(7);
            if (digits.size() % 2) return false;
            for (size_t i = 0; i < digits.size(); i += 2) {
                int hi = hexDigit(digits[i]), lo = hexDigit(digits[i + 1]);
                if (hi < 0 || lo < 0) return false;
                v.bytes.push_back(uint8_t(hi * 16 + lo));
            }
            v.type = Type::Binary;
        } else {
            return false;
        }
        if (Value* old = key->value(name))
            *old = std::move(v);
        else
            key->values.push_back(std::move(v));
        return true;
    }

    bool changed() {
        if (path.empty() || !autoSave) return true;
        return saveLocked(nullptr);
    }

    bool saveLocked(std::string* error) const {
        if (path.empty()) return true;
        if (unreadable) {
            if (error) *error = "registry file " + path + " could not be read; not overwriting it";
            return false;
        }
        if (!makeParentDirs(path)) {
            if (error) *error = "cannot create the folder of " + path;
            return false;
        }
        std::string temp = path + ".XXXXXX";
        int fd = mkstemp(temp.data());
        if (fd < 0) {
            if (error) *error = "cannot write " + path + ": " + strerror(errno);
            return false;
        }
        std::ostringstream text;
        text << kFileHeader << '\n';
        write(text, root, "");
        std::string data = text.str();
        size_t done = 0;
        while (done < data.size()) {
            ssize_t n = ::write(fd, data.data() + done, data.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += size_t(n);
        }
        bool ok = done == data.size() && fsync(fd) == 0;
        ok = (close(fd) == 0) && ok;
        if (ok && rename(temp.c_str(), path.c_str()) != 0) ok = false;
        if (!ok) {
            if (error) *error = "cannot write " + path + ": " + strerror(errno);
            unlink(temp.c_str());
        }
        return ok;
    }
};

Registry::Registry(std::string filePath) : impl_(std::make_unique<Impl>()) {
    impl_->path = std::move(filePath);
}

Registry::~Registry() = default;

namespace {
std::atomic<Registry*> installedRegistry{nullptr};
}

Registry& Registry::instance() {
    if (Registry* r = installedRegistry.load()) return *r;
    static Registry* fallback = [] {
        auto* r = new Registry(defaultPath());
        std::string error;
        if (!r->load(&error)) fprintf(stderr, "%s\n", error.c_str());
        return r;
    }();
    return *fallback;
}

void Registry::setInstance(Registry* registry) { installedRegistry.store(registry); }

bool Registry::load(std::string* error) {
    std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
    impl_->root.children.clear();
    impl_->root.values.clear();
    impl_->unreadable = false;
    if (impl_->path.empty()) return true;
    std::ifstream in(impl_->path, std::ios::binary);
    if (!in) {
        if (errno == ENOENT) return true;
        impl_->unreadable = true;
        if (error) *error = "cannot read registry file " + impl_->path;
        return false;
    }
    std::string line;
    int lineNo = 0;
    Impl::Key* current = nullptr;
    auto fail = [&](const char* why) {
        impl_->root.children.clear();
        impl_->unreadable = true;
        if (error) *error = impl_->path + ":" + std::to_string(lineNo) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            if (line.back() != ']' || line.size() < 3) return fail("malformed key line");
            current = impl_->create(line.substr(1, line.size() - 2));
            continue;
        }
        if (!current) return fail("value outside a key");
        if (!impl_->parseValue(line, current)) return fail("malformed value line");
    }
    return true;
}

bool Registry::save(std::string* error) const {
    std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
    return impl_->saveLocked(error);
}

void Registry::setAutoSave(bool on) {
    std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
    impl_->autoSave = on;
}

bool Registry::keyExists(const std::string& key) const {
    std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
    return !splitKey(key).empty() && impl_->find(key) != nullptr;
}

bool Registry::createKey(const std::string& key) {
    std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
    if (splitKey(key).empty()) return false;
    if (impl_->find(key)) return true;
    impl_->create(key);
    return impl_->changed();
}

bool Registry::deleteKey(const std::string& key) {
    std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
    auto parts = splitKey(key);
    if (parts.empty()) return false;
    std::string leaf = parts.back();
    parts.pop_back();
    Impl::Key* parent = &impl_->root;
    for (auto& part : parts) {
        parent = parent->child(part);
        if (!parent) return false;
    }
    auto& kids = parent->children;
    for (auto it = kids.begin(); it != kids.end(); ++it) {
        if (sameName((*it)->name, leaf)) {
            kids.erase(it);
            return impl_->changed();
        }
    }
    return false;
}

std::vector<std::string> Registry::subKeys(const std::string& key) const {
    std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
    std::vector<std::string> names;
    if (Impl::Key* k = impl_->find(key))
        for (auto& c : k->children) names.push_back(c->name);
    return names;
}

std::vector<std::string> Registry::valueNames(const std::string& key) const {
    std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
    std::vector<std::string> names;
    if (Impl::Key* k = impl_->find(key))
        for (auto& v : k->values) names.push_back(v.name);
    return names;
}

Registry::Type Registry::valueType(const std::string& key, const std::string& name) const {
    std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
    Impl::Value* v = impl_->findValue(key, name);
    return v ? v->type : Type::None;
}

bool Registry::getString(const std::string& key, const std::string& name, std::string* out) const {
    std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
    Impl::Value* v = impl_->findValue(key, name);
    if (!v || v->type != Type::String) return false;
    if (out) *out = v->text;
    return true;
}

bool Registry::getDWord(const std::string& key, const std::string& name, uint32_t* out) const {
    std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
    Impl::Value* v = impl_->findValue(key, name);
    if (!v || v->type != Type::DWord) return false;
    if (out) *out = v->word;
    return true;
}

bool Registry::getBinary(const std::string& key, const std::string& name,
                         std::vector<uint8_t>* out) const {
    std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
    Impl::Value* v = impl_->findValue(key, name);
    if (!v || v->type != Type::Binary) return false;
    if (out) *out = v->bytes;
    return true;
}

bool Registry::setString(const std::string& key, const std::string& name,
                         const std::string& value) {
    std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
    if (splitKey(key).empty()) return false;
    Impl::Value* v = impl_->makeValue(key, name);
    v->type = Type::String;
    v->text = value;
    v->bytes.clear();
    return impl_->changed();
}

bool Registry::setDWord(const std::string& key, const std::string& name, uint32_t value) {
    std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
    if (splitKey(key).empty()) return false;
    Impl::Value* v = impl_->makeValue(key, name);
    v->type = Type::DWord;
    v->word = value;
    v->text.clear();
    v->bytes.clear();
    return impl_->changed();
}

bool Registry::setBinary(const std::string& key, const std::string& name,
                         const std::vector<uint8_t>& value) {
    std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
    if (splitKey(key).empty()) return false;
    Impl::Value* v = impl_->makeValue(key, name);
    v->type = Type::Binary;
    v->bytes = value;
    v->text.clear();
    return impl_->changed();
}

bool Registry::deleteValue(const std::string& key, const std::string& name) {
    std::lock_guard<std::recursive_mutex> lock(impl_->mutex);
    Impl::Key* k = impl_->find(key);
    if (!k) return false;
    for (auto it = k->values.begin(); it != k->values.end(); ++it) {
        if (sameName(it->name, name)) {
            k->values.erase(it);
            return impl_->changed();
        }
    }
    return false;
}

const std::string& Registry::filePath() const { return impl_->path; }

}  // namespace plat
