#pragma once
// The data source through which the media core reads a fetched media file:
// it keeps the fetch request (and so the local copy) alive and answers the
// request's URL, type and local file; the core reads the file itself, so
// the transfer operations do nothing. Called from the media core's threads;
// it only reads the request through the request manager.

#include <mediacore/MvDataSource.h>

namespace webfetch {
class Request;
}

class ZvDataSource : public MvPullDataSource {
public:
    // References the request for the life of the source; null is allowed.
    explicit ZvDataSource(webfetch::Request* request);
    ~ZvDataSource() override;
    ZvDataSource(const ZvDataSource&) = delete;
    ZvDataSource& operator=(const ZvDataSource&) = delete;

    int connect() override { return 1; }
    int close() override { return 1; }
    int start() override { return 1; }
    int stop() override { return 1; }
    std::string getURL() override;
    std::string getContentName() override;
    int dataAvailable() override { return 1; }
    int64_t getPosition() override { return 0; }
    int setPosition(int64_t) override { return 1; }
    // Transfers nothing: the core reads getLocalFileName itself.
    int read(void* buffer, long* length) override;
    std::string getLocalFileName() override;

private:
    webfetch::Request* request_;
};
