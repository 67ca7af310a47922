#include <scenecore/ZvInterpEngine.h>
#include <scenecore/ZvInterpolator.h>

SO_ENGINE_ABSTRACT_SOURCE(ZvInterpEngine, SoEngine)

void ZvInterpEngine::initClass() {
    // No creation function: neither a name nor a file can make one.
    if (classTypeId.isBad())
        SO_ENGINE_INIT_ABSTRACT_CLASS(ZvInterpEngine, SoEngine, "ZvInterpEngine");
}

ZvInterpEngine::ZvInterpEngine(ZvInterpolator* interpolator, SoType outputType)
    : interpolator_(interpolator) {
    initClass();
    SO_ENGINE_CONSTRUCTOR(ZvInterpEngine);
    SO_ENGINE_ADD_INPUT(trigger, ());
    // Each interpolator kind gives the output another type.
    outputData_ = std::make_unique<SoEngineOutputData>(outputData);
    output_ = std::make_unique<SoEngineOutput>();
    output_->setContainer(this);
    outputData_->addOutput(this, "output", output_.get(), outputType);
}

ZvInterpEngine::~ZvInterpEngine() = default;

void ZvInterpEngine::evaluate() {
    if (interpolator_ != nullptr) interpolator_->interpolate();
}
