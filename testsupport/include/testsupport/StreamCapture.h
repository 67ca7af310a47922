#pragma once
// Everything the process writes to a standard stream (stdout or stderr) while
// the object lives, at the descriptor level, so output of C code and of other
// threads is caught too.

#include <cstdio>
#include <string>

namespace testsupport {

class StreamCapture {
public:
    explicit StreamCapture(FILE* stream);
    ~StreamCapture();
    StreamCapture(const StreamCapture&) = delete;
    StreamCapture& operator=(const StreamCapture&) = delete;

    // Ends the capture, puts the stream back and answers what was written.
    // Later calls answer the same text.
    std::string text();

private:
    FILE* stream_;
    FILE* file_;
    int saved_ = -1;
    std::string text_;
};

}  // namespace testsupport
