#pragma once
// Base of engines: field containers whose fields are inputs and which own
// typed outputs. A change of an input only marks the engine and makes the
// fields connected from its outputs stale; the engine computes when one of
// those fields is read. The VRML97 layer's route and interpolator engines,
// the field converters and the gate, concatenate and select-one engines
// derive from it.

#include <scenecore/SbBasic.h>
#include <scenecore/SoEngineList.h>
#include <scenecore/SoEngineOutput.h>
#include <scenecore/SoFieldContainer.h>

class SoSFName;

class SoEngine : public SoFieldContainer {
public:
    static void initClass();
    // Registers "Engine", "FieldConverter" and "UnknownEngine", in that order.
    static void initClasses();
    static SoType getClassTypeId() { return classTypeId; }

    // Appends the outputs in table order; returns how many.
    virtual int getOutputs(SoEngineOutputList& list) const;
    SoEngineOutput* getOutput(const SbName& outputName) const;
    SbBool getOutputName(const SoEngineOutput* output, SbName& outputName) const;
    virtual const SoEngineOutputData* getOutputData() const = 0;

    // An unreferenced copy with its connections copied.
    SoEngine* copy() const;

    static SoEngine* getByName(const SbName& name);
    static int getByName(const SbName& name, SoEngineList& list);

    SbBool isNotifying() const { return notifying_; }
    // Evaluates when an input changed since the last evaluation.
    void evaluateWrapper();

    void notify(SoNotList* list) override;
    void writeInstance(SoOutput* out) override;
    SoFieldContainer* copyThroughConnection() const override;
    // Whether a graph copy must copy this engine: some input refers to a copy.
    SbBool shouldCopy() const;

    // Output descriptions as binary files before version 2.1 wrote them.
    void writeOutputTypes(SoOutput* out) const;

    // Class tables of engines without inputs or outputs of their own.
    static const SoFieldData* getInputDataPtr() { return nullptr; }
    static const SoEngineOutputData* getOutputDataPtr() { return nullptr; }

protected:
    SoEngine();
    ~SoEngine() override;

    // Computes the outputs from the inputs.
    virtual void evaluate() = 0;
    // A class may react at once to a change of one input.
    virtual void inputChanged(SoField* whichInput) {}

    bool readInstance(SoInput* in, unsigned short flags) override;
    // Writes the engine with its "type" field ahead of the inputs, for
    // engines whose inputs depend on a field type named in the file.
    void writeInstanceWithType(SoOutput* out, const SoSFName& typeField);

private:
    friend class SoEngineOutput;

    static SoType classTypeId;

    SbBool needsEvaluation_ = TRUE;
    SbBool notifying_ = FALSE;
};
