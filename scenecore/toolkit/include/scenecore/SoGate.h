#pragma once
// Engine passing a list input to its output only while "enable" is TRUE, or
// once per touch of "trigger". Made by code with the list field type it
// works on; not registered, so files cannot create it by name.

#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFName.h>
#include <scenecore/SoSFTrigger.h>
#include <scenecore/SoSubEngine.h>

class SoGate : public SoEngine {
    SO_ENGINE_INSTANCE_HEADER(SoGate)

public:
    // For reading: the type comes from the file.
    SoGate();
    explicit SoGate(SoType inputType);
    static void initClass();

    SoSFBool enable;
    SoSFTrigger trigger;
    // Of the type; null for a type that is not a list field type.
    SoMField* input = nullptr;
    SoEngineOutput* output = nullptr;

    const SoFieldData* getFieldData() const override { return myInputData_; }
    const SoEngineOutputData* getOutputData() const override { return myOutputData_; }
    void writeInstance(SoOutput* out) override;

protected:
    ~SoGate() override;
    void evaluate() override;
    void inputChanged(SoField* whichInput) override;
    bool readInstance(SoInput* in, unsigned short flags) override;

private:
    void setup(SoType inputType);

    SoSFName typeField_;
    int conversionCase_;
    SoFieldData* myInputData_;
    SoEngineOutputData* myOutputData_;
};
