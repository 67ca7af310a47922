#pragma once
// Converter from any field to a trigger: every change of its input touches
// the trigger fields connected from its output. Registered for no pair at
// start-up.

#include <scenecore/SoFieldConverter.h>

class SoConvToTrigger : public SoFieldConverter {
    SO_ENGINE_INSTANCE_HEADER(SoConvToTrigger)

public:
    SoConvToTrigger();
    static void initClass();

    SoField* getInput(SoType type) override;
    // The trigger output, whatever the type.
    SoEngineOutput* getOutput(SoType type) override { return &output; }
    const SoFieldData* getFieldData() const override { return myInputData_; }
    const SoEngineOutputData* getOutputData() const override { return outputData; }

    SoEngineOutput output;

protected:
    ~SoConvToTrigger() override;
    void evaluate() override;
    void inputChanged(SoField* whichInput) override;

private:
    SoField* input_ = nullptr;
    SoFieldData* myInputData_;
};
