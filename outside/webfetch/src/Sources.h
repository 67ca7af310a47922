#pragma once
// The three ways content reaches a transfer. Each runs on the transfer's
// thread and reports only through the transfer (openStream, deliver, fail).

#include <cstddef>

namespace webfetch {

class Transfer;

class FileSource {
public:
    static void run(Transfer& transfer);
};

class DataSource {
public:
    static void run(Transfer& transfer);
};

class HttpSource {
public:
    static void run(Transfer& transfer);

private:
    struct Run;
    static size_t onHeader(char* data, size_t size, size_t count, void* run);
    static size_t onBody(char* data, size_t size, size_t count, void* run);
    static bool openFromResponse(Run& run);
    static void complete(Run& run, int result);
};

}  // namespace webfetch
