/*
 * Defines the node that holds a package's settings, and registers it and its file header with the
 * scene library.
 */
#include "PrPackageState.h"

#include <publishcore/PrLibrary.h>

#include <scenecore/SoDB.h>

#include <mutex>

SO_NODE_SOURCE(PrPackageState, SoNode);

void PrPackageState::initClass() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Comes first because the parent class SoNode must be registered before a class derived
        // from it.
        PrLibrary::initScene();
        SO_NODE_INIT_CLASS(PrPackageState, SoNode, "PrPackageState");
        SoDB::registerHeader(header(), FALSE, 1.0f);
    });
}

PrPackageState::PrPackageState() {
    SO_NODE_CONSTRUCTOR(PrPackageState);
    SO_NODE_ADD_FIELD(stageDir, (""));
    SO_NODE_ADD_FIELD(isFlat, (TRUE));
    SO_NODE_ADD_FIELD(doGzip, (TRUE));
    SO_NODE_ADD_FIELD(doOptimizeTextures, (TRUE));
    SO_NODE_ADD_FIELD(floatPrecision, (-1));
    // The list fields start with one empty string, not with none.
    SO_NODE_ADD_FIELD(rootDocuments, (""));
    SO_NODE_ADD_FIELD(excludedDocuments, (""));
    SO_NODE_ADD_FIELD(mapFroms, (""));
    SO_NODE_ADD_FIELD(mapTos, (""));
}
