#pragma once
// Fixture nodes of the display tests: a bindable node and a global light
// that note their global render step, and a shape that marks its drawing
// with a recorded GL call and asks the render action about transparency.

#include "../support/VrmlTestSupport.h"

#include <scenecore/SbBox3f.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoShapeHintsElement.h>
#include <scenecore/SoState.h>
#include <scenecore/ZvBackground.h>
#include <scenecore/ZvBindingNode.h>
#include <scenecore/ZvFog.h>
#include <scenecore/ZvGLLazyMaterialElement.h>
#include <scenecore/ZvGlobalLight.h>
#include <scenecore/ZvHiddenLinePassElement.h>
#include <scenecore/ZvRenderAction.h>

#include <platformgl/Gl.h>

#include <string>
#include <vector>

// What the fixtures did, in order ("bind <name>", "light <name>", "draw <name>").
inline std::vector<std::string>& displayLog() {
    static std::vector<std::string> log;
    return log;
}

class DisplayBindable : public ZvBindingNode {
    SO_NODE_HEADER(DisplayBindable);

public:
    static void initClass() {
        if (classTypeId.isBad())
            SO_NODE_INIT_CLASS(DisplayBindable, ZvBindingNode, "TestDisplayBindable");
    }
    DisplayBindable() { SO_NODE_CONSTRUCTOR(DisplayBindable); }
    void globalRender(SoGLRenderAction*, const SbMatrix& worldMatrix) override {
        displayLog().push_back("bind " + std::string(getName().getString()));
        lastMatrix = worldMatrix;
    }
    SbMatrix lastMatrix = SbMatrix::identity();
};

// A Background and a Fog that note their global render step instead of drawing.
class DisplayBackground : public ZvBackground {
    SO_NODE_HEADER(DisplayBackground);

public:
    static void initClass() {
        if (classTypeId.isBad())
            SO_NODE_INIT_CLASS(DisplayBackground, ZvBackground, "TestDisplayBackground");
    }
    DisplayBackground() { SO_NODE_CONSTRUCTOR(DisplayBackground); }
    void globalRender(SoGLRenderAction*, const SbMatrix& worldMatrix) override {
        displayLog().push_back("bind " + std::string(getName().getString()));
        lastMatrix = worldMatrix;
    }
    SbMatrix lastMatrix = SbMatrix::identity();
};

class DisplayFog : public ZvFog {
    SO_NODE_HEADER(DisplayFog);

public:
    static void initClass() {
        if (classTypeId.isBad()) SO_NODE_INIT_CLASS(DisplayFog, ZvFog, "TestDisplayFog");
    }
    DisplayFog() { SO_NODE_CONSTRUCTOR(DisplayFog); }
    void globalRender(SoGLRenderAction*, const SbMatrix&) override {
        displayLog().push_back("bind " + std::string(getName().getString()));
    }
};

class DisplayGlobalLight : public ZvGlobalLight {
    SO_NODE_HEADER(DisplayGlobalLight);

public:
    static void initClass() {
        if (classTypeId.isBad())
            SO_NODE_INIT_CLASS(DisplayGlobalLight, ZvGlobalLight, "TestDisplayGlobalLight");
    }
    DisplayGlobalLight() { SO_NODE_CONSTRUCTOR(DisplayGlobalLight); }
    void globalRender(SoGLRenderAction*, const SbMatrix& worldMatrix) override {
        displayLog().push_back("light " + std::string(getName().getString()));
        lastMatrix = worldMatrix;
        lastViewportIndex = ZvDB::getCurrentViewportIndex();
    }
    SbMatrix lastMatrix = SbMatrix::identity();
    long lastViewportIndex = -1;
};

// A unit box around the origin. Transparent ones ask the render action
// whether to draw now, as VRML97 shapes do (keyless ones as toolkit shapes
// do); a drawing is marked with glPointSize(mark).
class DisplayShape : public ZvChildNode {
    SO_NODE_HEADER(DisplayShape);

public:
    static void initClass() {
        if (classTypeId.isBad()) SO_NODE_INIT_CLASS(DisplayShape, ZvChildNode, "TestDisplayShape");
    }
    DisplayShape() { SO_NODE_CONSTRUCTOR(DisplayShape); }
    DisplayShape(float markValue, bool isTransparent, bool withKey = true) : DisplayShape() {
        mark = markValue;
        transparent = isTransparent;
        keyed = withKey;
    }
    void GLRender(SoGLRenderAction* action) override {
        if (transparent) {
            if (keyed && action->isOfType(ZvRenderAction::getClassTypeId())) {
                if (static_cast<ZvRenderAction*>(action)->handleTransparency()) return;
            } else if (action->handleTransparency(TRUE)) {
                return;
            }
        }
        displayLog().push_back("draw " + std::string(getName().getString()));
        gl::PointSize(mark);
        SoState* state = action->getState();
        seenPass = ZvHiddenLinePassElement::get(state);
        seenScreenDoor = ZvGLLazyMaterialElement::isScreenDoor(state);
        SoShapeHintsElement::VertexOrdering ordering;
        SoShapeHintsElement::ShapeType shapeType;
        SoShapeHintsElement::FaceType faceType;
        SoShapeHintsElement::get(state, ordering, shapeType, faceType);
        seenSolid = ordering == SoShapeHintsElement::COUNTERCLOCKWISE &&
                    shapeType == SoShapeHintsElement::SOLID;
    }
    void getBoundingBox(SoGetBoundingBoxAction* action) override {
        action->extendBy(SbBox3f(-1, -1, -1, 1, 1, 1));
    }

    // What the state held at the last drawing.
    int seenPass = -1;
    int seenScreenDoor = -1;
    bool seenSolid = false;
    float mark = 1;
    bool transparent = false;
    bool keyed = true;
};

class DisplayTest : public VrmlTest {
protected:
    static void SetUpTestSuite() {
        VrmlTest::SetUpTestSuite();
        DisplayBindable::initClass();
        DisplayBackground::initClass();
        DisplayFog::initClass();
        DisplayGlobalLight::initClass();
        DisplayShape::initClass();
    }
    void SetUp() override { displayLog().clear(); }

    template <class T>
    static T* named(T* node, const char* name) {
        node->setName(name);
        return node;
    }
};
