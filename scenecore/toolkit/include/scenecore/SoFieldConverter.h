#pragma once
// Base of the engines that the field layer puts, unseen, between two
// connected fields of different types. The database names the converter
// class for a pair of types; none are registered at start-up.

#include <scenecore/SoSubEngine.h>

class SoFieldConverter : public SoEngine {
    SO_ENGINE_ABSTRACT_HEADER(SoFieldConverter)

public:
    static void initClass();

    // The input for a source of that type, and the output for a target.
    virtual SoField* getInput(SoType type) = 0;
    virtual SoEngineOutput* getOutput(SoType type) = 0;
    // The first connected input in table order, or null.
    virtual SoField* getConnectedInput();
    // The fields fed through every output (converters seen through).
    int getForwardConnections(SoFieldList& list) const;

protected:
    SoFieldConverter();
    ~SoFieldConverter() override;
};
