#pragma once
// An image file format known to the library. Every format lives in a format
// module named by the format database; the module defines one static object
// of its kvlFormat subclass, constructed with the format's database name,
// which registers itself while the module loads. Clients find formats through
// the static searches and never create or destroy them.

#include <kvl/kvlError.h>
#include <kvl/kvlTypes.h>

class kvlDatabase;
class kvlFile;
class kvlFileConfig;

class kvlListItem {
public:
    kvlListItem() : next_(nullptr), prev_(nullptr) {}
    virtual ~kvlListItem() = default;
    bool isLinked() const { return next_ && prev_; }
    void unlink();

protected:
    kvlListItem* next_;
    kvlListItem* prev_;
    friend struct kvlFormatList;
};

class kvlFormat : public kvlListItem {
public:
    virtual int32_t typeIsSupported(kvlDataType type) = 0;
    virtual int32_t orderIsSupported(kvlOrder order) = 0;
    virtual int32_t orientationIsSupported(kvlOrientation orientation) = 0;
    virtual int32_t colorModelIsSupported(kvlColorModel model) = 0;
    virtual int32_t compressionIsSupported(kvlCompression compression) = 0;
    virtual int32_t sizeIsSupported(int32_t x, int32_t y, int32_t z, int32_t c,
                                    kvlOrientation orientation) = 0;
    virtual int32_t pagingIsSupported() = 0;
    virtual int32_t pageSizeIsSupported(int32_t x, int32_t y, int32_t z, int32_t c, int32_t px,
                                        int32_t py, int32_t pz, int32_t pc,
                                        kvlOrientation orientation) = 0;
    virtual int32_t randomAccessReadIsSupported() = 0;
    virtual int32_t randomAccessWriteIsSupported() = 0;
    virtual kvlDataType getPreferredType() = 0;
    virtual kvlOrder getPreferredOrder() = 0;
    virtual kvlOrientation getPreferredOrientation() = 0;
    virtual kvlColorModel getPreferredColorModel(int32_t chans) = 0;
    virtual kvlCompression getPreferredCompression() = 0;
    virtual void getPreferredPageSize(int32_t x, int32_t y, int32_t z, int32_t c, int32_t& px,
                                      int32_t& py, int32_t& pz, int32_t& pc,
                                      kvlOrientation orientation) = 0;
    ~kvlFormat() override;
    // A new, empty file object of the format's kvlFile subclass.
    virtual kvlFile* newfileobj();

    const char* getName() const { return name_; }
    const char* getDescription() const;
    const char* getDefaultSuffix() const;
    // 0 read-only, 1 write-only, 2 read-write.
    int32_t accessModeIsSupported(int32_t mode) const;
    kvlDatabase* getDatabaseEntry() const { return entry_; }

    // Fills the fields of `config` that are 0 from the source and the
    // format's preferences, then checks the result against the format.
    kvlStatus applyDefaults(const kvlFile* source, kvlFileConfig& config);
    kvlStatus applyDefaults(const kvlFileConfig* source, kvlFileConfig& config);

    static kvlFormat* findNext(int32_t& cookie, int32_t load);
    static kvlFormat* findByMagic(int fd, int32_t load);
    static kvlFormat* findByFormatName(const char* name, int32_t load);
    static kvlFormat* findByFileName(const char* fileName, int32_t skipMagic, int32_t load);

    kvlFormat(const kvlFormat&) = delete;
    kvlFormat& operator=(const kvlFormat&) = delete;

protected:
    // Registers the format against the database entry of that name.
    explicit kvlFormat(const char* name);

private:
    void defaultDataType(const kvlFileConfig* source, kvlFileConfig& c);
    void defaultOrder(const kvlFileConfig* source, kvlFileConfig& c);
    void defaultOrientation(const kvlFileConfig* source, kvlFileConfig& c);
    void defaultColorModel(const kvlFileConfig* source, kvlFileConfig& c);
    void defaultCompression(const kvlFileConfig* source, kvlFileConfig& c);
    void defaultDimensions(const kvlFileConfig* source, kvlFileConfig& c);
    void defaultPageDimensions(const kvlFileConfig* source, kvlFileConfig& c);
    bool supportsConfig(const kvlFileConfig& c);

    char* name_;
    kvlDatabase* entry_;
    friend class kvlDatabase;
};

// A format that can only be read: every capability query answers false.
class kvlReadOnlyFormat : public kvlFormat {
public:
    int32_t typeIsSupported(kvlDataType) override { return 0; }
    int32_t orderIsSupported(kvlOrder) override { return 0; }
    int32_t orientationIsSupported(kvlOrientation) override { return 0; }
    int32_t colorModelIsSupported(kvlColorModel) override { return 0; }
    int32_t compressionIsSupported(kvlCompression) override { return 0; }
    int32_t sizeIsSupported(int32_t, int32_t, int32_t, int32_t, kvlOrientation) override {
        return 0;
    }
    int32_t pagingIsSupported() override { return 0; }
    int32_t pageSizeIsSupported(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                                int32_t, kvlOrientation) override {
        return 0;
    }
    int32_t randomAccessReadIsSupported() override { return 0; }
    int32_t randomAccessWriteIsSupported() override { return 0; }
    kvlDataType getPreferredType() override { return kvlDataType(0); }
    kvlOrder getPreferredOrder() override { return kvlOrder(0); }
    kvlOrientation getPreferredOrientation() override { return kvlOrientation(0); }
    kvlColorModel getPreferredColorModel(int32_t) override { return kvlColorModel(0); }
    kvlCompression getPreferredCompression() override { return kvlCompression(0); }
    void getPreferredPageSize(int32_t, int32_t, int32_t, int32_t, int32_t&, int32_t&, int32_t&,
                              int32_t&, kvlOrientation) override {}

protected:
    explicit kvlReadOnlyFormat(const char* name) : kvlFormat(name) {}
};
