/*
 * Points a stream's descriptor at a temporary file, then restores it and reads the file back; a
 * non-null file_ marks a capture still running.
 */
#include <testsupport/StreamCapture.h>

#include <gtest/gtest.h>

#include <unistd.h>

namespace testsupport {

StreamCapture::StreamCapture(FILE* stream) : stream_(stream), file_(tmpfile()) {
    if (file_ == nullptr) {
        ADD_FAILURE() << "cannot make a file to capture a stream";
        return;
    }
    // Text buffered before the capture must still reach the old target, not the file.
    fflush(stream_);
    saved_ = dup(fileno(stream_));
    dup2(fileno(file_), fileno(stream_));
}

StreamCapture::~StreamCapture() { text(); }

std::string StreamCapture::text() {
    if (file_ == nullptr) return text_;
    // Flushed before the descriptor is put back, or buffered text would escape the capture.
    fflush(stream_);
    dup2(saved_, fileno(stream_));
    close(saved_);
    rewind(file_);
    char chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, file_)) > 0) text_.append(chunk, n);
    fclose(file_);
    file_ = nullptr;
    return text_;
}

}  // namespace testsupport
