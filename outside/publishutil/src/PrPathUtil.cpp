/*
 * Rewrites a path by collecting its parts on a stack and joining what is left. IsInDir builds on
 * that: it canonicalises copies of both arguments and compares them as a prefix. IsLocalUrl stands
 * apart and looks only at the scheme.
 */
#include <publishutil/PrPathUtil.h>

#include <cctype>
#include <vector>

void CanonicalizePath(std::string& path) {
    if (path.empty()) return;
    const bool absolute = path.front() == '/';
    // A lone "/" does not count, as the root brings its own slash.
    const bool closingSlash = path.size() > 1 && path.back() == '/';
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // A ".." cancels a named part but not another "..": "../a/../../b" leaves "..", "..",
            // "b". With nothing to cancel, an absolute path drops it.
            if (!parts.empty() && parts.back() != "..")
                parts.pop_back();
            else if (!absolute)
                parts.push_back(part);
            continue;
        }
        parts.push_back(part);
    }
    std::string result = absolute ? "/" : "";
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) result += '/';
        result += parts[i];
    }
    // "a/.." has no parts left; "." keeps the result from being empty, which the back() calls here
    // and in IsInDir rely on.
    if (result.empty()) result = ".";
    if (closingSlash && result.back() != '/') result += '/';
    path = result;
}

bool IsLocalUrl(const std::string& url) {
    // A scheme is a letter, then letters, digits, '+', '-' or '.', then ':'.
    size_t i = 0;
    if (url.empty() || !std::isalpha(static_cast<unsigned char>(url[0]))) return true;
    while (i < url.size() && (std::isalnum(static_cast<unsigned char>(url[i])) || url[i] == '+' ||
                              url[i] == '-' || url[i] == '.'))
        ++i;
    // The scan stopped at something other than a colon, such as the '/' in "img/a.gif", so this is
    // a plain path.
    if (i == url.size() || url[i] != ':') return true;
    std::string scheme = url.substr(0, i);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "file";
}

bool IsInDir(const std::string& path, const std::string& dir) {
    if (dir.empty() || path.empty()) return false;
    std::string p = path;
    std::string d = dir;
    CanonicalizePath(p);
    CanonicalizePath(d);
    // Ending the prefix with '/' makes it stop at a whole part: "/stage/" does not match
    // "/stagehand/a.wrl".
    if (d.back() != '/') d += '/';
    return p.size() > d.size() && p.compare(0, d.size(), d) == 0;
}
