#pragma once
// Reporting of the optimiser: recoverable Errors, Alerts, the fatal report for
// input that breaks an expectation, and the stack of context lines that says
// where the run was. Every pass reports through here; reports go to the error
// stream. The fatal path deletes a partly written output and unwinds to the
// program's entry by throwing VPFatalExit, which the entry turns into -3.

#include <cstdio>
#include <string>

// Thrown by fatalExit() after the report has been written.
struct VPFatalExit {};

namespace VPReport {

// Leniency ("-l"): recoverable errors become warnings and the run goes on.
void setLeniency(bool lenient);
bool leniency();

// The output file, so that the fatal path can delete a partial output.
void setOutputFile(const std::string& path, std::FILE* handle);
void clearOutputFile();

// Where reports go (standard error unless a test redirects them).
void setStream(std::FILE* stream);
std::FILE* stream();

// Back to the state at process start: counts zero, no context, no output file,
// no leniency, reports to standard error.
void reset();

int errorCount();
int alertCount();

}  // namespace VPReport

void pushContext(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same for a line whose format has only "%s" conversions and whose texts
// live until the context is popped: the line is put together only when a stack
// dump shows it, which keeps the event cascade's many pushes cheap.
void pushContextTexts(const char* format, const char* a, const char* b = "", const char* c = "",
                      const char* d = "");
void popContext();
void reportError(const char* format, ...) __attribute__((format(printf, 1, 2)));
void reportAlert(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void failAssertion(const char* text, const char* file, int line);
[[noreturn]] void fatalExit();

// Checks an expectation; on failure the fatal report names the condition.
#define VP_CHECK(cond)                                         \
    do {                                                       \
        if (!(cond)) failAssertion(#cond, __FILE__, __LINE__); \
    } while (0)
#define VP_CHECK_TEXT(cond, text)                             \
    do {                                                      \
        if (!(cond)) failAssertion(text, __FILE__, __LINE__); \
    } while (0)
