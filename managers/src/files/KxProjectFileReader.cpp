#include <managers/KxProjectFileReader.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSFString.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvSearchAction.h>

#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool kxPfrStartsWith(const std::string& header, const char* prefix) {
    const std::size_t length = std::strlen(prefix);
    return header.size() > length && header.compare(0, length, prefix) == 0;
}

bool kxPfrDigitsAfter(const std::string& header, const char* prefix, long& version) {
    const std::size_t length = std::strlen(prefix);
    if (header.size() <= length || header.compare(0, length, prefix) != 0) return false;
    long value = 0;
    for (std::size_t i = length; i < header.size(); ++i) {
        const char c = header[i];
        // The header line may keep its line end.
        if (c == '\r' || c == '\n') {
            if (i == length) return false;
            break;
        }
        if (c < '0' || c > '9') return false;
        if (value > (LONG_MAX - (c - '0')) / 10) return false;
        value = value * 10 + (c - '0');
    }
    version = value;
    return true;
}

}  // namespace

SoNode* KxProjectFileReader::findNamed(ZvNode* from, const char* name) {
    ZvSearchAction search;
    search.setName(SbName(name));
    search.setInterest(SoSearchAction::SEARCH_FIRST);
    search.setSearchingAll(TRUE);
    search.apply(from);
    SoPath* path = search.getPath();
    // VRML groups keep their children hidden from the public length.
    return path != nullptr && path->getFullLength() > 0 ? path->getNode(path->getFullLength() - 1)
                                                        : nullptr;
}

KxProjectFileReader::~KxProjectFileReader() {
    if (root != nullptr) root->unref();
}

bool KxProjectFileReader::parseVersion(const std::string& header, long& version) {
    const std::size_t length = std::strlen(KxProjectFileReader::kNewHeader);
    // A header that starts with the new prefix is judged by it alone.
    if (header.size() > length && header.compare(0, length, KxProjectFileReader::kNewHeader) == 0)
        return kxPfrDigitsAfter(header, KxProjectFileReader::kNewHeader, version);
    return kxPfrDigitsAfter(header, KxProjectFileReader::kOldHeader, version);
}

bool KxProjectFileReader::hasVersionPrefix(const std::string& header) {
    return kxPfrStartsWith(header, KxProjectFileReader::kNewHeader) ||
           kxPfrStartsWith(header, KxProjectFileReader::kOldHeader);
}

KxProjectFileReader::Status KxProjectFileReader::read(const std::string& path) {
    FILE* fp = std::fopen(path.c_str(), "rb");
    if (fp == nullptr) return CannotOpen;
    SoInput in;
    in.setFilePointer(fp);
    ZvFileContext context;
    ZvNode* node = ZvDB::read(&in, &context);
    std::fclose(fp);
    if (node == nullptr) return NotProject;
    node->ref();
    auto* group = dynamic_cast<ZvGroup*>(node);
    if (group == nullptr) {
        node->unref();
        return NotProject;
    }
    if (root != nullptr) root->unref();
    root = group;
    const std::string header = in.getHeader().getString();
    versionKnown = parseVersion(header, version);
    prefixSeen = hasVersionPrefix(header);
    auto* database = dynamic_cast<ZvProtoUse*>(findNamed(root, "DOC__DATABASE_PROTO"));
    if (database == nullptr) return NotProject;
    const SoFieldData* fields = database->getFieldData();
    if (fields == nullptr || fields->getNumFields() != 1) return NoDatabaseText;
    auto* text = dynamic_cast<SoSFString*>(fields->getField(database, 0));
    if (text == nullptr) return NoDatabaseText;
    databaseText = text->getValue().getString();
    return Read;
}

bool KxProjectFileReader::makeTempFile(std::string& path) {
    std::string dir;
    for (const char* name : {"TMPDIR", "TMP"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            dir = value;
            break;
        }
    }
    if (dir.empty()) dir = P_tmpdir;
    std::string pattern = dir + "/velora_copy_XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) return false;
    ::close(fd);
    path = pattern;
    return true;
}

bool KxProjectFileReader::pasteVersion(long newest, long& result) const {
    if (versionKnown) {
        if (version > newest) return false;
        result = version;
        return true;
    }
    if (prefixSeen) return false;
    result = newest;
    return true;
}
