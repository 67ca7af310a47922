#pragma once
// A log that keeps its lines, installed as YpLog::theLog for one test.

#include <playerbase/YpLog.h>

#include <mutex>
#include <string>
#include <utility>
#include <vector>

class LogCapture {
public:
    LogCapture() : log_(&LogCapture::output, this) { YpLog::theLog = &log_; }
    ~LogCapture() { YpLog::theLog = nullptr; }

    std::vector<std::pair<int, std::string>> lines() {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }
    std::string last() {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_.empty() ? std::string() : lines_.back().second;
    }
    size_t count() {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_.size();
    }
    YpLog& log() { return log_; }

private:
    static int output(void* self, int level, const char* text) {
        auto* capture = static_cast<LogCapture*>(self);
        std::lock_guard<std::mutex> lock(capture->mutex_);
        capture->lines_.emplace_back(level, text);
        return 0;
    }

    std::mutex mutex_;
    std::vector<std::pair<int, std::string>> lines_;
    YpLog log_;
};
