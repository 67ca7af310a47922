#pragma once
// A pull data source over a file already on this machine: its URL and local
// copy are the path itself, and it is always there (opening it tells whether
// it can be read).

#include <mediacore/MvDataSource.h>

#include <cstdio>
#include <mutex>
#include <string>

class MvFilenameDataSource : public MvPullDataSource {
public:
    explicit MvFilenameDataSource(const char* path);
    ~MvFilenameDataSource() override;
    MvFilenameDataSource(const MvFilenameDataSource&) = delete;
    MvFilenameDataSource& operator=(const MvFilenameDataSource&) = delete;

    int connect() override;
    int close() override;
    int start() override { return 1; }
    int stop() override { return 1; }

    std::string getURL() override { return path_; }
    std::string getContentName() override { return std::string(); }
    int dataAvailable() override { return path_.empty() ? 0 : 1; }
    int64_t getPosition() override;
    // 0 for a negative position or a file that cannot be opened.
    int setPosition(int64_t position) override;
    // 0 (nothing read) when the file cannot be opened or the arguments are bad.
    int read(void* buffer, long* length) override;
    std::string getLocalFileName() override { return path_; }
    int getSize(int64_t* size) override;

private:
    bool openLocked();

    const std::string path_;
    std::mutex mutex_;
    std::FILE* file_ = nullptr;
    int64_t position_ = 0;
};
