#pragma once
// Catches every line of the media core's log while it lives, for tests.

#include <mediacore/MvLog.h>

#include <mutex>
#include <vector>

class MvLogCapture : public MvLogSink {
public:
    struct Line {
        MvLogLevel level;
        std::string text;
    };

    MvLogCapture();
    ~MvLogCapture() override;  // puts the previous sink back
    MvLogCapture(const MvLogCapture&) = delete;
    MvLogCapture& operator=(const MvLogCapture&) = delete;

    void write(MvLogLevel level, const std::string& text) override;
    std::vector<Line> lines() const;
    // The texts of one level (all levels when none is given), in order.
    std::vector<std::string> texts() const;
    std::vector<std::string> texts(MvLogLevel level) const;
    bool contains(const std::string& text) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    MvLogSink* previous_;
};
