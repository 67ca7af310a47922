/*
 * Formats log messages and sends them to the installed sink, or to stderr when there is none. The
 * log, debug and trace calls differ only in the level they pass to write(). MvLogCapture is a sink
 * that stores lines for later queries: it installs itself on construction and puts the previous
 * sink back on destruction. Nested captures must therefore be destroyed in reverse order.
 */
#include <mediacore/MvLog.h>
#include <mediacore/MvLogCapture.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace {

std::mutex& logMutex() {
    // Created on first use, so logging also works during the static initialisation of other files.
    static std::mutex mutex;
    return mutex;
}
MvLogSink* currentSink = nullptr;  // guarded by logMutex()

std::string format(const char* fmt, va_list args) {
    va_list copy;
    // The first vsnprintf only measures and uses up its argument list, so it gets a copy and the
    // second call gets the original.
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n <= 0) return {};
    // One extra byte holds the terminator that vsnprintf writes: "%d ms" with 12 measures 5, needs
    // 6 bytes and is cut back to 5.
    std::string text(size_t(n) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), fmt, args);
    text.resize(size_t(n));
    return text;
}

}  // namespace

void MvLog::write(MvLogLevel level, const std::string& text) {
    std::lock_guard<std::mutex> lock(logMutex());
    if (currentSink) {
        // The sink runs with the log mutex held, so it must not log itself or change the sink: the
        // mutex isn't recursive.
        currentSink->write(level, text);
    } else if (level == MvLogLevel::Log) {
        std::fputs(text.c_str(), stderr);
    }
}

namespace {
void writeFormatted(MvLogLevel level, const char* fmt, va_list args) {
    MvLog::write(level, format(fmt, args));
}
}  // namespace

void MvLog::log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    writeFormatted(MvLogLevel::Log, fmt, args);
    va_end(args);
}

void MvLog::debug(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    writeFormatted(MvLogLevel::Debug, fmt, args);
    va_end(args);
}

void MvLog::trace(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    writeFormatted(MvLogLevel::Trace, fmt, args);
    va_end(args);
}

// Returns the replaced sink so that the caller can restore it; null brings back the stderr output.
MvLogSink* MvLog::setSink(MvLogSink* sink) {
    std::lock_guard<std::mutex> lock(logMutex());
    MvLogSink* previous = currentSink;
    currentSink = sink;
    return previous;
}

// ---- capture

MvLogCapture::MvLogCapture() : previous_(MvLog::setSink(this)) {}

MvLogCapture::~MvLogCapture() { MvLog::setSink(previous_); }

void MvLogCapture::write(MvLogLevel level, const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.push_back(Line{level, text});
}

std::vector<MvLogCapture::Line> MvLogCapture::lines() const {
    // The result is a copy, so callers can go through it while other threads keep logging.
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

std::vector<std::string> MvLogCapture::texts() const {
    std::vector<std::string> out;
    for (const Line& l : lines()) out.push_back(l.text);
    return out;
}

std::vector<std::string> MvLogCapture::texts(MvLogLevel level) const {
    std::vector<std::string> out;
    for (const Line& l : lines())
        if (l.level == level) out.push_back(l.text);
    return out;
}

bool MvLogCapture::contains(const std::string& text) const {
    for (const Line& l : lines())
        if (l.text == text) return true;
    return false;
}

void MvLogCapture::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.clear();
}
