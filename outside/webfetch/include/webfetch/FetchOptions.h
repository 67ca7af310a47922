#pragma once
// The limits that make every transfer end: time-outs, a size cap, redirects,
// and how many transfers run at once.

#include <chrono>
#include <cstdint>

namespace webfetch {

struct FetchOptions {
    // Until the server accepted the connection.
    std::chrono::milliseconds connectTimeout{20000};
    // The whole transfer, from the request to the last byte.
    std::chrono::milliseconds totalTimeout{300000};
    // Bytes of content (after any transfer decoding); more fails the transfer.
    int64_t maxBytes = int64_t{1} << 30;
    int maxRedirects = 10;
    // Worker threads of a Fetcher; further transfers wait for a free one.
    int maxConcurrent = 8;

    // True when every value lies in its range (times and sizes above zero,
    // 0-50 redirects, 1-64 workers).
    bool valid() const;
};

}  // namespace webfetch
