/*
 * Writes errors, alerts and failed assertions to a stream, each with the stack of contexts that
 * tells what was being worked on, and ends a run by throwing VPFatalExit. Everything works on one
 * shared ReportState. Callers push a context before a piece of work and pop it afterwards, and a
 * report prints whatever is on the stack at that moment. An error is fatal unless leniency is set,
 * and a fatal end also closes and deletes the registered output file.
 */
#include <sceneslimcore/VPReport.h>

#include <unistd.h>
#include <cstdarg>
#include <cstring>
#include <vector>

namespace {

// A context line: formatted already, or a format and the texts it takes.
struct Context {
    std::string text;
    const char* format = nullptr;
    // Just the pointers are kept, so the texts must outlive the context. The format may use %s at
    // most four times.
    const char* texts[4] = {};

    std::string line() const {
        if (!format) return text;
        char buffer[1024];
        // Longer lines are cut to 1023 characters.
        std::snprintf(buffer, sizeof buffer, format, texts[0], texts[1], texts[2], texts[3]);
        return buffer;
    }
};

struct ReportState {
    bool lenient = false;
    std::string outputPath;
    std::FILE* outputHandle = nullptr;
    std::FILE* stream = nullptr;    // nullptr: stderr
    std::vector<Context> contexts;  // oldest first
    int errors = 0;
    int alerts = 0;
};

ReportState& state() {
    // Built on first use, so reporting works even during the start-up of other static objects.
    static ReportState s;
    return s;
}

std::FILE* out() { return state().stream ? state().stream : stderr; }

std::string formatLine(const char* format, va_list args) {
    char buffer[1024];
    std::vsnprintf(buffer, sizeof buffer, format, args);
    return buffer;
}

void stackDump() {
    std::FILE* f = out();
    std::fputs("Stack dump:\n", f);
    for (const Context& c : state().contexts) std::fprintf(f, "  %s\n", c.line().c_str());
    std::fflush(f);
}

// Errors and Alerts share the rule: three in full, a note at the fourth, then silence.
void countedReport(int& count, const char* prefix, const char* suppressed,
                   const std::string& message) {
    // Counting goes on after the silence: ten errors print three reports and one note, yet
    // errorCount gives 10.
    ++count;
    if (count <= 3) {
        std::fprintf(out(), "%s: %s\n", prefix, message.c_str());
        stackDump();
    } else if (count == 4) {
        std::fputs(suppressed, out());
        std::fflush(out());
    }
}

}  // namespace

namespace VPReport {

void setLeniency(bool lenient) { state().lenient = lenient; }
bool leniency() { return state().lenient; }

void setOutputFile(const std::string& path, std::FILE* handle) {
    state().outputPath = path;
    state().outputHandle = handle;
}

// Forgets the file without closing it, so that a later fatalExit no longer deletes it.
void clearOutputFile() {
    state().outputPath.clear();
    state().outputHandle = nullptr;
}

void setStream(std::FILE* stream) { state().stream = stream; }
std::FILE* stream() { return out(); }

void reset() { state() = ReportState(); }

int errorCount() { return state().errors; }
int alertCount() { return state().alerts; }

}  // namespace VPReport

void pushContext(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // Formatted at once, so the arguments need not outlive the call, unlike those of
    // pushContextTexts.
    state().contexts.push_back(Context{formatLine(format, args)});
    va_end(args);
}

void pushContextTexts(const char* format, const char* a, const char* b, const char* c,
                      const char* d) {
    state().contexts.push_back(Context{{}, format, {a, b, c, d}});
}

void popContext() {
    // failAssertion throws, so pop_back is not reached on an empty stack.
    if (state().contexts.empty()) failAssertion("contextStack != NULL", __FILE__, __LINE__);
    state().contexts.pop_back();
}

void reportError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string message = formatLine(format, args);
    va_end(args);
    bool lenient = state().lenient;
    countedReport(state().errors, lenient ? "Warning" : "Error", "Further warnings suppressed\n",
                  message);
    // Thrown only after the report is counted and printed.
    if (!lenient) fatalExit();
}

void reportAlert(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string message = formatLine(format, args);
    va_end(args);
    countedReport(state().alerts, "Alert", "Further alerts suppressed\n", message);
}

void failAssertion(const char* text, const char* file, int line) {
    const char* slash = std::strrchr(file, '/');
    std::fprintf(out(), "Assertion failed \"%s\", File: %s, Line: %d:\n", text,
                 slash ? slash + 1 : file, line);
    stackDump();
    fatalExit();
}

void fatalExit() {
    ReportState& s = state();
    if (s.outputHandle) {
        std::fclose(s.outputHandle);
        ::unlink(s.outputPath.c_str());
        // Cleared so that a second fatalExit cannot close the same handle again.
        s.outputHandle = nullptr;
        s.outputPath.clear();
    }
    std::fflush(out());
    throw VPFatalExit{};
}
