#pragma once
// One entry of the format database `quim_database`: a format's name,
// description, module, suffixes, access mode and the match expression that
// recognises its files. The database is read once, on first need, from
// QUIM_DATABASE or from `quim_database` beside this library; the static
// searches run over the table in slot order, and an entry loads its format
// module when a format is asked for.

#include <kvl/kvlError.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {
class Module;
}

class kvlFormat;
struct kvlMagicExpr;

class kvlDatabase {
public:
    virtual ~kvlDatabase();

    static kvlDatabase* findNext(int32_t& cookie);
    static kvlDatabase* findByFormatName(const char* name);
    static kvlDatabase* findByFileName(const char* fileName, int32_t skipMagic);
    // Reads the first bytes of the descriptor (from offset 0).
    static kvlDatabase* findByMagic(int fd);
    static kvlDatabase* findByMagic(const void* buffer, int32_t length);

    const char* getName() const { return name_.c_str(); }
    const char* getDescription() const { return hasDescription_ ? description_.c_str() : nullptr; }
    const char* getDsoName() const { return hasDso_ ? dso_.c_str() : nullptr; }
    const char* getInstSubsystem() const { return hasSubsystem_ ? subsystem_.c_str() : nullptr; }
    const char* getDefaultSuffix() const {
        return suffixes_.empty() ? nullptr : suffixes_.front().c_str();
    }
    const std::vector<std::string>& getSuffixes() const { return suffixes_; }
    int32_t getAccessMode() const { return accessMode_; }
    int32_t accessModeIsSupported(int32_t mode) const {
        return accessMode_ == mode || accessMode_ == 2;
    }

    // The registered format; with `load`, loads the entry's module first
    // when no format has registered yet.
    kvlFormat* getFormat(int32_t load);

    kvlDatabase(const kvlDatabase&) = delete;
    kvlDatabase& operator=(const kvlDatabase&) = delete;

private:
    explicit kvlDatabase(std::string name);

    std::string name_;
    std::string description_;
    std::string dso_;
    std::string subsystem_;
    bool hasDescription_ = false;
    bool hasDso_ = false;
    bool hasSubsystem_ = false;
    std::vector<std::string> suffixes_;
    int32_t accessMode_ = 2;
    std::unique_ptr<plat::Module> module_;
    kvlFormat* format_ = nullptr;
    std::unique_ptr<kvlMagicExpr> match_;

    friend class kvlFormat;
    friend class kvlDatabaseReader;
    friend struct kvlDatabaseState;
};

// Destroys every entry (unloading their modules) and forgets the database;
// the next use reads the file again. Files still open on a format must be
// closed first.
void kvlShutdown();
