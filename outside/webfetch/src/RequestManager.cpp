/*
 * Gives callers a blocking, reference-counted way to fetch a URL and get a file name back.
 * createFetchRequest resolves the URL against a base and decides whether it may be fetched;
 * fetch() then checks a local file or waits for a Download run by the shared Fetcher. The getters
 * answer from the state that fetch() leaves in the Request, so they give empty file names and
 * types before it has succeeded. The reference counts are plain decrements and deletes, so objects
 * are gone once the last reference is dropped.
 */
#include <webfetch/Download.h>
#include <webfetch/FetchUrl.h>
#include <webfetch/Fetcher.h>
#include <webfetch/RequestManager.h>

#include <sys/stat.h>

#include <cstdio>
#include <vector>

namespace webfetch {

class Request {
public:
    std::string url;
    bool local = false;
    std::string localPath;  // of a local request
    std::unique_ptr<Download> download;
    // Set at the first fetch() and never cleared, so a request is tried once and a failure is
    // final too.
    bool fetched = false;
    RequestStatus status = REQUEST_FAILED;
    // The first reference belongs to the caller of createFetchRequest.
    int refs = 1;
};

namespace {

bool isRemote(FetchUrl::Scheme scheme) {
    return scheme == FetchUrl::Scheme::Http || scheme == FetchUrl::Scheme::Https;
}

// A drive letter ("C:/x") is no scheme we know; only names of two or more
// characters count.
bool hasScheme(const std::string& url) { return FetchUrl::schemeName(url).size() > 1; }

// "/a/./b/../c" -> "/a/c" for an absolute path; never climbs above the root.
std::string foldDots(const std::string& path) {
    std::vector<std::string> kept;
    bool endsInFolder = false;
    // Skips the leading '/', so the path must not be empty; resolve() puts a '/' in front before
    // it calls.
    size_t start = 1;
    for (;;) {
        const size_t slash = path.find('/', start);
        const bool last = slash == std::string::npos;
        const std::string segment = path.substr(start, last ? std::string::npos : slash - start);
        if (segment == ".." || segment == ".") {
            // With nothing left to drop, ".." is ignored: "/../a" gives "/a".
            if (segment == ".." && !kept.empty()) kept.pop_back();
            // A closing dot segment names a folder, so the slash is kept: "/a/b/.." gives "/a/",
            // not "/a".
            endsInFolder = last;
        } else {
            // Empty segments are kept as well, so "/a//b" and a trailing slash come through
            // unchanged.
            kept.push_back(segment);
        }
        if (last) break;
        start = slash + 1;
    }
    std::string out;
    for (const std::string& segment : kept) out += "/" + segment;
    if (endsInFolder || out.empty()) out += '/';
    return out;
}

// Splits "scheme://host/path?q#f" into its origin ("scheme://host" or
// "scheme:"), the path, and the rest from '?' or '#'.
void splitUrl(const std::string& url, std::string& origin, std::string& path, std::string& rest) {
    size_t pos = 0;
    if (hasScheme(url)) {
        pos = url.find(':') + 1;
        if (url.compare(pos, 2, "//") == 0) {
            size_t end = url.find_first_of("/?#", pos + 2);
            pos = end == std::string::npos ? url.size() : end;
        }
    }
    origin = url.substr(0, pos);
    size_t end = url.find_first_of("?#", pos);
    if (end == std::string::npos) end = url.size();
    path = url.substr(pos, end - pos);
    rest = url.substr(end);
}

int64_t milliseconds(std::chrono::milliseconds time) { return time.count(); }

}  // namespace

FetchOptions RequestManager::defaultOptions() {
    FetchOptions options;
    options.connectTimeout = std::chrono::milliseconds(15000);
    options.totalTimeout = std::chrono::milliseconds(120000);
    options.maxBytes = int64_t{512} << 20;
    options.maxConcurrent = 2;
    return options;
}

// An invalid set is replaced by the defaults in both places, so the waiting limit in fetch() is
// worked out from the same time-outs the Fetcher uses.
RequestManager::RequestManager(const FetchOptions& options)
    : fetcher_(std::make_unique<Fetcher>(options.valid() ? options : defaultOptions())),
      options_(options.valid() ? options : defaultOptions()) {}

RequestManager::~RequestManager() = default;

void RequestManager::unref() {
    // The manager must have been made with new, and must not be touched after a call that may drop
    // the last reference.
    if (--refCount_ <= 0) delete this;
}

bool RequestManager::setOptions(const FetchOptions& options) {
    // The Fetcher judges the values first; if it refuses them, options_ keeps matching what it
    // really uses.
    if (!fetcher_->setOptions(options)) return false;
    options_ = options;
    return true;
}

std::string RequestManager::withoutFragment(const std::string& url) {
    return url.substr(0, url.find('#'));
}

std::string RequestManager::resolve(const std::string& url, const std::string& base) {
    if (base.empty() || hasScheme(url)) return url;
    std::string origin, basePath, baseRest;
    splitUrl(base, origin, basePath, baseRest);
    if (url.empty() || url[0] == '#') return origin + basePath + url;
    if (url.compare(0, 2, "//") == 0) return origin.substr(0, origin.find(':') + 1) + url;
    const std::string path = url.substr(0, url.find_first_of("?#"));
    const std::string rest = url.substr(path.size());
    std::string joined;
    if (!path.empty() && path[0] == '/') {
        joined = path;
    } else {
        size_t slash = basePath.rfind('/');
        joined = (slash == std::string::npos ? "" : basePath.substr(0, slash + 1)) + path;
    }
    // A plain path as base has no origin; its dots stay for the file system to resolve, and a
    // relative path stays relative.
    if (!origin.empty()) {
        if (joined.empty() || joined[0] != '/') joined.insert(0, "/");
        joined = foldDots(joined);
    }
    return origin + joined + rest;
}

Request* RequestManager::createFetchRequest(const char* url, const char* base) {
    if (url == nullptr || *url == '\0') return nullptr;
    const std::string baseText = base != nullptr ? base : "";
    const std::string resolved = resolve(url, baseText);
    const FetchUrl::Scheme scheme = FetchUrl::scheme(resolved);
    const bool local = scheme == FetchUrl::Scheme::LocalPath || scheme == FetchUrl::Scheme::File;
    if (!local && !isRemote(scheme)) return nullptr;
    if (local && !baseText.empty() && isRemote(FetchUrl::scheme(baseText))) return nullptr;
    auto* request = new Request;
    request->url = resolved;
    request->local = local;
    return request;
}

RequestStatus RequestManager::fetch(Request* request, FetchType) {
    if (request == nullptr) return REQUEST_FAILED;
    if (request->fetched) return request->status;
    request->fetched = true;
    if (request->local) {
        std::string path, error;
        // A plain path may carry "#name" (a PROTO in a file of them) too.
        if (!FetchUrl::toLocalPath(withoutFragment(request->url), path, error)) {
            return request->status = REQUEST_FAILED;
        }
        struct stat status {};
        if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
            return request->status = REQUEST_FAILED;
        }
        request->localPath = path;
        return request->status = REQUEST_DONE;
    }
    request->download = std::make_unique<Download>(*fetcher_, request->url, "vrmlweb");
    // The transfer ends itself by its own time-outs; this margin only guards
    // against a worker that never got to it.
    const auto limit = std::chrono::milliseconds(milliseconds(options_.connectTimeout) +
                                                 milliseconds(options_.totalTimeout) + 5000);
    if (!request->download->wait(limit)) {
        request->download.reset();
        return request->status = REQUEST_TIMED_OUT;
    }
    if (!request->download->succeeded()) {
        request->download.reset();
        return request->status = REQUEST_FAILED;
    }
    return request->status = REQUEST_DONE;
}

void RequestManager::ref(Request* request) {
    if (request != nullptr) ++request->refs;
}

void RequestManager::unref(Request* request) {
    if (request != nullptr && --request->refs <= 0) delete request;
}

std::string RequestManager::getUrl(const Request* request) const {
    return request != nullptr ? request->url : "";
}

std::string RequestManager::getFetchFileName(const Request* request) const {
    // The status starts as REQUEST_FAILED, so a request not yet fetched also ends here.
    if (request == nullptr || request->status != REQUEST_DONE) return "";
    if (request->local) return request->localPath;
    return request->download ? request->download->fileName() : "";
}

std::string RequestManager::getMimeType(const Request* request) const {
    // A local request never has a Download, so its type is empty even when it is done.
    if (request == nullptr || request->status != REQUEST_DONE || !request->download) return "";
    return request->download->mimeType();
}

}  // namespace webfetch
