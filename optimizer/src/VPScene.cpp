/*
 * Holds one world in memory and takes it from file to node graph. The constructor first parses the
 * built-in texts, then readFile passes a world's text to parseText, from a mapping where it can
 * and otherwise from a buffer. The new... methods create the graph's parts inside containers that
 * belong to the scene and return plain pointers to them, so those containers must not move their
 * elements as they grow, and the pointers end with the scene. Passes that walk the graph share
 * each node's visited mark, which clearMarks takes off again from the roots down.
 */
#include <sceneslimcore/VPScene.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <memory>
#include <new>

#include <sceneslimcore/JSProgram.h>
#include <sceneslimcore/VPReport.h>
#include "VPBuiltins.h"

VPScene::VPScene() {
    parsingBuiltins_ = true;
    // Built-in texts go through the same parser as a world. Emptying the roots after each one
    // keeps built-in nodes from being taken for roots of the world read later; whatever else the
    // parser recorded stays.
    for (std::string_view text : vpBuiltinTexts()) {
        parseText(text);
        roots.clear();
    }
    parsingBuiltins_ = false;
}

VPScene::~VPScene() = default;

namespace {

// A world file mapped for reading, so its text is never copied. The pages the
// parser has gone past are given back as it goes: should anything look at them
// again, they read back from the file, so giving them back costs only memory.
class VPMappedText {
public:
    VPMappedText(int fd, size_t size) : size_(size) {
        // The mapping holds the file by itself, so the caller may close the descriptor afterwards.
        // On failure base_ stays null, which mapped() reports and the destructor respects.
        void* base = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (base == MAP_FAILED) return;
        base_ = static_cast<char*>(base);
        ::madvise(base_, size_, MADV_SEQUENTIAL);
    }
    ~VPMappedText() {
        if (base_) ::munmap(base_, size_);
    }
    VPMappedText(const VPMappedText&) = delete;
    VPMappedText& operator=(const VPMappedText&) = delete;

    bool mapped() const { return base_ != nullptr; }
    std::string_view text() const { return {base_, size_}; }
    // Gives back the whole pages before `offset`.
    void releaseBefore(size_t offset) {
        static const size_t page = size_t(::sysconf(_SC_PAGESIZE));
        // Rounded down, so the page that holds the offset stays: with 4096-byte pages an offset of
        // 10000 gives 8192. It also keeps released_ a multiple of the page size, as madvise
        // requires of its start address.
        size_t upTo = offset / page * page;
        if (upTo <= released_) return;
        ::madvise(base_ + released_, upTo - released_, MADV_DONTNEED);
        released_ = upTo;
    }

private:
    char* base_ = nullptr;
    size_t size_;
    size_t released_ = 0;
};

}  // namespace

void VPScene::readFile(const std::string& path) {
    std::FILE* err = VPReport::stream();
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        std::fprintf(err, "File %s doesn't exist\n", path.c_str());
        fatalExit();
    }
    // The size is taken again from the open descriptor, so it belongs to the file that is really
    // read, even if the path was replaced after the first stat. The error branches count on
    // fatalExit not returning.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        if (fd >= 0) ::close(fd);
        std::fprintf(err, "Failed to read file %s\n", path.c_str());
        fatalExit();
    }
    size_t size = static_cast<size_t>(st.st_size);
    // mmap refuses a length of zero, so an empty file takes the buffer path below and is parsed as
    // empty text.
    if (S_ISREG(st.st_mode) && size > 0) {
        VPMappedText mapping(fd, size);
        if (mapping.mapped()) {
            ::close(fd);
            parseText(mapping.text(), [&mapping](size_t offset) { mapping.releaseBefore(offset); });
            return;
        }
    }
    // Not mappable: read into memory, which is given back once parsed.
    // Not value-initialised: every byte is read over at once, and clearing
    // a large world first would cost as much as reading it.
    std::unique_ptr<char[]> text(new (std::nothrow) char[size ? size : 1]);
    size_t got = 0;
    // A read may return fewer bytes than asked for, and an interrupted one is tried again. An end
    // of file before `size` bytes leaves got short, which is reported below.
    while (text && got < size) {
        ssize_t n = ::read(fd, text.get() + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += size_t(n);
    }
    ::close(fd);
    if (!text) {
        std::fprintf(err, "Failed to read file %s\n", path.c_str());
        fatalExit();
    }
    if (got != size) {
        std::fprintf(err, "Failed to read entire file %s\n", path.c_str());
        fatalExit();
    }
    parseText(std::string_view(text.get(), size));
}

void VPScene::clearMarks() {
    for (VPNode* node : roots)
        if (node) unmark(node);
}

// Descends from marked nodes only, so a marked node behind an unmarked parent is not reached. The
// mark is cleared before descending, which also ends the walk on shared nodes and cycles.
void VPScene::unmark(VPNode* node) {
    if (!node || !node->visited) return;
    node->visited = false;
    auto unmarkSettings = [](const std::vector<VPNodeField*>& settings) {
        for (VPNodeField* e : settings)
            if (e->value &&
                (e->field->theType == VPField::SFNode || e->field->theType == VPField::MFNode))
                for (VPNode* child : e->value->nodes) unmark(child);
    };
    switch (node->nodeType) {
        case VPNode::PROTO:
            for (VPNode* b : node->body) unmark(b);
            break;
        case VPNode::SCRIPT:
            unmarkSettings(node->fields);
            unmarkSettings(node->scriptFields);
            break;
        case VPNode::OTHER:
            unmarkSettings(node->fields);
            for (VPNode* c : node->implementation) unmark(c);
            break;
        default: break;
    }
}

// Names of the PROTO being read hide equal names of the world outside; a name it lacks is still
// looked up there.
VPNode* VPScene::lookupNode(std::string_view name) const {
    if (currentProtoNamedNodes) {
        auto it = currentProtoNamedNodes->find(name);
        if (it != currentProtoNamedNodes->end()) return it->second;
    }
    auto it = namedNodes.find(name);
    return it == namedNodes.end() ? nullptr : it->second;
}

VPNode* VPScene::findProto(std::string_view name) const {
    auto it = protos.find(name);
    return it == protos.end() ? nullptr : it->second;
}

VPNode* VPScene::newNode(int nodeType) {
    VPNode& n = nodes_.emplace_back();
    n.nodeType = nodeType;
    return &n;
}

VPField* VPScene::newField(int theClass, int theType, std::string_view name) {
    VPField& f = fields_.emplace_back();
    f.theClass = theClass;
    f.theType = theType;
    f.name = name;
    return &f;
}

VPNodeField* VPScene::newNodeField(VPField* field) {
    VPNodeField& e = nodeFields_.emplace_back();
    e.field = field;
    return &e;
}

VPValue* VPScene::newValue(int elemType) { return &values_.emplace_back(elemType); }

// Both nodes must exist: the route is entered in the lists of its two ends as well. A repeated
// route is not detected here and becomes a second entry.
VPRoute* VPScene::newRoute(VPNode* sourceNode, VPField* sourceField, VPNode* destNode,
                           VPField* destField) {
    VPRoute& r = routes_.emplace_back();
    r.sourceNode = sourceNode;
    r.sourceField = sourceField;
    r.destNode = destNode;
    r.destField = destField;
    sourceNode->outRoutes.push_back(&r);
    destNode->inRoutes.push_back(&r);
    return &r;
}

JSProgram* VPScene::newProgram() {
    // Each program is allocated on its own, so the returned pointer holds however programs_ grows.
    programs_.push_back(std::make_unique<JSProgram>());
    return programs_.back().get();
}

VPFuzzyValue* VPScene::newFuzzyValue(VPField* field) { return &fuzzyValues_.emplace_back(field); }
