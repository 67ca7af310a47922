/*
 * Splits a data: URL at its first ',' or ';' and decodes the payload if it is marked as base64.
 * parse clears both outputs first and sets the type last, so an error leaves both empty. The text
 * before the first ':' is not checked.
 */
#include <webfetch/DataUrl.h>

#include <cstdint>

namespace webfetch {

namespace {

int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string DataUrl::decodeBase64(const std::string& text) {
    std::string out;
    // Three bytes for each whole group, plus at most two from a partial one.
    out.reserve(text.size() / 4 * 3 + 2);
    uint32_t group = 0;
    int count = 0;
    for (char c : text) {
        int v = base64Value(c);
        if (v < 0) continue;
        // Each character adds six bits, so four make three bytes: "TWFu" gives 19, 22, 5, 46 and
        // decodes to "Man".
        group = group << 6 | static_cast<uint32_t>(v);
        if (++count == 4) {
            out.push_back(static_cast<char>(group >> 16));
            out.push_back(static_cast<char>(group >> 8));
            out.push_back(static_cast<char>(group));
            group = 0;
            count = 0;
        }
    }
    // A final group of three characters holds two bytes, of two one byte.
    if (count == 3) {
        // Three characters hold 18 bits, of which the last two are dropped: "TWE=" gives "Ma".
        out.push_back(static_cast<char>(group >> 10));
        out.push_back(static_cast<char>(group >> 2));
    } else if (count == 2) {
        out.push_back(static_cast<char>(group >> 4));
    }
    return out;
}

DataUrl::Error DataUrl::parse(const std::string& url, std::string& mimeType, std::string& payload) {
    mimeType.clear();
    payload.clear();
    size_t colon = url.find(':');
    if (colon == std::string::npos) return Error::MalformedUrl;
    std::string text = url.substr(colon + 1);
    size_t mark = text.find_first_of(",;");
    if (mark == std::string::npos) {
        payload = text;
        return Error::None;
    }
    std::string type = text.substr(0, mark);
    if (text[mark] == ',') {
        payload = text.substr(mark + 1);
    } else if (text.compare(mark, 8, ";base64,") == 0) {
        payload = decodeBase64(text.substr(mark + 8));
    } else if (text.compare(mark, 2, ";,") == 0) {
        payload = text.substr(mark + 2);
    } else {
        // Parameters end here too: "data:text/plain;charset=utf-8,x" has ";c" at the mark and is
        // refused.
        return Error::MissingComma;
    }
    mimeType = type;
    return Error::None;
}

const char* DataUrl::message(Error error) {
    switch (error) {
        case Error::None: return "";
        case Error::MalformedUrl: return "malformed url";
        case Error::MissingComma: return "malformed 'data:' protocol. Missing comma";
    }
    return "";
}

}  // namespace webfetch
