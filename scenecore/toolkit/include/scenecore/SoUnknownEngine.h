#pragma once
// Stand-in for an engine of a class this program does not know, read from a
// file that describes its inputs and outputs. It keeps them and writes them
// back unchanged under the class name it was read under; it computes nothing.

#include <scenecore/SbString.h>
#include <scenecore/SoSubEngine.h>

class SoUnknownEngine : public SoEngine {
    SO_ENGINE_INSTANCE_HEADER(SoUnknownEngine)

public:
    SoUnknownEngine();
    static void initClass();

    void setClassName(const char* name) { className_ = name; }
    const char* getFileFormatName() const override { return className_.getString(); }

    const SoFieldData* getFieldData() const override { return instanceFieldData_; }
    const SoEngineOutputData* getOutputData() const override { return instanceOutputData_; }
    void copyContents(const SoFieldContainer* from, SbBool copyConnections) override;

protected:
    ~SoUnknownEngine() override;
    void evaluate() override {}

private:
    SoFieldData* instanceFieldData_;
    SoEngineOutputData* instanceOutputData_;
    SbString className_;
};
