#pragma once
// Base of the nodes that compute texture coordinates from the points and
// normals of the shapes that follow, instead of listing them.

#include <scenecore/SoNode.h>
#include <scenecore/SoSubNode.h>

class SoTextureCoordinateFunction : public SoNode {
    SO_NODE_HEADER(SoTextureCoordinateFunction)

public:
    SoTextureCoordinateFunction();
    static void initClass();

protected:
    ~SoTextureCoordinateFunction() override;
};
