// The path and URL helpers of the file manager, and its conversions against
// the data and the project directory.
#include <framework/KxApp.h>
#include <framework/KxURLAsset.h>
#include <managers/KxFileMgr.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

// toAbsolute matches these texts letter for letter at the start of stored paths, so a changed
// marker would no longer resolve paths stored earlier.
const char* const KxFileMgr::dataRelative = "<Data Relative>";
const char* const KxFileMgr::vlrRelative = "<VLR Relative>";

namespace {

bool startsWithNoCase(const std::string& text, const char* prefix) {
    const std::size_t n = std::strlen(prefix);
    return text.size() >= n && strncasecmp(text.c_str(), prefix, n) == 0;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Percent escapes decoded once; a '%' without two hex digits stays.
std::string percentDecoded(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "%41" becomes "A", since 4 * 16 + 1 is 65. The result is not scanned again, so "%2541"
        // gives "%41" and not "A".
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
            hexValue(text[i + 2]) >= 0) {
            out += char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string urlEscaped(const std::string& text) {
    // The slash in front makes the text an absolute path for the conversion, and the prefix is cut
    // off again with it. If the conversion fails, the text comes back unchanged.
    std::string url;
    if (!KxFileMgr::convertDosToUrl("/" + text, url)) return text;
    return url.substr(std::strlen("file:///"));
}

std::string joined(const std::vector<std::string>& parts, std::size_t from) {
    std::string out;
    for (std::size_t i = from; i < parts.size(); ++i) {
        if (i > from) out += '/';
        out += parts[i];
    }
    return out;
}

// The text after a relative marker, its one separator ('/' or the '\' of
// older files) skipped.
std::string afterMarker(const std::string& path, std::size_t markerLength) {
    std::size_t at = markerLength;
    // Only one separator is skipped: "<Data Relative>/a.png" gives "a.png", and a marker alone
    // gives an empty string.
    if (at < path.size() && (path[at] == '/' || path[at] == '\\')) ++at;
    return path.substr(at);
}

}  // namespace

bool KxFileMgr::convertDosToUrl(const std::string& path, std::string& url) {
    QbString out;
    if (!KxURLAsset::convertDosToUrl(QbString(path.c_str()), out)) return false;
    url = static_cast<const char*>(QbCharString(out));
    return true;
}

bool KxFileMgr::convertUrlToDos(const std::string& url, std::string& path) {
    if (!startsWithNoCase(url, "file:///")) return false;
    path = percentDecoded(url.substr(std::strlen("file://")));
    return true;
}

bool KxFileMgr::getUrlFullPath(const std::string& url, std::string& path) {
    const std::size_t slash = url.find('/');
    if (slash == std::string::npos || slash + 1 >= url.size() || url[slash + 1] != '/')
        return false;
    path = url.substr(slash + 2);
    return true;
}

bool KxFileMgr::getUrlFileName(const std::string& url, std::string& name) {
    const std::size_t slash = url.rfind('/');
    name = slash == std::string::npos ? url : url.substr(slash + 1);
    return !name.empty();
}

bool KxFileMgr::getDosFileName(const std::string& path, std::string& name) {
    return getUrlFileName(path, name);
}

// The directory keeps its final slash, so a file name can be appended directly. Without a slash
// `dir` is emptied and the result is false.
bool KxFileMgr::getDosPath(const std::string& path, std::string& dir) {
    const std::size_t slash = path.rfind('/');
    dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    return slash != std::string::npos;
}

// An absolute path starts with an empty component and a final slash adds none: "/a/b" and "/a/b/"
// both give "", "a", "b". The comparisons below count on this.
std::vector<std::string> KxFileMgr::decomposeDosPath(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start < path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

namespace {
std::size_t commonComponents(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::size_t k = 0;
    while (k < a.size() && k < b.size() && a[k] == b[k]) ++k;
    return k;
}
}  // namespace

// True at any depth below `dir`, but not for `dir` itself. Whole components are compared, so
// "/a/bc" is not inside "/a/b".
bool KxFileMgr::isDosFileInPath(const std::string& dir, const std::string& file) {
    const auto d = decomposeDosPath(dir), f = decomposeDosPath(file);
    return f.size() > d.size() && commonComponents(d, f) == d.size();
}

bool KxFileMgr::isDosFileInDir(const std::string& dir, const std::string& file) {
    const auto d = decomposeDosPath(dir), f = decomposeDosPath(file);
    return f.size() == d.size() + 1 && commonComponents(d, f) == d.size();
}

// Compares the first component only. For two absolute paths that is the empty one, so they always
// match.
bool KxFileMgr::isDosFileOnDrive(const std::string& dir, const std::string& file) {
    const auto d = decomposeDosPath(dir), f = decomposeDosPath(file);
    return !d.empty() && !f.empty() && d[0] == f[0];
}

bool KxFileMgr::convertDosToRelativeUrl(const std::string& baseDir, const std::string& file,
                                        std::string& url) {
    url.clear();
    const auto d = decomposeDosPath(baseDir), f = decomposeDosPath(file);
    const std::size_t k = commonComponents(d, f);
    if (k < 1) return false;
    // One step up for each component of the base that is not shared: from "/a/b/" to "/a/c/d.png"
    // two are shared ("" and "a"), which gives "../c/d.png".
    for (std::size_t i = k; i < d.size(); ++i) url += "../";
    url += joined(f, k);
    return true;
}

bool KxFileMgr::copyFile(const std::string& source, const std::string& destination) {
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    struct stat status {};
    if (::fstat(in, &status) != 0) {
        ::close(in);
        return false;
    }
    const int out = ::open(destination.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) {
        ::close(in);
        return false;
    }
    std::vector<char> buffer(64 * 1024);
    bool ok = true;
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        // A read broken off by a signal is tried again and is not an error.
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            // Zero bytes mark the end of the source; a negative count is a read error and fails
            // the copy.
            ok = got == 0;
            break;
        }
        // With a null stream this writes nothing and only asks the fault hook, so a copy can be
        // made to fail like other writes.
        if (!writeBytes(nullptr, nullptr, std::size_t(got))) {
            ok = false;
            break;
        }
        // write may take fewer bytes than asked, so the rest is offered again until the block is
        // out.
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(out, buffer.data() + done, std::size_t(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) {
                ok = false;
                break;
            }
            done += put;
        }
        if (!ok) break;
    }
    ::close(in);
    // Some file systems report a failed write only at close, so this result counts too.
    if (::close(out) != 0) ok = false;
    // A destination cut short is no copy.
    if (!ok) ::unlink(destination.c_str());
    return ok;
}

bool KxFileMgr::removeFile(const std::string& name) { return ::unlink(name.c_str()) == 0; }

// Every separator is '/' here, so `slash` only matters as an ending choice.
std::string KxFileMgr::ValidatePathname(const std::string& path, KxSlashType, KxSlashType ending) {
    if (path.empty()) return {};
    // The path is made absolute and its "." and ".." parts are resolved as text only: links are
    // not followed and the file need not exist. An empty path or an error gives an empty string.
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(path, error);
    if (error) return {};
    std::string text = full.lexically_normal().string();
    // An ending of "." or ".." names a directory, so it counts as if it ended in a slash.
    const bool trailing = path.back() == '/' || path.ends_with("/.") || path.ends_with("/..");
    if (ending == KEEP_TRAILING_SLASH) {
        // Normalising can leave a slash the caller did not write: ".." from "/w/x" becomes "/w/",
        // which is cut to "/w". The root keeps its only slash.
        if (!trailing && text.size() > 1 && text.back() == '/') text.pop_back();
        if (trailing && text.back() != '/') text += '/';
    } else if (ending == NO_TRAILING_SLASH) {
        if (text.size() > 1 && text.back() == '/') text.pop_back();
    } else if (text.back() != '/') {
        text += '/';
    }
    return text;
}

// A path that ends in a slash is returned as a whole, since only what follows the last slash is
// cut off.
std::string KxFileMgr::Dirname(const std::string& path, bool normalise) {
    std::string full = path;
    if (normalise) full = ValidatePathname(path, DOS_SLASH, KEEP_TRAILING_SLASH);
    std::string dir;
    getDosPath(full, dir);
    return dir;
}

// Unlike isDosFileInPath, a directory counts as inside itself. Without `validate` the paths are
// compared as given, so both must already be in the same normal form.
bool KxFileMgr::IsSubdir(const std::string& dir, const std::string& path, bool validate) {
    std::string d = dir, p = path;
    if (validate) {
        d = ValidatePathname(dir, DOS_SLASH, DOS_SLASH);
        p = ValidatePathname(path, DOS_SLASH, DOS_SLASH);
    }
    if (d.empty() || p.empty()) return false;
    const auto dp = decomposeDosPath(d), pp = decomposeDosPath(p);
    return pp.size() >= dp.size() && commonComponents(dp, pp) == dp.size();
}

// Returns `path` as given when a path is empty or the two share no first component, such as a
// relative and an absolute one.
std::string KxFileMgr::RelativePath(const std::string& dir, const std::string& path, bool validate,
                                    KxSlashType slash) {
    std::string d = dir, p = path;
    if (validate) {
        d = ValidatePathname(dir, slash, slash);
        p = ValidatePathname(path, slash, KEEP_TRAILING_SLASH);
    }
    if (d.empty() || p.empty()) return path;
    const auto dp = decomposeDosPath(d), pp = decomposeDosPath(p);
    const std::size_t k = commonComponents(dp, pp);
    if (k < 1) return path;
    std::string out;
    for (std::size_t i = k; i < dp.size(); ++i) out += "../";
    out += joined(pp, k);
    // Nothing is left when both name the same directory.
    if (out.empty()) return ".";
    // If `path` is a parent, the text consists of steps up only and the last slash is dropped:
    // from "/a/b/c" to "/a" it is "../..".
    if (out.back() == '/' && k == pp.size()) out.pop_back();
    return out;
}

std::string KxFileMgr::tempDir() {
    // TMPDIR wins over TMP, and a variable that is set but empty is passed over.
    for (const char* name : {"TMPDIR", "TMP"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0') return value;
    }
    return "/tmp";
}

// A directory set on this manager comes before the application's; with neither the result is
// empty.
std::string KxFileMgr::getDataDir() const {
    if (!dataDir.empty()) return dataDir;
    KxApp* app = KxApp::getApp();
    return app != nullptr ? app->getDataDir() : std::string();
}

// The data directory is tried first, so a file under both directories gets the data marker. With
// "/d" as data directory, "/d/img/a.png" becomes "<Data Relative>/img/a.png". A file under neither
// comes back as its normalised absolute path.
std::string KxFileMgr::toRelative(const std::string& path) const {
    const std::string full = ValidatePathname(path, DOS_SLASH, KEEP_TRAILING_SLASH);
    if (full.empty()) return {};
    const std::string data = getDataDir();
    if (!data.empty() && IsSubdir(data, full, false))
        return std::string(dataRelative) + "/" + RelativePath(data, full, false, DOS_SLASH);
    if (projectDir.starts_with("/") && IsSubdir(projectDir, full, false))
        return std::string(vlrRelative) + "/" + RelativePath(projectDir, full, false, DOS_SLASH);
    return full;
}

// Turns a leading marker back into the directory it has now, so a stored path follows when the
// project or data moves. Other paths pass unchanged.
std::string KxFileMgr::toAbsolute(const std::string& path) const {
    if (path.starts_with(dataRelative)) {
        std::string data = getDataDir();
        if (!data.ends_with("/")) data += '/';
        return data + afterMarker(path, std::strlen(dataRelative));
    }
    if (path.starts_with(vlrRelative)) {
        std::string dir = projectDir;
        if (!dir.ends_with("/")) dir += '/';
        return dir + afterMarker(path, std::strlen(vlrRelative));
    }
    return path;
}

std::string KxFileMgr::urlToRelative(const std::string& url) const {
    std::string local;
    if (!convertUrlToDos(url, local)) return url;
    const std::string relative = toRelative(local);
    for (const char* marker : {dataRelative, vlrRelative}) {
        // Only the part after the marker is escaped. The marker stays literal because
        // urlToAbsolute looks for it before decoding.
        if (relative.starts_with(marker))
            return std::string("file:///") + marker + "/" +
                   urlEscaped(afterMarker(relative, std::strlen(marker)));
    }
    return url;
}

std::string KxFileMgr::urlToAbsolute(const std::string& url) const {
    if (!startsWithNoCase(url, "file://")) return url;
    std::string rest = url.substr(std::strlen("file://"));
    if (rest.starts_with("/")) rest.erase(0, 1);
    if (!rest.starts_with(dataRelative) && !rest.starts_with(vlrRelative)) return url;
    std::string out;
    // The path is decoded once, resolved, and converted to a URL again; if that conversion fails,
    // the original URL is returned.
    return convertDosToUrl(toAbsolute(percentDecoded(rest)), out) ? out : url;
}

QbString KxFileMgr::convertPathToAbsolute(const QbString& path) {
    return QbString(toAbsolute(static_cast<const char*>(QbCharString(path))).c_str());
}
QbString KxFileMgr::convertPathToRelative(const QbString& path) {
    return QbString(toRelative(static_cast<const char*>(QbCharString(path))).c_str());
}
QbString KxFileMgr::convertURLToAbsolute(const QbString& url) {
    return QbString(urlToAbsolute(static_cast<const char*>(QbCharString(url))).c_str());
}
QbString KxFileMgr::convertURLToRelative(const QbString& url) {
    return QbString(urlToRelative(static_cast<const char*>(QbCharString(url))).c_str());
}

// Refused only for a file directly in the publishing directory. With "/p/", "/p/a.png" cannot be
// copied but "/p/img/a.png" can.
bool KxFileMgr::canCopy(const std::string& pubDir, const std::string& file) {
    return pubDir.empty() || !isDosFileInDir(pubDir, file);
}
bool KxFileMgr::canLink(const std::string& pubDir, const std::string& file) {
    return pubDir.empty() || isDosFileOnDrive(pubDir, file);
}
// Stricter than canCopy: a file at any depth under the publishing directory is not copied by
// default, so "/p/img/a.png" gives false here.
bool KxFileMgr::isDefaultCopy(const std::string& pubDir, const std::string& file) {
    return pubDir.empty() || !isDosFileInPath(pubDir, file);
}
