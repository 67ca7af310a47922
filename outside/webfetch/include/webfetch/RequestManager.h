#pragma once
// The authoring side's requests: a URL (resolved against a base) becomes an
// opaque, reference-counted Request whose content sits in a local file once
// fetch() answers REQUEST_DONE. Local paths and file: URLs answer the regular
// file itself; http: and https: are downloaded into a private temporary file
// that goes with the last reference. fetch() always returns: transfers run
// with a time-out and a size cap.

#include <webfetch/FetchOptions.h>

#include <memory>
#include <string>

namespace webfetch {

class Fetcher;
class Request;

enum FetchType : int { FETCH_NORMAL = 0 };

enum RequestStatus : int {
    REQUEST_FAILED = 0,  // not there, refused, HTTP error, size cap
    REQUEST_DONE = 1,    // the content is in getFetchFileName
    REQUEST_TIMED_OUT = 2,
};

class RequestManager {
public:
    explicit RequestManager(const FetchOptions& options = defaultOptions());
    ~RequestManager();
    RequestManager(const RequestManager&) = delete;
    RequestManager& operator=(const RequestManager&) = delete;

    // The manager's own count; the last unref deletes it.
    void ref() { ++refCount_; }
    void unref();

    // A new request carrying one reference, or null for an empty URL, a
    // scheme other than file:, http: and https: (or a plain path), and for
    // a local file named from a remote base: a world fetched from a server
    // never reaches into this machine's files. `base` may be null or "".
    Request* createFetchRequest(const char* url, const char* base);
    // Runs the request to its end (once; later calls answer the same).
    RequestStatus fetch(Request* request, FetchType type = FETCH_NORMAL);

    void ref(Request* request);
    void unref(Request* request);

    // The resolved URL, the key under which fetched data are kept.
    std::string getUrl(const Request* request) const;
    // "" until fetch answered REQUEST_DONE.
    std::string getFetchFileName(const Request* request) const;
    // The server's type; "" for local files.
    std::string getMimeType(const Request* request) const;

    // Limits of transfers started afterwards; false when out of range.
    bool setOptions(const FetchOptions& options);
    // Shorter limits than a player's: the authoring side waits on each fetch.
    static FetchOptions defaultOptions();

    // `url` made absolute against `base`: a URL with a scheme stays as it
    // is; a relative one replaces the last segment of the base's path ("/x"
    // keeps only the base's scheme and host); "." and ".." segments of the
    // result are folded for server URLs.
    static std::string resolve(const std::string& url, const std::string& base);
    // `url` without its "#fragment".
    static std::string withoutFragment(const std::string& url);

private:
    std::unique_ptr<Fetcher> fetcher_;
    FetchOptions options_;
    int refCount_ = 0;
};

}  // namespace webfetch
