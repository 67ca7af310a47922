/*
 * Splits URLs into parts, normalizes their text and resolves relative ones against a list of
 * bases. addBaseURL() and resolveURL() both pass text through normalizeURL(), and resolution joins
 * the relative text to the server or directory that the YpURL constructor cut from the base. One
 * index marks the current base, with -1 for none.
 */
#include <playercore/YpURL.h>

#include <playerbase/YpLog.h>

#include <strings.h>
#include <algorithm>
#include <cstring>
#include <string>

namespace {

bool startsWith(const std::string& s, const char* prefix) {
    return strncasecmp(s.c_str(), prefix, std::strlen(prefix)) == 0;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Where the path of "scheme://authority/..." begins (the '/' after the
// authority); 0 for texts without an authority.
size_t pathStart(const std::string& s) {
    const size_t scheme = s.find("://");
    if (scheme == std::string::npos) return 0;
    const size_t slash = s.find('/', scheme + 3);
    return slash == std::string::npos ? s.size() : slash;
}

}  // namespace

// From "/a/b?x=1#top" come directory "/a/", file "b?x=1#top", query "x=1" and fragment "top": the
// file part keeps the other two. A text with no '/' before the first '?' or '#' leaves every part
// empty, the full URL included.
YpURL::YpURL(const char* text) {
    const std::string s = text ? text : "";
    const size_t hash = s.rfind('#');
    const size_t query = s.rfind('?');
    if (hash != std::string::npos && query != std::string::npos) {
        if (hash < query) {
            fragment_ = s.substr(hash + 1, query - hash - 1).c_str();
            query_ = s.substr(query + 1).c_str();
        } else {
            query_ = s.substr(query + 1, hash - query - 1).c_str();
            fragment_ = s.substr(hash + 1).c_str();
        }
    } else if (hash != std::string::npos) {
        fragment_ = s.substr(hash + 1).c_str();
    } else if (query != std::string::npos) {
        query_ = s.substr(query + 1).c_str();
    }
    // The path ends at the first '?' or '#': a '/' in a query or fragment
    // is not a directory.
    const size_t slash = s.substr(0, std::min(s.find('?'), s.find('#'))).rfind('/');
    if (slash == std::string::npos) {
        fragment_ = query_ = "";
        return;
    }
    full_ = s.c_str();
    directory_ = s.substr(0, slash + 1).c_str();
    file_ = s.substr(slash + 1).c_str();
    size_t start = 0;
    while (start < s.size() && isBlank(s[start])) ++start;
    const std::string rest = s.substr(start);
    if (startsWith(rest, "http://")) {
        const size_t hostEnd = rest.find_first_of("/?#", 7);
        server_ = rest.substr(0, hostEnd).c_str();
    } else if (startsWith(rest, "file:/")) {
        server_ = "file:";
    }
}

// Returns whether the text changed. Inline data and script URLs are left as they are, since
// rewriting their backslashes or spaces would alter the content.
int normalizeURL(YpString& url) {
    const std::string original = url.getString();
    if (original.empty() || startsWith(original, "data:") || startsWith(original, "javascript:") ||
        startsWith(original, "vrmlscript:")) {
        return 0;
    }
    size_t first = 0, last = original.size();
    while (first < last && isBlank(original[first])) ++first;
    while (last > first && isBlank(original[last - 1])) --last;
    std::string s;
    for (size_t i = first; i < last; ++i) {
        const char c = original[i];
        if (c == '\\') {
            s += '/';
        } else if (c == ' ') {
            s += "%20";
        } else {
            s += c;
        }
    }

    // "dir/../" collapses, from the first ".." of the text, until one cannot.
    bool stoppedOnDotDot = false;
    // Each round searches from the front again, so the first ".." that cannot collapse ends the
    // work: "../a/b/../c" stays whole.
    for (size_t pos = s.find(".."); pos != std::string::npos; pos = s.find("..")) {
        if (pos == 0 || s[pos - 1] != '/' || pos + 2 >= s.size() || s[pos + 2] != '/' || pos < 2) {
            stoppedOnDotDot = true;
            break;
        }
        // "/a/b/../c" has its ".." at 5 and the slash before b at 2, which leaves "/a/" plus "c".
        // A slash found before the path start belongs to the "//", and collapsing there would
        // remove the host.
        const size_t previous = s.rfind('/', pos - 2);
        if (previous == std::string::npos || previous < pathStart(s)) {
            stoppedOnDotDot = true;
            break;
        }
        s = s.substr(0, previous + 1) + s.substr(pos + 3);
    }

    if (!stoppedOnDotDot && startsWith(s, "http://")) {
        const size_t hostEnd = s.find_first_of("/?#", 7);
        if (hostEnd == std::string::npos) {
            s += '/';
        } else if (s[hostEnd] != '/') {
            s.insert(hostEnd, 1, '/');
        }
    }
    url = s.c_str();
    return s != original;
}

YpBaseURLList::YpBaseURLList() = default;

YpURL* YpBaseURLList::getURL(int index) const { return static_cast<YpURL*>(urls_.get(index)); }

int YpBaseURLList::addBaseURL(const char* url) {
    YpString text(url);
    normalizeURL(text);
    auto* parsed = new YpURL(text.getString());
    parsed->ref();
    // Duplicates are found by normalized text; the existing entry becomes current and the new
    // object is released.
    for (int i = 0; i < urls_.getLength(); ++i) {
        if (getURL(i)->getFullURL() == parsed->getFullURL().getString()) {
            parsed->unref();
            current_ = i;
            return i;
        }
    }
    urls_.append(parsed);
    parsed->unref();
    current_ = urls_.getLength() - 1;
    return current_;
}

// A negative index selects no base and succeeds; one past the end also leaves no base, but logs a
// warning and returns 0.
int YpBaseURLList::setBaseURLIndex(int index) {
    if (index < urls_.getLength()) {
        current_ = index < 0 ? -1 : index;
        return 1;
    }
    if (YpLog::theLog) {
        YpLog::theLog->warning(
            0x800005db,
            "YpSceneManager::setBaseURLIndex: invalid index (%d), valid range is [0,%d]", index,
            urls_.getLength() - 1);
    }
    current_ = -1;
    return 0;
}

// A negative index means the current base; without one the result is 0 and out is untouched. A
// colon anywhere marks the text as absolute. Against directory "/a/b/", "../c" joins to
// "/a/b/../c", which the last normalizeURL() turns into "/a/c".
int YpBaseURLList::resolveURL(const char* relative, YpString& out, int index) const {
    if (index < 0) index = current_;
    const YpURL* base = index >= 0 ? getURL(index) : nullptr;
    if (!base) return 0;
    YpString text(relative);
    normalizeURL(text);
    if (text.find(':') >= 0) {
        out = text;
        return 1;
    }
    const char* t = text.getString();
    while (isBlank(*t)) ++t;
    YpString result;
    if (*t == '/') {
        result = base->getServer();
        result.append(t);
    } else if (*t == '#' || *t == '\0') {
        result = t;
    } else {
        if (t[0] == '.' && t[1] == '/') t += 2;
        result = base->getDirectory();
        result.append(t);
    }
    normalizeURL(result);
    out = result;
    return 1;
}

void YpBaseURLList::truncate(int count) {
    urls_.truncate(count);
    // If the current base was cut off, none is selected.
    if (current_ >= urls_.getLength()) current_ = -1;
}
