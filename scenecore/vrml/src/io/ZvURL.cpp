#include <scenecore/ZvURL.h>

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The seven parts of a URL text, as written. `ok` is false for a text that
// is no URL (an empty text or a port that is no number).
struct Parts {
    bool ok = false;
    bool hasAuthority = false;  // "//" after the scheme
    std::string scheme, host, user, password, path, extra;
    uint16_t port = 0;
};

bool isSchemeChar(char c, bool first) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (std::isalpha(u)) return true;
    return !first && (std::isdigit(u) || c == '+' || c == '-' || c == '.');
}

uint16_t defaultPort(const std::string& scheme) {
    std::string s;
    for (char c : scheme) s += char(std::tolower(static_cast<unsigned char>(c)));
    if (s == "http") return 80;
    if (s == "https") return 443;
    if (s == "ftp") return 21;
    if (s == "gopher") return 70;
    return 0;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Length of the scheme at the start of the text (without ':'), 0 for none.
size_t schemeLength(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isSchemeChar(text[i], i == 0)) ++i;
    return i > 0 && i < text.size() && text[i] == ':' ? i : 0;
}

// Splits "[user[:password]@]host[:port]".
bool crackAuthority(std::string_view authority, Parts& parts) {
    const size_t at = authority.rfind('@');
    if (at != std::string_view::npos) {
        const std::string_view login = authority.substr(0, at);
        const size_t colon = login.find(':');
        parts.user = std::string(login.substr(0, colon));
        if (colon != std::string_view::npos) parts.password = std::string(login.substr(colon + 1));
        authority.remove_prefix(at + 1);
    }
    // The port follows the last ':' outside an IPv6 address's brackets.
    const size_t colon = authority.rfind(':');
    const size_t bracket = authority.rfind(']');
    if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket)) {
        const std::string_view digits = authority.substr(colon + 1);
        authority = authority.substr(0, colon);
        if (!digits.empty()) {
            unsigned long value = 0;
            for (char c : digits) {
                if (!std::isdigit(static_cast<unsigned char>(c))) return false;
                value = value * 10 + unsigned(c - '0');
                if (value > 65535) return false;
            }
            parts.port = uint16_t(value);
        }
    }
    parts.host = std::string(authority);
    return true;
}

// A text without a scheme cracks as a path alone, so that local file names
// become file URLs when regularized.
Parts crack(std::string_view text) {
    Parts parts;
    if (text.empty()) return parts;
    const size_t schemeLen = schemeLength(text);
    parts.scheme = std::string(text.substr(0, schemeLen));
    std::string_view rest = text.substr(schemeLen ? schemeLen + 1 : 0);
    const size_t extraAt = rest.find_first_of("?#");
    if (extraAt != std::string_view::npos) {
        parts.extra = std::string(rest.substr(extraAt));
        rest = rest.substr(0, extraAt);
    }
    if (schemeLen && rest.substr(0, 2) == "//") {
        parts.hasAuthority = true;
        rest.remove_prefix(2);
        const size_t end = rest.find_first_of("/\\");
        if (!crackAuthority(rest.substr(0, end), parts)) return Parts{};
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    }
    parts.path = std::string(rest);
    if (parts.port == 0) parts.port = defaultPort(parts.scheme);
    parts.ok = true;
    return parts;
}

// The drive-letter rule: "[/\]*X(:||%3A|%7C)[/\]*rest" gives "X:" and "/rest".
bool parseDrivePath(std::string_view text, std::string& drive, std::string& rest) {
    size_t i = 0;
    while (i < text.size() && (text[i] == '/' || text[i] == '\\')) ++i;
    if (i >= text.size()) return false;
    const char letter = text[i];
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) return false;
    ++i;
    if (i < text.size() && (text[i] == ':' || text[i] == '|')) {
        ++i;
    } else if (i + 3 <= text.size() && text[i] == '%' && text[i + 1] == '3' &&
               (equalsIgnoringCase(text.substr(i + 2, 1), "a"))) {
        i += 3;
    } else if (i + 3 <= text.size() && text[i] == '%' && text[i + 1] == '7' &&
               (equalsIgnoringCase(text.substr(i + 2, 1), "c"))) {
        i += 3;
    } else {
        return false;
    }
    while (i < text.size() && (text[i] == '/' || text[i] == '\\')) ++i;
    drive = std::string(1, letter) + ":";
    rest = "/" + std::string(text.substr(i));
    return true;
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The path of a cracked text with a "/C|/x" drive written "C:/x".
std::string pathOf(std::string_view text) {
    const Parts parts = crack(text);
    if (!parts.ok) return "";
    std::string drive, rest;
    if (parseDrivePath(parts.path, drive, rest)) return drive + rest;
    return parts.path;
}

// Removes "." and ".." segments; ".." above the root is dropped.
std::string removeDotSegments(const std::string& path) {
    std::vector<std::string> out;
    const bool absolute = !path.empty() && path[0] == '/';
    size_t start = absolute ? 1 : 0;
    bool trailingSlash = false;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string segment = path.substr(start, end - start);
        trailingSlash = segment == "." || segment == "..";
        if (segment == "..") {
            if (!out.empty()) out.pop_back();
        } else if (segment != ".") {
            out.push_back(segment);
        }
        start = end + 1;
    }
    std::string result = absolute ? "/" : "";
    for (size_t i = 0; i < out.size(); ++i) {
        if (i) result += '/';
        result += out[i];
    }
    if (trailingSlash && !out.empty()) result += '/';
    return result;
}

std::string authorityOf(const std::string& user, const std::string& password,
                        const std::string& host, uint16_t port, const std::string& scheme) {
    std::string text;
    if (!user.empty() || !password.empty()) {
        text += user;
        if (!password.empty()) text += ":" + password;
        text += "@";
    }
    text += host;
    if (port != 0 && port != defaultPort(scheme)) text += ":" + std::to_string(port);
    return text;
}

// The reference resolved against the base, nothing escaped; false when the
// base cannot be cracked.
bool combine(const std::string& base, const std::string& ref, std::string& result) {
    if (base.empty() || schemeLength(ref) > 0) {
        result = ref;
        return true;
    }
    const Parts b = crack(base);
    if (!b.ok) return false;
    std::string prefix = b.scheme.empty() ? "" : b.scheme + ":";
    if (ref.substr(0, 2) == "//") {
        result = prefix + ref;
        return true;
    }
    if (b.hasAuthority) prefix += "//" + authorityOf(b.user, b.password, b.host, b.port, b.scheme);
    if (ref[0] == '#') {
        const size_t hash = b.extra.find('#');
        result = prefix + b.path + b.extra.substr(0, hash) + ref;
        return true;
    }
    if (ref[0] == '?') {
        result = prefix + b.path + ref;
        return true;
    }
    const size_t extraAt = ref.find_first_of("?#");
    std::string refPath = ref.substr(0, extraAt);
    // Old local references may separate folders with "\".
    if (b.scheme.empty() || equalsIgnoringCase(b.scheme, "file"))
        refPath = replaceAll(refPath, "\\", "/");
    const std::string refExtra = extraAt == std::string::npos ? "" : ref.substr(extraAt);
    std::string path;
    if (refPath[0] == '/' || refPath[0] == '\\') {
        path = refPath;
    } else {
        const size_t slash = b.path.find_last_of("/\\");
        path = (slash == std::string::npos ? (b.hasAuthority ? "/" : "")
                                           : b.path.substr(0, slash + 1)) +
               refPath;
    }
    result = prefix + removeDotSegments(path) + refExtra;
    return true;
}

// The C run-time's split of a path into drive, folder, name and extension.
void splitPath(const std::string& path, std::string& drive, std::string& dir, std::string& name,
               std::string& ext) {
    std::string rest = path;
    drive.clear();
    if (rest.size() >= 2 && rest[1] == ':') {
        drive = rest.substr(0, 2);
        rest = rest.substr(2);
    }
    const size_t slash = rest.find_last_of("/\\");
    dir = slash == std::string::npos ? "" : rest.substr(0, slash + 1);
    std::string file = slash == std::string::npos ? rest : rest.substr(slash + 1);
    const size_t dot = file.rfind('.');
    ext = dot == std::string::npos ? "" : file.substr(dot);
    name = dot == std::string::npos ? file : file.substr(0, dot);
}

std::vector<std::string> components(const std::string& dir) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= dir.size()) {
        size_t end = dir.find('/', start);
        if (end == std::string::npos) end = dir.size();
        if (end > start) parts.push_back(dir.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

}  // namespace

ZvURL::ZvURL(const SbString& url, const SbString& base) {
    const std::string ref = url.getString();
    // Script code is no address.
    const std::string head = ref.substr(0, 11);
    if (head == "vrmlscript:" || head == "javascript:") {
        text = url;
        return;
    }
    // An empty reference names nothing (not the base itself).
    if (ref.empty()) return;
    std::string combined;
    if (!combine(base.getString(), ref, combined)) return;
    text = combined.c_str();
    regularize();
    if (getScheme().getLength() == 0) text = "";
}

ZvURL::ZvURL(const SbString& scheme, const SbString& hostName, uint16_t port,
             const SbString& userName, const SbString& password, const SbString& path,
             const SbString& extraInfo) {
    ctorCommon(scheme, hostName, port, userName, password, path, extraInfo);
    regularize();
    if (getScheme().getLength() == 0) text = "";
}

ZvURL::ZvURL(const SbString& hostName, uint16_t port, const SbString& userName,
             const SbString& password, const SbString& path, const SbString& extraInfo) {
    ctorCommon("file", hostName, port, userName, password, path, extraInfo);
}

ZvURL::~ZvURL() = default;

void ZvURL::ctorCommon(const SbString& scheme, const SbString& hostName, uint16_t port,
                       const SbString& userName, const SbString& password, const SbString& path,
                       const SbString& extraInfo) {
    text = "";
    const std::string s = scheme.getString();
    if (s.empty() || schemeLength(s + ":") != s.size()) return;
    std::string url = s + ":";
    const std::string host = hostName.getString();
    std::string p = path.getString();
    const bool hierarchical = equalsIgnoringCase(s, "file") || !host.empty() || defaultPort(s);
    if (hierarchical) {
        url += "//" + authorityOf(userName.getString(), password.getString(), host, port, s);
        if (!p.empty() && p[0] != '/') p = "/" + p;
    }
    url += p + extraInfo.getString();
    text = url.c_str();
}

void ZvURL::regularize() {
    if (isEmpty()) return;
    // A text that is no URL is not taken for a local path.
    if (!crack(text.getString()).ok) {
        text = "";
        return;
    }
    const std::string scheme = getScheme().getString();
    std::string schemeDrive, ignored;
    const bool noScheme = scheme.empty();
    // A one-letter scheme is the drive of an old local path ("C:\dir").
    const bool driveScheme =
        !noScheme && scheme.size() == 1 && parseDrivePath(scheme + ":", schemeDrive, ignored);
    if (!noScheme && !driveScheme && !isFileURL()) return;

    std::string path = "/" + schemeDrive + getPath().getString();
    bool changed = false;
    for (char& c : path) {
        if (c == '\\') {
            c = '/';
            changed = true;
        }
    }
    size_t run = 0;
    while (run < path.size() && path[run] == '/') ++run;
    if (run >= 2) changed = true;
    path = "/" + path.substr(run);
    std::string drive, rest;
    if (parseDrivePath(std::string_view(path).substr(1), drive, rest)) {
        path = "/" + drive + rest;
        changed = true;
    }
    if (!noScheme && !driveScheme && !changed) return;

    const std::string current = text.getString();
    const Parts parts = crack(current);
    const ZvURL rebuilt(parts.host.c_str(), noScheme || driveScheme ? 0 : parts.port,
                        parts.user.c_str(), parts.password.c_str(), path.c_str(),
                        parts.extra.c_str());
    text = rebuilt.text;
}

SbString ZvURL::getDecodedURLString() const {
    return replaceAll(text.getString(), "%20", " ").c_str();
}

SbString ZvURL::getScheme() const {
    const Parts parts = crack(text.getString());
    return parts.ok ? parts.scheme.c_str() : "";
}

SbString ZvURL::getHostName() const { return crack(text.getString()).host.c_str(); }

uint16_t ZvURL::getPort() const { return crack(text.getString()).port; }

SbString ZvURL::getUserName() const { return crack(text.getString()).user.c_str(); }

SbString ZvURL::getPassword() const { return crack(text.getString()).password.c_str(); }

SbString ZvURL::getPath() const { return pathOf(text.getString()).c_str(); }

SbString ZvURL::getDecodedPath() const {
    return pathOf(replaceAll(text.getString(), "%20", " ")).c_str();
}

SbString ZvURL::getExtraInfo() const { return crack(text.getString()).extra.c_str(); }

SbBool ZvURL::isFileURL() const { return equalsIgnoringCase(getScheme().getString(), "file"); }

SbString ZvURL::getRelativeURLString(const ZvURL& base) const {
    if (!isFileURL() || !base.isFileURL()) return text;
    // Files on different hosts have no relative address.
    if (!equalsIgnoringCase(getHostName().getString(), base.getHostName().getString())) return text;
    const std::string targetPath = getPath().getString();
    const std::string basePath = base.getPath().getString();
    if (targetPath.empty() || basePath.empty()) return text;

    std::string targetDrive, targetDir, name, ext, baseDrive, baseDir, baseName, baseExt;
    splitPath(targetPath, targetDrive, targetDir, name, ext);
    splitPath(basePath, baseDrive, baseDir, baseName, baseExt);
    if (!equalsIgnoringCase(targetDrive, baseDrive)) return text;
    targetDir = replaceAll(targetDir, "\\", "/");
    baseDir = replaceAll(baseDir, "\\", "/");

    const std::string extra = getExtraInfo().getString();
    if (targetPath == basePath) return (extra.empty() ? name + ext : extra).c_str();

    const std::vector<std::string> target = components(targetDir);
    const std::vector<std::string> from = components(baseDir);
    size_t common = 0;
    while (common < target.size() && common < from.size() &&
           equalsIgnoringCase(target[common], from[common]))
        ++common;
    std::string relative;
    for (size_t i = common; i < from.size(); ++i) relative += "../";
    for (size_t i = common; i < target.size(); ++i) relative += target[i] + "/";
    return (relative + name + ext + extra).c_str();
}
