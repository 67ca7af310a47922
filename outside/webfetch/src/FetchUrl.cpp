/*
 * Sorts URLs by scheme and turns file: URLs into local paths. schemeName does the parsing, scheme
 * maps its result to a kind, and toLocalPath builds on both, taking off query, fragment and host
 * before it decodes the rest. Plain paths pass through undecoded, so a '%' in them stays.
 */
#include <webfetch/FetchUrl.h>

#include <cctype>

namespace webfetch {

namespace {

// The cast matters because isalnum is undefined for negative char values.
bool isSchemeChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes %XX escapes; false for a broken escape or an escaped NUL.
bool percentDecode(const std::string& text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        // Both digits must lie inside the text, so "%4" at the end is refused, while "%41" gives 4
        // * 16 + 1 = 65, 'A'.
        int hi = i + 2 < text.size() ? hexValue(text[i + 1]) : -1;
        int lo = hi >= 0 ? hexValue(text[i + 2]) : -1;
        // A NUL byte would end the path early wherever it is used as a C string.
        if (lo < 0 || (hi == 0 && lo == 0)) return false;
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
    }
    return true;
}

}  // namespace

std::string FetchUrl::schemeName(const std::string& url) {
    if (url.empty() || !std::isalpha(static_cast<unsigned char>(url[0]))) return "";
    size_t i = 1;
    while (i < url.size() && isSchemeChar(url[i])) ++i;
    // A '/' before the ':' stops the scan, so "a/b:c" is a plain path, while "C:/x" has the scheme
    // "c".
    if (i >= url.size() || url[i] != ':') return "";
    return lower(url.substr(0, i));
}

FetchUrl::Scheme FetchUrl::scheme(const std::string& url) {
    std::string name = schemeName(url);
    if (name.empty()) return Scheme::LocalPath;
    if (name == "file") return Scheme::File;
    if (name == "data") return Scheme::Data;
    if (name == "http") return Scheme::Http;
    if (name == "https") return Scheme::Https;
    return Scheme::Other;
}

bool FetchUrl::toLocalPath(const std::string& url, std::string& path, std::string& error) {
    path.clear();
    error.clear();
    Scheme kind = scheme(url);
    if (kind == Scheme::LocalPath) {
        if (url.empty()) error = "empty path";
        path = url;
        return !url.empty();
    }
    if (kind != Scheme::File) {
        error = "not a file: URL '" + url + "'";
        return false;
    }
    std::string rest = url.substr(5);
    // Cut before decoding, so an escaped "%23" stays in the path as '#'.
    rest = rest.substr(0, rest.find_first_of("?#"));
    if (rest.compare(0, 2, "//") == 0) {
        // In "//localhost/p" the slash is at 11 and the host is the 9 characters from 2; in "///p"
        // it is at 2 and the host is empty.
        size_t slash = rest.find('/', 2);
        std::string host =
            rest.substr(2, slash == std::string::npos ? std::string::npos : slash - 2);
        if (!host.empty() && lower(host) != "localhost") {
            error = "file: URL names another host '" + host + "'";
            return false;
        }
        // A host without a path leaves nothing here, which the next check refuses.
        rest = slash == std::string::npos ? "" : rest.substr(slash);
    }
    if (rest.empty() || rest[0] != '/' || !percentDecode(rest, path)) {
        // A broken escape late in the text leaves a partly decoded path, which must not reach the
        // caller.
        path.clear();
        error = "malformed file: URL '" + url + "'";
        return false;
    }
    return true;
}

}  // namespace webfetch
