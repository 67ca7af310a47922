#pragma once
// The one node of a package state file: the package's settings as fields.

#include <scenecore/SoMFString.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFInt32.h>
#include <scenecore/SoSFString.h>
#include <scenecore/SoSubNode.h>

class PrPackageState : public SoNode {
    SO_NODE_HEADER(PrPackageState);

public:
    // Registers the class and the state file's header, once per process.
    static void initClass();
    static const char* header() { return "#PrPackagerState 1.0"; }

    PrPackageState();

    SoSFString stageDir;
    SoSFBool isFlat;
    SoSFBool doGzip;
    SoSFBool doOptimizeTextures;
    SoSFInt32 floatPrecision;
    SoMFString rootDocuments;
    SoMFString excludedDocuments;
    SoMFString mapFroms;
    SoMFString mapTos;

protected:
    ~PrPackageState() override = default;
};
