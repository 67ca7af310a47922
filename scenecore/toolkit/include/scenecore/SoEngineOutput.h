#pragma once
// The typed outputs of an engine, the per-class table that names them, and a
// plain list of outputs. Fields connected from an output receive the
// engine's results when they are read.

#include <cstdint>

#include <scenecore/SbBasic.h>
#include <scenecore/SbName.h>
#include <scenecore/SbPList.h>
#include <scenecore/SoType.h>

class SoEngine;
class SoField;
class SoFieldList;
class SoInput;
class SoOutput;

class SoEngineOutput {
public:
    SoEngineOutput() = default;
    virtual ~SoEngineOutput() = default;
    SoEngineOutput(const SoEngineOutput&) = delete;
    SoEngineOutput& operator=(const SoEngineOutput&) = delete;

    // The output's field type, from its engine's output table.
    SoType getConnectionType() const;
    // Appends the fields fed by the output (converters see through);
    // returns how many.
    int getForwardConnections(SoFieldList& list) const;

    // Enabling makes connected fields stale, so they pull the current value.
    void enable(SbBool flag);
    SbBool isEnabled() const { return enabled_; }

    SoEngine* getContainer() const { return container_; }
    void setContainer(SoEngine* engine) { container_ = engine; }

    int getNumConnections() const { return connections_.getLength(); }
    SoField* operator[](int i) const { return static_cast<SoField*>(connections_.get(i)); }

    // Called by SoField::connectFrom and disconnect. Each connection holds a
    // reference on the engine; a null field only marks it for evaluation.
    void addConnection(SoField* field);
    void removeConnection(SoField* field);

    // Around the engine's evaluation: connected fields take its values
    // without notifying or evaluating themselves.
    void prepareToWrite() const;
    void doneWriting() const;

private:
    SbBool enabled_ = TRUE;
    SbPList connections_;
    SoEngine* container_ = nullptr;
};

// Per-class (or, for engines that build their outputs at run time,
// per-instance) table of outputs: name, place and field type.
class SoEngineOutputData {
public:
    SoEngineOutputData() = default;
    explicit SoEngineOutputData(int numOutputs) : outputs_(numOutputs) {}
    SoEngineOutputData(const SoEngineOutputData& other);
    // A copy of `other`, or an empty table for null.
    explicit SoEngineOutputData(const SoEngineOutputData* other);
    ~SoEngineOutputData();
    SoEngineOutputData& operator=(const SoEngineOutputData&) = delete;

    void addOutput(const SoEngine* engine, const char* name, const SoEngineOutput* output,
                   SoType type);
    int getNumOutputs() const { return outputs_.getLength(); }
    const SbName& getOutputName(int index) const;
    SoEngineOutput* getOutput(const SoEngine* engine, int index) const;
    // Posts an internal error and answers 0 for an output not in the table.
    int getIndex(const SoEngine* engine, const SoEngineOutput* output) const;
    SoType getType(int index) const;

    SbBool readDescriptions(SoInput* in, SoEngine* engine) const;
    void writeDescriptions(SoOutput* out, SoEngine* engine) const;

private:
    struct Entry;
    SbPList outputs_;
};

// Plain list of outputs; holds no references.
class SoEngineOutputList : public SbPList {
public:
    SoEngineOutputList() = default;
    explicit SoEngineOutputList(int size) : SbPList(size) {}

    void append(SoEngineOutput* output) { SbPList::append(output); }
    void insert(SoEngineOutput* output, int addBefore) { SbPList::insert(output, addBefore); }
    void set(int index, SoEngineOutput* output) { SbPList::set(index, output); }
    SoEngineOutput* operator[](int index) const { return static_cast<SoEngineOutput*>(get(index)); }
};
