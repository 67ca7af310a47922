/*
 * Collects log lines with their levels in a list behind a mutex, and hands them out as copies, so
 * a test can read them while other threads still log.
 */
#include <playerbase_testing/LogCapture.h>

LogCapture::LogCapture() : log_(&LogCapture::output, this) { YpLog::theLog = &log_; }

// The global goes back to null, not to an earlier log.
LogCapture::~LogCapture() { YpLog::theLog = nullptr; }

std::vector<std::pair<int, std::string>> LogCapture::lines() {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

std::string LogCapture::last() {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_.empty() ? std::string() : lines_.back().second;
}

size_t LogCapture::count() {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_.size();
}

// Lines may come from the engine's threads.
int LogCapture::output(void* self, int level, const char* text) {
    auto* capture = static_cast<LogCapture*>(self);
    std::lock_guard<std::mutex> lock(capture->mutex_);
    capture->lines_.emplace_back(level, text);
    return 0;
}
