#pragma once
// Shared helpers of the graph tests: parsing a text into templates, finding
// nodes and fields by name, and a scene whose event time the test sets.

#include <playerbase_testing/LogCapture.h>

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
#include <functional>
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

// A node of a small type that records the events it gets and may refuse them:
// 0 exposedField x, 1 eventIn in, 2 eventOut out, 3 field f (all SFFloat).
class ProbeNode : public YpNode {
public:
    static YpNodeType* probeType() {
        static YpNodeType* type = [] {
            auto* t = new YpNodeType("Probe", false);
            t->ref();
            t->addField("x", kYpSFFloat, kYpKindExposedField);
            t->addField("in", kYpSFFloat, kYpKindEventIn);
            t->addField("out", kYpSFFloat, kYpKindEventOut);
            t->addField("f", kYpSFFloat, kYpKindField);
            return t;
        }();
        return type;
    }
    explicit ProbeNode(YpExecutionContext* scene, YpNodeType* type = probeType())
        : YpNode(YpNodeFields::create(type), type, scene) {
        ref();
    }
    int eventInChanged(int index) override {
        changed.push_back(index);
        if (onEvent) onEvent(index);
        return refuse ? 0 : 1;
    }
    void eventOutPulled(int index) override { pulled.push_back(index); }

    YpNodeFields* block() { return getFieldBlock(); }
    float value(int index) { return static_cast<YpSFFloat*>(block()->getField(index))->value; }
    void set(int index, float v) { static_cast<YpSFFloat*>(block()->getField(index))->value = v; }
    uint16_t state(int index) { return block()->getRouteTable()->entry(index).state; }

    std::vector<int> changed, pulled;
    bool refuse = false;
    std::function<void(int)> onEvent;
};

// A node type the test holds a reference on.
struct TypeRef {
    explicit TypeRef(const char* name, bool isExtern = false)
        : type(new YpNodeType(name, isExtern)) {
        type->ref();
    }
    ~TypeRef() { type->unref(); }
    YpNodeType* operator->() const { return type; }
    operator YpNodeType*() const { return type; }
    YpNodeType* type;
};
