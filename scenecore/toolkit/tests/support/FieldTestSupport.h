#pragma once
// Containers with fields for the field, container and engine tests: a node
// with a few fields of common types, an engine doubling a float and
// counting its evaluations, and text helpers for streams.

#include "ToolkitTestSupport.h"

#include <scenecore/SoFieldData.h>
#include <scenecore/SoFields.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoSubEngine.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

// Node with fields: f (SFFloat, default 1), i (SFInt32, default 0),
// mf (MFFloat, empty), child (SFNode, null), path (SFPath, null),
// style (SFEnum with names A=0, B=1).
class FieldNode : public SoNode {
public:
    static void initClass() {
        if (classTypeId.isBad())
            classTypeId = createNodeType(SoNode::getClassTypeId(), "FieldNode", create);
    }
    static SoType getClassTypeId() { return classTypeId; }
    SoType getTypeId() const override { return classTypeId; }
    const SoFieldData* getFieldData() const override { return fieldData; }

    FieldNode() {
        isBuiltIn = TRUE;
        bool first = fieldData == nullptr;
        if (first) {
            fieldData = new SoFieldData;
            fieldData->addEnumValue("Style", "A", 0);
            fieldData->addEnumValue("Style", "B", 1);
        }
        add(first, "f", &f);
        add(first, "i", &i);
        add(first, "mf", &mf);
        add(first, "child", &child);
        add(first, "path", &path);
        add(first, "style", &style);
        f.setValue(1.0f);
        int num;
        const int* values;
        const SbName* names;
        fieldData->getEnumData("Style", num, values, names);
        style.setEnums(num, values, names);
        for (SoField* field : {static_cast<SoField*>(&f), static_cast<SoField*>(&i),
                               static_cast<SoField*>(&mf), static_cast<SoField*>(&child),
                               static_cast<SoField*>(&path), static_cast<SoField*>(&style)})
            field->setContainer(this);
    }

    SoSFFloat f;
    SoSFInt32 i;
    SoMFFloat mf;
    SoSFNode child;
    SoSFPath path;
    SoSFEnum style;

protected:
    ~FieldNode() override = default;

private:
    void add(bool first, const char* name, SoField* field) {
        if (first) fieldData->addField(this, name, field);
    }
    static void* create() { return new FieldNode; }
    static inline SoType classTypeId = SoType::badType();
    static inline SoFieldData* fieldData = nullptr;
};

// Engine: out = 2 * a; counts its evaluations.
class DoubleEngine : public SoEngine {
    SO_ENGINE_HEADER(DoubleEngine)

public:
    static void initClass() {
        if (classTypeId.isBad()) SO_ENGINE_INIT_CLASS(DoubleEngine, SoEngine, "DoubleEngine");
    }
    DoubleEngine() {
        ++alive;
        SO_ENGINE_CONSTRUCTOR(DoubleEngine);
        SO_ENGINE_ADD_INPUT(a, (0.0f));
        SO_ENGINE_ADD_OUTPUT(out, SoSFFloat);
    }

    SoSFFloat a;
    SoEngineOutput out;
    int evaluations = 0;
    static inline int alive = 0;

protected:
    ~DoubleEngine() override { --alive; }
    void evaluate() override {
        ++evaluations;
        SO_ENGINE_OUTPUT(out, SoSFFloat, setValue(2.0f * a.getValue()));
    }
};

// Its class data is defined in SoEngineTest.cpp.

class FieldTest : public ToolkitTest {
protected:
    static void SetUpTestSuite() {
        ToolkitTest::SetUpTestSuite();
        FieldNode::initClass();
        DoubleEngine::initClass();
    }
};

// Takes a reference on a new object for the test.
template <class T>
T* held(T* object) {
    object->ref();
    return object;
}

// A field's value as text.
inline std::string textOf(SoField& field) {
    SbString text;
    field.get(text);
    return text.getString();
}

// ASCII text written by `write` to a fresh compact buffer output.
template <class Write>
std::string writeToText(Write write, bool compact = true) {
    SoOutput out;
    size_t size = 64;
    void* buffer = std::malloc(size);
    out.setBuffer(buffer, size, [](void* ptr, size_t n) { return std::realloc(ptr, n); });
    out.setCompact(compact);
    out.setStage(SoOutput::WRITE);
    write(out);
    void* result;
    out.getBuffer(result, size);
    std::string text(static_cast<const char*>(result), size);
    std::free(result);
    return text;
}

// The bytes written by `write` to a fresh binary buffer output.
template <class Write>
std::string writeToBinary(Write write) {
    SoOutput out;
    size_t size = 64;
    void* buffer = std::malloc(size);
    out.setBuffer(buffer, size, [](void* ptr, size_t n) { return std::realloc(ptr, n); });
    out.setBinary(TRUE);
    out.setStage(SoOutput::WRITE);
    write(out);
    void* result;
    out.getBuffer(result, size);
    std::string bytes(static_cast<const char*>(result), size);
    std::free(result);
    return bytes;
}

// Bytes of a binary file built word by word.
struct BinaryBytes {
    std::string bytes;
    explicit BinaryBytes(const char* header) {
        bytes = header;
        bytes += '\n';
    }
    BinaryBytes& word(uint32_t w) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((w >> shift) & 0xff);
        return *this;
    }
    BinaryBytes& words(std::initializer_list<uint32_t> ws) {
        for (uint32_t w : ws) word(w);
        return *this;
    }
    BinaryBytes& string(const char* s) {
        size_t n = std::strlen(s);
        word(static_cast<uint32_t>(n));
        bytes.append(s, n);
        bytes.append((4 - n % 4) % 4, '\0');
        return *this;
    }
    BinaryBytes& real(float f) {
        uint32_t w;
        std::memcpy(&w, &f, 4);
        return word(w);
    }
};

// An output into a growing memory block.
struct BufferOutput {
    explicit BufferOutput(bool binary = false) {
        out.setBuffer(std::malloc(64), 64,
                      [](void* ptr, size_t n) { return std::realloc(ptr, n); });
        out.setBinary(binary);
    }
    ~BufferOutput() {
        void* data;
        size_t size;
        out.getBuffer(data, size);
        std::free(data);
    }
    std::string bytes() const {
        void* data;
        size_t size;
        out.getBuffer(data, size);
        return std::string(static_cast<const char*>(data), size);
    }
    SoOutput out;
};
