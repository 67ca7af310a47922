#pragma once
// Where a player's media comes from. The media nodes supply pull data
// sources: the core asks whether the file has arrived, reads its local copy
// itself, and takes the MIME type and URL to judge what it is. The core calls
// these from its own threads, so implementations guard what they share.

#include <cstdint>
#include <string>

// Kinds of data source (getSourceType).
enum : int { kMvSourcePull = 2 };

class MvDataSource {
public:
    virtual ~MvDataSource() = default;
    virtual int getSourceType() const = 0;
    // Control of the transfer; 1 when done.
    virtual int connect() = 0;
    virtual int close() = 0;
    virtual int start() = 0;
    virtual int stop() = 0;
};

class MvPullDataSource : public MvDataSource {
public:
    int getSourceType() const override { return kMvSourcePull; }

    virtual std::string getURL() = 0;
    // The MIME type of the transfer, empty when unknown.
    virtual std::string getContentName() = 0;
    // Nonzero once the local file is there.
    virtual int dataAvailable() = 0;
    virtual int64_t getPosition() = 0;
    virtual int setPosition(int64_t position) = 0;
    // Up to *length bytes into buffer; *length receives what was read.
    virtual int read(void* buffer, long* length) = 0;
    // The local copy of the media, empty while there is none.
    virtual std::string getLocalFileName() = 0;
    // The media's size in bytes when known, else 0; 1 when answered.
    virtual int getSize(int64_t* size) {
        if (size) *size = 0;
        return 1;
    }
};
