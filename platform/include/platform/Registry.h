#pragma once
// Store of configuration in the shape of the Windows registry: a tree of keys
// with named, typed values, kept in one text file. Used for application and
// factory defaults, player preferences, the render back-end list and COM
// class registrations.
//
// Keys are paths with '\' separators whose first element is a root such as
// "HKEY_LOCAL_MACHINE" or "HKEY_CURRENT_USER"; names compare without regard to
// ASCII case, as on Windows. The file is NIMBRA_REGISTRY when set, else
// $XDG_CONFIG_HOME/nimbra/registry (or ~/.config/nimbra/registry).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {

class Registry {
public:
    enum class Type { None, String, DWord, Binary };

    // The process's store, loaded on first use from the default file.
    static Registry& instance();
    // Replaces the process's store (tests); null restores the default.
    static void setInstance(Registry* registry);

    // A store backed by `filePath` (empty: memory only, never saved).
    explicit Registry(std::string filePath);
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // Reads the file; a missing file is an empty store. A malformed file is
    // refused (false, `error` says where) and leaves the store empty.
    bool load(std::string* error = nullptr);
    // Writes atomically (temporary file, then rename). Saving happens after
    // every change unless autosave is off.
    bool save(std::string* error = nullptr) const;
    void setAutoSave(bool on);

    bool keyExists(const std::string& key) const;
    bool createKey(const std::string& key);
    bool deleteKey(const std::string& key);                             // with its sub-keys
    std::vector<std::string> subKeys(const std::string& key) const;     // in stored order
    std::vector<std::string> valueNames(const std::string& key) const;  // in stored order

    Type valueType(const std::string& key, const std::string& name) const;
    bool getString(const std::string& key, const std::string& name, std::string* out) const;
    bool getDWord(const std::string& key, const std::string& name, uint32_t* out) const;
    bool getBinary(const std::string& key, const std::string& name,
                   std::vector<uint8_t>* out) const;
    // Setters create the key when missing.
    bool setString(const std::string& key, const std::string& name, const std::string& value);
    bool setDWord(const std::string& key, const std::string& name, uint32_t value);
    bool setBinary(const std::string& key, const std::string& name,
                   const std::vector<uint8_t>& value);
    bool deleteValue(const std::string& key, const std::string& name);

    const std::string& filePath() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace plat
