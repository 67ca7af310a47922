#pragma once
// Merges several routes into one field: a field takes one incoming
// connection, so every further route into it goes through one of these,
// which passes on whichever of its inputs changed last.

#include <scenecore/SoSubEngine.h>

#include <vector>

class ZvFanIn : public SoEngine {
    SO_ENGINE_INSTANCE_HEADER(ZvFanIn)

public:
    static void initClass();
    // Inputs and output all of `fieldType`.
    explicit ZvFanIn(SoType fieldType);

    // Adds "input<n>" (n the present count) and answers it.
    SoField* addInput();
    int getNumInputs() const { return static_cast<int>(inputs_.size()); }
    SoField* getInput(int index) const;
    SoEngineOutput* getOutput() const { return output_; }
    SoType getFieldType() const { return fieldType_; }

    const SoFieldData* getFieldData() const override { return inputData_; }
    const SoEngineOutputData* getOutputData() const override { return outputData_; }
    void notify(SoNotList* list) override;
    SoFieldContainer* copyThroughConnection() const override;

protected:
    ~ZvFanIn() override;
    void evaluate() override;
    void inputChanged(SoField* whichInput) override;

private:
    ZvFanIn();

    SoType fieldType_;
    std::vector<SoField*> inputs_;
    SoEngineOutput* output_ = nullptr;
    int selected_ = -1;
    uint64_t lastTimeStamp_ = 0;
    bool awaitingInput_ = true;
    SoFieldData* inputData_;
    SoEngineOutputData* outputData_;
};
