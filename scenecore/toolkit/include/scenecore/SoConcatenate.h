#pragma once
// Engine joining up to ten list inputs of one type into one output. Made by
// code with the list field type it works on; not registered.

#include <scenecore/SoSFName.h>
#include <scenecore/SoSubEngine.h>

class SoConcatenate : public SoEngine {
    SO_ENGINE_INSTANCE_HEADER(SoConcatenate)

public:
    static constexpr int kNumInputs = 10;

    // For reading: the type comes from the file.
    SoConcatenate();
    explicit SoConcatenate(SoType inputType);
    static void initClass();

    // "input0" to "input9"; null for a type that is not a list field type.
    SoMField* input[kNumInputs] = {};
    SoEngineOutput* output = nullptr;

    const SoFieldData* getFieldData() const override { return myInputData_; }
    const SoEngineOutputData* getOutputData() const override { return myOutputData_; }
    void writeInstance(SoOutput* out) override;

protected:
    ~SoConcatenate() override;
    void evaluate() override;
    bool readInstance(SoInput* in, unsigned short flags) override;

private:
    void setup(SoType inputType);

    SoSFName typeField_;
    int conversionCase_;
    SoFieldData* myInputData_;
    SoEngineOutputData* myOutputData_;
};
