/*
 * Answers URLs that need no ordinary host fetch and classifies fetched content. handleSpecial()
 * picks the scheme: data: and urn: are read on the spot through a fetch whose auditor hears open,
 * data and end before the call returns, and mailto: goes to the host. The remaining functions work
 * without shared mutable state: they derive a MIME type from a URL or a received type, and
 * recognise compression and VRML headers from leading bytes.
 */
#include <playercore/YpUrlSchemes.h>

#include "WorldLog.h"

#include <playercore/YpFetch.h>
#include <playercore/YpHostServices.h>
#include <playercore/YpNodeFactory.h>

#include <playerbase/YpSettings.h>

#include <webfetch/DataUrl.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <vector>

namespace ypschemes {

namespace {

// mimeTypeOfUrl() compares all three columns, case-sensitively, and returns the third.
struct ExtensionRow {
    const char* extension;
    const char* second;
    const char* mimeType;
};

// The order matters, because the first row with a column that begins the extension wins. A match
// by beginning also takes "midi" through the "mid" row and "wrl#Foo" through "wrl".
const ExtensionRow kExtensions[] = {
    {"wrl", "WRL", "model/vrml"},
    {"wav", "WAV", "audio/wav"},
    {"mid", "MIDI", "music/midi"},
    {"aif", "AIFF", "audio/aiff"},
    {"aiff", "AIFF", "audio/aiff"},
    {"mpa", "MPEG", "audio/mpeg"},
    {"mpeg", "MPEG", "video/mpeg"},
    {"mpg", "MPEG", "video/mpeg"},
    {"mpe", "MPEG", "video/mpeg"},
    {"mpv", "MPEG", "video/x-mpeg"},
    {"mps", "MPEG", "video/x-mpeg-system"},
    {"mov", "MOV", "video/quicktime"},
    {"qt", "MOV", "video/quicktime"},
    {"class", "CLASS", "application/x-java"},
    {"vs", "VS", "application/x-vrmlscript"},
    {"js", "JS", "application/x-javascript"},
    {"gif", "GIF", "image/gif"},
    {"rgb", "RGB", "image/x-rgb"},
    {"jpg", "JPG", "image/jpeg"},
    {"png", "PNG", "image/png"},
};

struct AliasRow {
    const char* received;
    const char* used;
};

// decideMimeType() takes the first row whose received type begins with the given type.
// "video/x-mpeg" must therefore stand before "video/x-mpeg-system", and "application/x-java"
// before "application/x-javascript", or the shorter type would get the longer one's result.
const AliasRow kAliases[] = {
    {"model/vrml", "model/vrml"},
    {"x-world/x-vrml", "model/vrml"},
    {"audio/wav", "audio/wav"},
    {"audio/x-wav", "audio/wav"},
    {"audio/mid", "music/midi"},
    {"audio/x-midi", "music/midi"},
    {"x-music/x-midi", "music/midi"},
    {"music/midi", "music/midi"},
    {"audio/midi", "music/midi"},
    {"audio/aiff", "audio/aiff"},
    {"audio/x-aiff", "audio/aiff"},
    {"audio/mpeg", "audio/mpeg"},
    {"audio/x-mpeg", "audio/mpeg"},
    {"video/mpeg", "video/mpeg"},
    {"video/x-mpeg", "video/mpeg"},
    {"video/x-mpeg-system", "video/x-mpeg-system"},
    {"video/quicktime", "video/quicktime"},
    {"application/x-java", "application/x-java"},
    {"application/x-vrmlscript", "application/x-vrmlscript"},
    {"application/x-javascript", "application/x-javascript"},
    {"image/gif", "image/gif"},
    {"image/png", "image/png"},
    {"image/jpg", "image/jpg"},
    {"image/jpeg", "image/jpeg"},
    {"image/x-rgb", "image/x-rgb"},
};

bool startsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// A fetch of its own for a URL the host never sees; its auditor hears
// everything before the request returns.
YpFetch* ownFetch(const char* url, const char* target, YpFetchAuditor* auditor) {
    auto* fetch = new YpFetch(url, target, auditor);
    fetch->ref();
    fetch->attach(nullptr, auditor);
    return fetch;
}

// Ends an own fetch: finished (failed or not), then its references go.
void endOwnFetch(YpFetch* fetch, bool failed) {
    fetch->finish(failed ? 1 : 0);
    fetch->detach(0);
    // Balances the reference taken in ownFetch(). The fetch may be gone afterwards, so callers
    // make this their last use of it.
    fetch->unref();
}

void handleData(const char* url, const char* target, YpFetchAuditor* auditor) {
    YpFetch* fetch = ownFetch(url, target, auditor);
    std::string type, payload;
    const webfetch::DataUrl::Error e = webfetch::DataUrl::parse(url, type, payload);
    if (e == webfetch::DataUrl::Error::MalformedUrl) {
        worldWarning(0x800004B5, "malformed url");
        return endOwnFetch(fetch, true);
    }
    if (e == webfetch::DataUrl::Error::MissingComma) {
        worldWarning(0x800004B8, "malformed 'data:' protocol. Missing comma");
        return endOwnFetch(fetch, true);
    }
    bool ok = fetch->open(type.c_str()) != 0;
    // An empty payload is not an error: the fetch is opened and finished without a write.
    if (ok && !payload.empty()) ok = fetch->write(payload.data(), int(payload.size())) != 0;
    // The state is asked as well, because the fetch can have failed although open and write
    // reported success.
    endOwnFetch(fetch, !ok || fetch->getState() == YpFetch::kFailed);
}

// Splits "urn:vrml:namespace:path"; false with the message logged when the
// URN cannot name a local file.
bool splitUrn(const std::string& url, std::string& space, std::string& path) {
    // A search runs only if the one before it found a colon, so c is npos whenever any of the
    // three is missing.
    const size_t a = url.find(':');
    const size_t b = a == std::string::npos ? a : url.find(':', a + 1);
    const size_t c = b == std::string::npos ? b : url.find(':', b + 1);
    if (c == std::string::npos) {
        worldWarning(0x8000068A, "Error reading '%s', malformed urn", url.c_str());
        return false;
    }
    if (url.compare(a + 1, b - a - 1, "vrml") != 0) {
        worldInfo(0x40000608, "Unable to read '%s', unrecognized urn namespace", url.c_str());
        return false;
    }
    // For "urn:vrml:space:lib/a.wrl#Foo" the colons stand at 3, 8 and 14, which gives the
    // namespace "space" and the path "lib/a.wrl". Without a '#' the length is oversized and
    // substr() stops at the end of the text.
    space = url.substr(b + 1, c - b - 1);
    // The fragment names a PROTO of the file, not part of its path.
    path = url.substr(c + 1, url.find('#', c + 1) - (c + 1));
    // A path that climbs out of its folder or starts at the root would read
    // any local file.
    std::string plain = path;
    // Backslashes are turned only in the copy, so "..\a.wrl" is also seen as climbing while the
    // returned path stays as written.
    for (char& ch : plain)
        if (ch == '\\') ch = '/';
    bool climbs = plain.empty() || plain[0] == '/';
    // Only a whole ".." segment counts as climbing; a name such as "a..b" passes.
    std::stringstream segments(plain);
    for (std::string segment; std::getline(segments, segment, '/');)
        if (segment == "..") climbs = true;
    if (climbs) {
        worldWarning(0x8000068A, "Error reading '%s', malformed urn", url.c_str());
        return false;
    }
    return true;
}

// Writes one local file to the fetch in 64 KiB blocks; true when the last
// write was taken.
bool deliverFile(YpFetch* fetch, const std::string& file) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return false;
    std::vector<char> block(65536);
    bool any = false, ok = true;
    size_t n;
    while (ok && (n = std::fread(block.data(), 1, block.size(), f)) > 0) {
        any = true;
        ok = fetch->write(block.data(), int(n)) != 0;
    }
    std::fclose(f);
    // An empty file counts as not delivered, just like a missing one, so handleUrn() tries the
    // next folder.
    return any && ok;
}

void handleUrn(const char* url, const char* target, YpFetchAuditor* auditor) {
    YpFetch* fetch = ownFetch(url, target, auditor);
    if (!fetch->open("")) return endOwnFetch(fetch, true);
    const std::string text(url);
    // Native node classes are never files.
    if (text.compare(0, std::strlen(kYpNativeUrnPrefix), kYpNativeUrnPrefix) == 0)
        return endOwnFetch(fetch, true);
    std::string space, path;
    if (!splitUrn(text, space, path)) return endOwnFetch(fetch, true);
    // The setting is looked up by namespace and holds folders separated by ';'. Its text is copied
    // before the string is deleted. With no setting there is no folder to try and the fetch ends
    // as failed.
    YpString* setting = ypGetSetting(kYpSettingUrnFolder, space.c_str());
    const std::string folders = setting ? setting->getString() : "";
    ypDeleteString(setting);
    bool delivered = false;
    std::stringstream list(folders);
    for (std::string folder; !delivered && std::getline(list, folder, ';');) {
        // An empty entry would turn the path into one from the root. With "a;;b" and "x.wrl",
        // "a/x.wrl" is tried and then "b/x.wrl".
        if (folder.empty()) continue;
        delivered = deliverFile(fetch, folder + "/" + path);
    }
    endOwnFetch(fetch, !delivered);
}

}  // namespace

// True means that the URL was dealt with, not that it succeeded; for data: and urn: the auditor
// learns the outcome. Schemes are matched in lower case only, and url must not be null.
bool handleSpecial(const char* url, const char* target, YpHostServices* host,
                   YpFetchAuditor* auditor) {
    const std::string text(url);
    if (startsWith(text, "data:")) {
        handleData(url, target, auditor);
    } else if (startsWith(text, "urn:")) {
        handleUrn(url, target, auditor);
    } else if (startsWith(text, "mailto:")) {
        // No auditor is passed on, so it hears nothing about a mailto: URL.
        host->getURL(url, target, nullptr);
    } else {
        return false;
    }
    return true;
}

// Unknown endings and a null URL count as a world. Text without a dot is compared whole, so
// "image/png" matches its own MIME column.
std::string mimeTypeOfUrl(const char* url) {
    const std::string text(url ? url : "");
    size_t dot = text.rfind('.');
    std::string ext = dot == std::string::npos ? text : text.substr(dot + 1);
    // The ending before ".gz" decides: in "world.wrl.gz" the dots are at 5 and 9, so "wrl.gz" is
    // compared and gives model/vrml. The test for dot > 0 keeps dot - 1 from wrapping around.
    if (ext == "gz" && dot != std::string::npos && dot > 0) {
        const size_t before = text.rfind('.', dot - 1);
        if (before != std::string::npos) ext = text.substr(before + 1);
    }
    for (const ExtensionRow& row : kExtensions)
        for (const char* name : {row.extension, row.second, row.mimeType})
            if (startsWith(ext, name)) return row.mimeType;
    return "model/vrml";
}

// A missing type with "a.jpg" gives image/jpeg. "text/plain" gives model/vrml for "a.wrl" but
// stays as it is for "a.js", and "audio/x-midi" becomes music/midi. A type that no alias row
// matches is returned unchanged.
std::string decideMimeType(const char* mimeType, const char* url) {
    std::string type = mimeType ? mimeType : "";
    // A text type counts as a world, unless the URL names a file of another
    // kind (a script served as text/plain keeps its type).
    if (type.empty())
        type = mimeTypeOfUrl(url);
    else if (type.compare(0, 4, "text") == 0 && mimeTypeOfUrl(url) == "model/vrml")
        type = "model/vrml";
    for (const AliasRow& row : kAliases)
        if (std::strncmp(row.received, type.c_str(), type.size()) == 0) return row.used;
    return type;
}

// Lengths are tested before bytes are read, so an empty buffer gives None. The four-byte signature
// needs all four bytes; a block cut after three also gives None.
Signature compressionOf(const unsigned char* b, int length) {
    if (length < 2 || b[0] != 0x1F) {
        if (length >= 4 && b[0] == 0x50 && b[1] == 0x4B && b[2] == 0x03 && b[3] == 0x04)
            return Signature::OtherCompressor;
        return Signature::None;
    }
    if (b[1] == 0x8B) return Signature::Gzip;
    if (b[1] == 0x9D || b[1] == 0xA0 || b[1] == 0x9E || b[1] == 0x1E)
        return Signature::OtherCompressor;
    return Signature::None;
}

// Returns the major version, or 0 when there is no such header. Only the first ten bytes count, so
// "#VRML V2.0 utf8" gives 2, and shorter input is refused before the comparison could read past
// it.
int vrmlHeaderOf(const unsigned char* bytes, int length) {
    if (length < 10) return 0;
    if (std::memcmp(bytes, "#VRML V1.0", 10) == 0) return 1;
    if (std::memcmp(bytes, "#VRML V2.0", 10) == 0) return 2;
    return 0;
}

}  // namespace ypschemes
