/*
 * Writes the group's children to a VRML text file when a fileName event arrives. eventInChanged
 * hands the name to writeFile, which asks resolvePath for a path inside the folder set in the
 * preferences and opens it with openRegularFile. The name comes from the world, so both steps have
 * to stay ahead of any writing. A refused name and a failed open end alike: one log message and no
 * output.
 */
#include <playercore/YpWriteGroup.h>

#include "NodeLog.h"

#include <playercore/YpNodeClass.h>

#include <playerbase/YpPrefStore.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {
constexpr uint32_t kMsgCantOpen = 0xC0000650;

// A link planted in the folder is not followed out of it, and a device or
// pipe of that name is not written: only a regular file, made or emptied.
std::FILE* openRegularFile(const std::string& path) {
    // Without O_NONBLOCK, opening a pipe for writing would wait until a reader came. O_TRUNC is
    // not among the flags, because the file may be emptied only after fstat has shown that it is a
    // regular one.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return nullptr;
    }
    // On success the stream owns fd and fclose closes both. Only when fdopen fails is fd still to
    // be closed here.
    std::FILE* file = ::fdopen(fd, "w");
    if (!file) ::close(fd);
    return file;
}
}  // namespace

const YpNodeClass& YpWriteGroup::nodeClass() {
    // Built on the Group, but its type names the node base as parent.
    static const YpNodeClass c("YpWriteGroup", ypNodeClassGuid(0x56), &YpGroup::nodeClass(),
                               {
                                   {"fileName", kYpSFString, kYpKindEventIn, nullptr},
                                   {"defName", kYpMFString, kYpKindExposedField, nullptr},
                                   {"defNode", kYpMFNode, kYpKindExposedField, nullptr},
                               },
                               YpNodeClass::kNodeBase);
    return c;
}

YpNode* YpWriteGroup::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<YpWriteGroup>(block, type, scene);
}

YpNode* createYpWriteGroup(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpWriteGroup::create(block, type, scene);
}

YpWriteGroup::YpWriteGroup(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpGroup(block, type, scene) {}

const YpGuid& YpWriteGroup::getTypeGuid() const { return nodeClass().getGuid(); }

std::string YpWriteGroup::resolvePath(const char* fileName) {
    // A world may only name a file, never a place: no folders, no "." or "..".
    if (!fileName || !*fileName || std::strchr(fileName, '/') || std::strcmp(fileName, ".") == 0 ||
        std::strcmp(fileName, "..") == 0)
        return {};
    std::unique_ptr<YpWin32Prefs> prefs(YpWin32Prefs::create("NimbraPlayer2.1"));
    YpString folder;
    if (!prefs || !prefs->getString(YpString(kFolderPreference), folder, YpString("")) ||
        folder.isEmpty())
        return {};
    // folder is known not to be empty here, so path.back() is valid. The slash is added only when
    // missing: "/tmp/out" and "/tmp/out/" both give "/tmp/out/a.wrl" for the name "a.wrl".
    std::string path = folder.getString();
    if (path.back() != '/') path += '/';
    return path + fileName;
}

// Answers 1 for fileName even when the write fails; the failure shows only in the log.
int YpWriteGroup::eventInChanged(int fieldIndex) {
    if (fieldIndex != classFieldIndex(kFileName)) return YpGroup::eventInChanged(fieldIndex);
    writeFile(static_cast<YpSFString*>(currentClassField(kFileName))->value.getString());
    return 1;
}

// A null name is allowed: resolvePath answers an empty path for it, which ends in the error below.
void YpWriteGroup::writeFile(const char* fileName) {
    const std::string path = resolvePath(fileName);
    std::FILE* file = path.empty() ? nullptr : openRegularFile(path);
    if (!file) {
        nodeError(kMsgCantOpen, "WriteGroup:Can't open %s for write", fileName ? fileName : "");
        return;
    }
    // The header is written before the children are looked up, so a group without a children field
    // still gives a file with a valid first line.
    std::fputs("#VRML V2.0 utf8\n\n", file);
    if (YpMFNode* children = childrenField())
        YpNode::writeNodeList(file, static_cast<YpNode* const*>(children->getData()),
                              children->getCount(), 0, 4);
    std::fputs("\n\n", file);
    std::fclose(file);
}
