#pragma once
// The media core's log. Filters and players write three kinds of lines: the
// log proper (refusals and failures a user may need to see), debug lines and
// trace lines. Without a sink the log proper goes to standard error and the
// others nowhere; a sink (MvLogCapture in tests) receives every line.

#include <string>

enum class MvLogLevel { Log, Debug, Trace };

class MvLogSink {
public:
    virtual ~MvLogSink() = default;
    // May be called on any thread, one call at a time.
    virtual void write(MvLogLevel level, const std::string& text) = 0;
};

class MvLog {
public:
    static void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static void debug(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static void trace(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static void write(MvLogLevel level, const std::string& text);
    // Null restores the default. Answers the sink it replaces.
    static MvLogSink* setSink(MvLogSink* sink);
};
