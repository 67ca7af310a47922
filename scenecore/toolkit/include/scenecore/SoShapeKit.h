#pragma once
// A separator kit holding one shape with everything a shape may need
// before it: bindings, coordinates, normals, texture coordinates, profiles,
// shape hints and a local transform. A new one holds a cube.

#include <scenecore/SoSeparatorKit.h>

class SoShapeKit : public SoSeparatorKit {
    SO_KIT_HEADER(SoShapeKit)

public:
    SoSFNode materialBinding;
    SoSFNode normalBinding;
    SoSFNode textureCoordinateBinding;
    SoSFNode shapeHints;
    SoSFNode coordinate3;
    SoSFNode coordinate4;
    SoSFNode normal;
    SoSFNode textureCoordinate2;
    SoSFNode textureCoordinateFunction;
    SoSFNode profileCoordinate2;
    SoSFNode profileCoordinate3;
    SoSFNode profileList;
    SoSFNode localTransform;
    SoSFNode shapeSeparator;
    SoSFNode shape;

    SoShapeKit();
    static void initClass();

protected:
    ~SoShapeKit() override = default;

    void setDefaultOnNonWritingFields() override;
};
