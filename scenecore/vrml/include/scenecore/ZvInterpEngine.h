#pragma once
// The private engine of a VRML97 interpolator: any change of the node
// touches its trigger, and reading the connected `value_changed` makes it
// call the interpolator back to compute the value. Its output has the type
// of that interpolator's `value_changed`, so the description is kept per
// engine. It cannot be made by name or read from a file.

#include <scenecore/SoSFTrigger.h>
#include <scenecore/SoSubEngine.h>

#include <memory>

class ZvInterpolator;

class ZvInterpEngine : public SoEngine {
    SO_ENGINE_TYPE_HEADER(ZvInterpEngine)

public:
    // Registers the type once; the interpolators' first engine does it.
    static void initClass();
    // Yields null: the engine exists only inside an interpolator.
    static void* createInstance() { return nullptr; }

    ZvInterpEngine(ZvInterpolator* interpolator, SoType outputType);

    SoSFTrigger trigger;

    SoEngineOutput* getOutput() const { return output_.get(); }
    const SoFieldData* getFieldData() const override { return inputData; }
    const SoEngineOutputData* getOutputData() const override { return outputData_.get(); }

protected:
    ~ZvInterpEngine() override;
    void evaluate() override;

private:
    // Not owned: the interpolator owns the engine.
    ZvInterpolator* interpolator_;
    std::unique_ptr<SoEngineOutputData> outputData_;
    std::unique_ptr<SoEngineOutput> output_;
};
