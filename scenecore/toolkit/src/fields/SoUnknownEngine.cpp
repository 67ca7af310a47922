/*
 * Engine whose inputs and outputs belong to the instance and not to its class. Each instance owns
 * the descriptions as well as the fields and outputs they list, and copying builds a new set from
 * the source.
 */
#include <scenecore/SoUnknownEngine.h>

#include <scenecore/SoField.h>
#include <scenecore/SoFieldList.h>

SO_ENGINE_SOURCE(SoUnknownEngine, SoEngine)

void SoUnknownEngine::initClass() {
    SO_ENGINE_INIT_CLASS(SoUnknownEngine, SoEngine, "UnknownEngine");
}

SoUnknownEngine::SoUnknownEngine() {
    SO_ENGINE_CONSTRUCTOR(SoUnknownEngine);
    // Inputs and outputs come from the file's descriptions.
    isBuiltIn = FALSE;
    instanceFieldData_ = new SoFieldData(inputData);
    instanceOutputData_ = new SoEngineOutputData(outputData);
}

SoUnknownEngine::~SoUnknownEngine() {
    // The fields and outputs are deleted before the descriptions, which are needed to find them.
    for (int i = 0; i < instanceFieldData_->getNumFields(); ++i)
        delete instanceFieldData_->getField(this, i);
    for (int i = 0; i < instanceOutputData_->getNumOutputs(); ++i)
        delete instanceOutputData_->getOutput(this, i);
    delete instanceFieldData_;
    delete instanceOutputData_;
}

void SoUnknownEngine::copyContents(const SoFieldContainer* from, SbBool copyConnections) {
    // The cast is unchecked, so from must be an SoUnknownEngine.
    const auto* source = static_cast<const SoUnknownEngine*>(from);
    className_ = source->className_;
    instanceFieldData_->addCopiesOf(this, source, copyConnections);
    const SoEngineOutputData* sourceOutputs = source->getOutputData();
    for (int i = 0; i < sourceOutputs->getNumOutputs(); ++i) {
        // Outputs are made anew from the source's names and types; only the inputs are given
        // copyConnections.
        auto* output = new SoEngineOutput;
        output->setContainer(this);
        instanceOutputData_->addOutput(this, sourceOutputs->getOutputName(i).getString(), output,
                                       sourceOutputs->getType(i));
    }
}
