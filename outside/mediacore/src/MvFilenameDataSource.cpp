/*
 * Reads a local file as a data source, opening it on first use. connect(), read() and
 * setPosition() share openLocked(), and close() puts the source back at the start, so a later read
 * reopens the file from its first byte. One mutex guards the file handle and the position.
 */
#include <mediacore/MvFilenameDataSource.h>

#include <filesystem>
#include <system_error>

MvFilenameDataSource::MvFilenameDataSource(const char* path) : path_(path ? path : "") {}

MvFilenameDataSource::~MvFilenameDataSource() { close(); }

// Call with mutex_ held. An open file is kept as it is, and an empty path fails without trying to
// open anything.
bool MvFilenameDataSource::openLocked() {
    if (file_ == nullptr && !path_.empty()) file_ = std::fopen(path_.c_str(), "rb");
    return file_ != nullptr;
}

int MvFilenameDataSource::connect() {
    std::lock_guard<std::mutex> lock(mutex_);
    return openLocked() ? 1 : 0;
}

int MvFilenameDataSource::close() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
    position_ = 0;
    return 1;
}

int64_t MvFilenameDataSource::getPosition() {
    std::lock_guard<std::mutex> lock(mutex_);
    return position_;
}

int MvFilenameDataSource::setPosition(int64_t position) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (position < 0 || !openLocked()) return 0;
    if (std::fseek(file_, static_cast<long>(position), SEEK_SET) != 0) return 0;
    // Recorded only after the seek succeeded, so a failed one leaves the reported position
    // unchanged.
    position_ = position;
    return 1;
}

int MvFilenameDataSource::read(void* buffer, long* length) {
    if (length == nullptr) return 0;
    const long wanted = *length;
    *length = 0;
    if (buffer == nullptr || wanted < 0) return 0;
    std::lock_guard<std::mutex> lock(mutex_);
    if (!openLocked()) return 0;
    // Fewer bytes than wanted still count as success; at the end of the file the caller gets 1
    // with a length of 0.
    const size_t got = std::fread(buffer, 1, static_cast<size_t>(wanted), file_);
    position_ += static_cast<int64_t>(got);
    *length = static_cast<long>(got);
    return 1;
}

int MvFilenameDataSource::getSize(int64_t* size) {
    if (size == nullptr) return 0;
    // The error code overload doesn't throw; a missing file gives size 0 and still returns 1. The
    // file need not be open.
    std::error_code error;
    const auto bytes = std::filesystem::file_size(path_, error);
    *size = error ? 0 : static_cast<int64_t>(bytes);
    return 1;
}
