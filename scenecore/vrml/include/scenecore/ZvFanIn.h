#pragma once
// Merges several routes into one field: a field takes one incoming
// connection, so every further route into it goes through one of these,
// which passes on whichever of its inputs changed last.

#include <scenecore/SoSubEngine.h>

#include <memory>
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
    SoEngineOutput* getOutput() const { return output_.get(); }
    SoType getFieldType() const { return fieldType_; }

    const SoFieldData* getFieldData() const override { return inputData_.get(); }
    const SoEngineOutputData* getOutputData() const override { return outputData_.get(); }
    void notify(SoNotList* list) override;
    SoFieldContainer* copyThroughConnection() const override;

protected:
    ~ZvFanIn() override;
    void evaluate() override;
    void inputChanged(SoField* whichInput) override;

private:
    ZvFanIn();

    SoType fieldType_;
    int selected_ = -1;
    uint64_t lastTimeStamp_ = 0;
    bool awaitingInput_ = true;
    // Members go in reverse order: the inputs and the output before the
    // descriptions that name them.
    std::unique_ptr<SoEngineOutputData> outputData_;
    std::unique_ptr<SoFieldData> inputData_;
    std::unique_ptr<SoEngineOutput> output_;
    std::vector<std::unique_ptr<SoField>> inputs_;
};
