// The player's VRML97 parser: the input is parsed and instanced as a world;
// a world that parsed is written as playerload writes it, and that text must
// parse again.

#include <playercore/YpMFields.h>
#include <playercore/YpNode.h>
#include <playercore/YpParser.h>
#include <playercore/YpSceneManager.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// The nodes of a parse, instanced; null when the text was refused.
struct ParsedWorld {
    explicit ParsedWorld(const std::string& text) : parser(std::make_unique<YpParser>(nullptr)) {
        int r = parser->consume(text.data(), int(text.size()));
        // The second call is made only when the parser wants more input. If it still wants more
        // after that, the text counts as refused.
        if (r == YpParser::kNeedMore) r = parser->consume(nullptr, -1);
        ok = r >= 0 && r != YpParser::kNeedMore;
        if (!ok) return;
        AuditedMFNode& roots = parser->getRoots();
        // A pass of its own, so that every root has its children instantiated before the first
        // root is initialised.
        for (int i = 0; i < roots.getCount(); ++i)
            if (YpNode* n = roots.get1Value(i)) n->instantiateChildren(nullptr, nullptr);
        for (int i = 0; i < roots.getCount(); ++i) {
            YpNode* n = roots.get1Value(i);
            if (!n) continue;
            // Taken before initialisation and held for as long as the node is in the list; the
            // destructor gives back this one reference.
            n->ref();
            nodes.push_back(n);
            n->initializeSubtree(nullptr);
        }
    }
    ~ParsedWorld() {
        for (YpNode* n : nodes) {
            // Must come before unref, which may delete the node. The parser member is destroyed
            // only after this body, so it outlives the release.
            YpSceneManager::releaseScriptFields(n);
            n->unref();
        }
    }
    std::string write() const {
        char* data = nullptr;
        size_t size = 0;
        std::FILE* file = open_memstream(&data, &size);
        if (!file) return std::string();
        std::fputs("#VRML V2.0 utf8\n\n", file);
        YpNode::writeWorld(file, nodes.data(), int(nodes.size()), 2);
        // The stream's buffer and size are only dependable after a flush or close, so the text is
        // copied afterwards. The buffer is then the caller's to free.
        std::fclose(file);
        std::string text(data, size);
        std::free(data);
        return text;
    }

    std::unique_ptr<YpParser> parser;
    std::vector<YpNode*> nodes;
    bool ok = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 16384) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    ParsedWorld first(text);
    if (!first.ok) return 0;
    const std::string written = first.write();
    ParsedWorld second(written);
    // Only a successful parse is required here; the two worlds are not compared. The abort makes
    // the fuzzer record the input as a crash.
    if (!second.ok) {
        std::fprintf(stderr, "the written world does not parse again:\n%s\n", written.c_str());
        std::abort();
    }
    return 0;
}
