#pragma once
// Which way a URL is fetched, and the local path a file: URL or plain path
// names. Resolving relative URLs against a base is the callers' work.

#include <string>

namespace webfetch {

class FetchUrl {
public:
    enum class Scheme {
        LocalPath,  // no scheme: a path of this machine
        File,
        Data,
        Http,
        Https,
        Other,  // nothing this library fetches (ftp:, urn:, mailto:, a drive letter...)
    };

    // By the URL's scheme, compared without regard to case.
    static Scheme scheme(const std::string& url);
    // The scheme's text, lower case and without ':' ("" for a plain path).
    static std::string schemeName(const std::string& url);
    // The path of a file: URL ("file:/p", "file:///p", "file://localhost/p";
    // %-escapes decoded, "?query" and "#fragment" dropped) or of a plain path
    // (taken as it is). False with a message in `error` for another host, a
    // relative or malformed file: URL, an empty path, or another scheme.
    static bool toLocalPath(const std::string& url, std::string& path, std::string& error);
};

}  // namespace webfetch
