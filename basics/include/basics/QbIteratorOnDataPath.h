#pragma once
// Walks the shared data folders other installed products announce in the
// registry store: under "SOFTWARE\NimbraSoftware\Shared\Data\<kind>" of the
// local machine, each sub-key's default value is one folder. Each path comes
// once. QbIteratorOnRegSubKey walks the sub-key names of any key.

#include <basics/QbDictionaryOf.h>
#include <basics/QbHashOnString.h>
#include <basics/QbString.h>

#include <memory>
#include <string>
#include <vector>

namespace plat {
class Registry;
}

class QbIteratorOnRegSubKey {
public:
    // Walks the sub-keys of `key` in the store (the process's when null).
    QbIteratorOnRegSubKey(const std::string& key, plat::Registry* registry = nullptr);
    void reset();
    bool next();
    bool isDone() const { return index_ < 0 || uint32_t(index_) >= count_; }
    const QbString& get() const { return current_; }

private:
    std::string key_;
    plat::Registry* registry_;
    std::vector<std::string> names_;
    uint32_t count_ = 0;
    QbString current_;
    int32_t index_ = -1;
};

class QbIteratorOnDataPath {
public:
    explicit QbIteratorOnDataPath(const char* kind, plat::Registry* registry = nullptr);
    QbIteratorOnDataPath(const QbIteratorOnDataPath& other);
    QbIteratorOnDataPath& operator=(const QbIteratorOnDataPath& other);
    ~QbIteratorOnDataPath();

    void reset();
    bool next();
    bool isDone() const { return !subKeys_ || subKeys_->isDone(); }
    const QbString& get() const { return current_; }

    // The key of a kind ("...\Shared\Data\<kind>").
    static std::string keyOf(const char* kind);

private:
    std::string key_;
    plat::Registry* registry_;
    std::unique_ptr<QbIteratorOnRegSubKey> subKeys_;
    QbString current_;
    QbSetOf<QbString> seen_{QbHashOnString()};
};
