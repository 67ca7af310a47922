#pragma once
// Shared helpers of the graph tests: parsing a text into templates, finding
// nodes and fields by name, and a scene whose event time the test sets.

#include "../../../base/tests/LogCapture.h"

#include <playercore/YpExecutionContext.h>
#include <playercore/YpMFields.h>
#include <playercore/YpNode.h>
#include <playercore/YpNodeFields.h>
#include <playercore/YpNodeType.h>
#include <playercore/YpParser.h>
#include <playercore/YpRouteTable.h>
#include <playercore/YpSFields.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

class GraphScene : public YpExecutionContext {
public:
    YpTime getCurrentTime() override { return eventTime; }
    YpTime getEventTime() override { return eventTime; }
    void setEventTime(const YpTime& t) override { eventTime = t; }
    void setEventTimeToClock() override {}
    YpTime getClockTime() override { return eventTime; }
    YpTransactionManager* getTransactionManager() override { return nullptr; }
    bool isFrameRequested() override { return redraws > 0; }
    YpNode* getWorldRoot() override { return nullptr; }
    void requestRedraw(int) override { ++redraws; }
    void recordDispatch(YpField* field) override { dispatched.push_back(field); }

    YpTime eventTime{1, 0};
    int redraws = 0;
    std::vector<YpField*> dispatched;
};

// A parse of one text, fed whole and ended.
struct Parse {
    explicit Parse(const std::string& text, YpExecutionContext* scene = nullptr)
        : parser(std::make_unique<YpParser>(scene)) {
        result = parser->consume(text.data(), int(text.size()));
        if (result == YpParser::kNeedMore) result = parser->consume(nullptr, -1);
        if (result < YpParser::kNeedMore) parser->report(result);
    }
    YpNode* root(int i) { return parser->getRoots().get1Value(i); }
    std::unique_ptr<YpParser> parser;
    int result;
};

inline std::string world(const std::string& body) { return "#VRML V2.0 utf8\n" + body; }

inline int fieldIndex(YpNode* node, const char* name) {
    return node->getNodeType()->findField(name, true, false, false);
}

inline YpField* fieldOf(YpNode* node, const char* name) {
    return node->getFieldBlock()->getField(fieldIndex(node, name));
}

template <class T>
T* fieldAs(YpNode* node, const char* name) {
    return static_cast<T*>(fieldOf(node, name));
}

// What a writer puts in a file, as text.
template <class Fn>
std::string written(Fn write) {
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* file = open_memstream(&buffer, &size);
    write(file);
    std::fclose(file);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

// True when some logged line holds the text.
inline bool logged(LogCapture& capture, const std::string& text) {
    for (auto& line : capture.lines())
        if (line.second.find(text) != std::string::npos) return true;
    return false;
}

// Materialises every root of a parse, keeping the results referenced.
struct Instanced {
    explicit Instanced(Parse& p, YpExecutionContext* scene = nullptr) {
        AuditedMFNode& roots = p.parser->getRoots();
        for (int i = 0; i < roots.getCount(); ++i)
            roots.get1Value(i)->instantiateChildren(scene, nullptr);
        for (int i = 0; i < roots.getCount(); ++i) {
            nodes.push_back(roots.get1Value(i));
            nodes.back()->ref();
            nodes.back()->initializeSubtree(scene);
        }
    }
    ~Instanced() {
        for (YpNode* n : nodes) n->unref();
    }
    std::vector<YpNode*> nodes;
};
