#include <basics/QbIteratorOnDataPath.h>

#include <platform/Registry.h>

namespace {
plat::Registry& store(plat::Registry* r) { return r ? *r : plat::Registry::instance(); }
}  // namespace

// ---- sub-keys ----

QbIteratorOnRegSubKey::QbIteratorOnRegSubKey(const std::string& key, plat::Registry* registry)
    : key_(key), registry_(registry) {
    reset();
}

void QbIteratorOnRegSubKey::reset() {
    index_ = -1;
    current_ = QbString();
    names_ = store(registry_).subKeys(key_);
    count_ = uint32_t(names_.size());
}

bool QbIteratorOnRegSubKey::next() {
    ++index_;
    while (!isDone()) {
        current_ = QbString();
        const std::string& name = names_[size_t(index_)];
        if (!name.empty()) {
            current_ = QbString(name.c_str());
            return true;
        }
        ++index_;
    }
    return false;
}

// ---- data paths ----

std::string QbIteratorOnDataPath::keyOf(const char* kind) {
    return std::string("HKEY_LOCAL_MACHINE\\SOFTWARE\\NimbraSoftware\\Shared\\Data\\") +
           (kind ? kind : "");
}

QbIteratorOnDataPath::QbIteratorOnDataPath(const char* kind, plat::Registry* registry)
    : key_(keyOf(kind)), registry_(registry) {
    if (kind && *kind && store(registry_).keyExists(key_))
        subKeys_ = std::make_unique<QbIteratorOnRegSubKey>(key_, registry_);
    reset();
}

QbIteratorOnDataPath::QbIteratorOnDataPath(const QbIteratorOnDataPath& other)
    : key_(other.key_),
      registry_(other.registry_),
      subKeys_(other.subKeys_ ? std::make_unique<QbIteratorOnRegSubKey>(*other.subKeys_) : nullptr),
      current_(other.current_),
      seen_(other.seen_) {}

QbIteratorOnDataPath& QbIteratorOnDataPath::operator=(const QbIteratorOnDataPath& other) {
    if (this == &other) return *this;
    key_ = other.key_;
    registry_ = other.registry_;
    subKeys_ = other.subKeys_ ? std::make_unique<QbIteratorOnRegSubKey>(*other.subKeys_) : nullptr;
    current_ = other.current_;
    seen_ = other.seen_;
    return *this;
}

QbIteratorOnDataPath::~QbIteratorOnDataPath() = default;

void QbIteratorOnDataPath::reset() {
    if (subKeys_) subKeys_->reset();
    current_ = QbString();
    seen_.removeAll();
}

bool QbIteratorOnDataPath::next() {
    if (!subKeys_) return false;
    current_ = QbString();
    plat::Registry& reg = store(registry_);
    while (subKeys_->next()) {
        std::string sub = key_ + "\\" + static_cast<const char*>(QbCharString(subKeys_->get()));
        std::string path;
        // Values of another type, and empty ones, name no folder: skip them.
        if (!reg.getString(sub, "", &path) || path.empty()) continue;
        QbString candidate(path.c_str());
        if (seen_.isMember(candidate)) continue;
        seen_.insert(candidate);
        current_ = candidate;
        break;
    }
    return current_.getLength() != 0;
}
