#include <sceneslimcore/VPScene.h>

#include <sys/stat.h>

#include <memory>
#include <new>

#include <sceneslimcore/JSProgram.h>
#include <sceneslimcore/VPReport.h>
#include "VPBuiltins.h"

VPScene::VPScene() {
    parsingBuiltins_ = true;
    for (std::string_view text : vpBuiltinTexts()) {
        parseText(text);
        roots.clear();
    }
    parsingBuiltins_ = false;
}

VPScene::~VPScene() = default;

void VPScene::readFile(const std::string& path) {
    std::FILE* err = VPReport::stream();
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        std::fprintf(err, "File %s doesn't exist\n", path.c_str());
        fatalExit();
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        std::fprintf(err, "Failed to read file %s\n", path.c_str());
        fatalExit();
    }
    size_t size = static_cast<size_t>(st.st_size);
    // Not value-initialised: every byte is read over at once, and clearing
    // a large world first would cost as much as reading it.
    std::unique_ptr<char[]> text(new (std::nothrow) char[size ? size : 1]);
    if (!text) {
        std::fclose(f);
        std::fprintf(err, "Failed to read file %s\n", path.c_str());
        fatalExit();
    }
    size_t got = size ? std::fread(text.get(), 1, size, f) : 0;
    bool failed = got != size || std::ferror(f);
    std::fclose(f);
    if (failed) {
        std::fprintf(err, "Failed to read entire file %s\n", path.c_str());
        fatalExit();
    }
    parseText(std::string_view(text.get(), size));
}

void VPScene::clearMarks() {
    for (VPNode* node : roots)
        if (node) unmark(node);
}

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
    programs_.push_back(std::make_unique<JSProgram>());
    return programs_.back().get();
}

VPFuzzyValue* VPScene::newFuzzyValue(VPField* field) { return &fuzzyValues_.emplace_back(field); }
