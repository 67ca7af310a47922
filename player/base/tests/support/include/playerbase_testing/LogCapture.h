#pragma once
// A log that keeps its lines, installed as YpLog::theLog while it lives, so
// that the player libraries' tests can check what was logged.

#include <playerbase/YpLog.h>

#include <mutex>
#include <string>
#include <utility>
#include <vector>

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Level and text of every line so far.
    std::vector<std::pair<int, std::string>> lines();
    // The text of the last line, empty when none came.
    std::string last();
    size_t count();
    YpLog& log() { return log_; }

private:
    static int output(void* self, int level, const char* text);

    std::mutex mutex_;
    std::vector<std::pair<int, std::string>> lines_;
    YpLog log_;
};
