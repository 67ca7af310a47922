/*
 * Builds the texts the shell shows or hands on: a count placed into a translated format, and a
 * small HTML page that sends a browser to a feedback address with a name and a report in its
 * query. The report is percent-encoded first and HTML-escaped second, because a browser undoes the
 * attribute layer before it reads the address. The page is then written to a fresh file whose path
 * is returned, after earlier pages in that directory have been cleared away.
 */
#include <app/KxShellText.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

std::string kxFormatAssetCount(const std::string& format, long count) {
    // Only the first "%d" takes the count; the format is a translated text,
    // never handed to printf.
    std::string out;
    bool placed = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // The bound check keeps a lone "%" at the end as plain text. With a count of 3, "%d of %d"
        // becomes "3 of %d".
        if (!placed && format[i] == '%' && i + 1 < format.size() && format[i + 1] == 'd') {
            out += std::to_string(count);
            placed = true;
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

std::string kxEncodeFeedbackReport(const std::string& report) {
    static const char kept[] = "\"!$&'()*+,-.@_";
    std::string out;
    for (unsigned char c : report) {
        // strchr also matches the terminating zero of kept, so a zero byte is ruled out first and
        // comes out as %00. A space becomes %20.
        if (std::isalnum(c) || (c != '\0' && std::strchr(kept, c) != nullptr)) {
            out += char(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02x", c);
            out += hex;
        }
    }
    return out;
}

std::string kxEscapeHtmlAttribute(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string kxFeedbackPage(const std::string& address, const std::string& userName,
                           const std::string& report) {
    std::string name = userName;
    for (char& c : name)
        if (c == ' ') c = '+';
    return "<HTML><HEAD>\n<meta http-equiv=\"refresh\" content=\"0; url=" +
           kxEscapeHtmlAttribute(address) + "?name=" + kxEscapeHtmlAttribute(name) +
           "&sysinfo=" + kxEscapeHtmlAttribute(kxEncodeFeedbackReport(report)) +
           "&os=Linux\">\n</HEAD></HTML>\n";
}

std::string kxWriteFeedbackPage(const std::string& dir, const std::string& page) {
    static const char prefix[] = "vlrfeedback_", suffix[] = ".htm";
    if (DIR* folder = ::opendir(dir.c_str())) {
        std::vector<std::string> old;
        while (dirent* entry = ::readdir(folder)) {
            const std::string name = entry->d_name;
            // sizeof counts both terminators, hence the minus 2: 13 + 5 - 2 is 16, so a match
            // needs at least one character between prefix and suffix.
            if (name.size() > sizeof prefix + sizeof suffix - 2 &&
                name.compare(0, sizeof prefix - 1, prefix) == 0 &&
                name.compare(name.size() - (sizeof suffix - 1), sizeof suffix - 1, suffix) == 0)
                old.push_back(dir + "/" + name);
        }
        ::closedir(folder);
        // Only this user's own plain files are removed.
        for (const std::string& path : old) {
            // lstat looks at a link itself, so a symbolic link fails the plain-file test and
            // stays.
            struct stat status {};
            if (::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
                status.st_uid == ::getuid())
                ::unlink(path.c_str());
        }
    }
    std::string path = dir + "/" + prefix + "XXXXXX" + suffix;
    // mkstemps fills in the six X's in place, so path holds the real name from here on.
    const int fd = ::mkstemps(path.data(), int(sizeof suffix - 1));
    if (fd < 0) return {};
    std::size_t written = 0;
    while (written < page.size()) {
        const ssize_t n = ::write(fd, page.data() + written, page.size() - written);
        if (n <= 0) break;
        written += std::size_t(n);
    }
    const bool ok = written == page.size() && ::close(fd) == 0;
    if (!ok) {
        ::unlink(path.c_str());
        return {};
    }
    return path;
}
