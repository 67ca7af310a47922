/*
 * Feeds known translations, viewing matrices and boxes into the traversal actions, so that a test
 * can work out the expected result by hand. The nodes meet through the action's state: the
 * translation and view nodes change matrix elements there, and a box placed after them hands its
 * bounds to the bounding-box action. The order of the children therefore matters. The types must
 * be registered, and their elements enabled, before an action is applied; the fixture does this
 * once for each suite.
 */
#pragma once
// Nodes for the traversal tests, standing in for the transform and shape
// nodes: a translation that sets the model matrix for every action that
// reads it, and a box shape that reports its box and centre. Each enables
// the elements it uses, as real node classes do.

#include "ToolkitTestSupport.h"

#include <scenecore/SbBox3f.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SbVec3f.h>
#include <scenecore/SoBBoxModelMatrixElement.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoLocalBBoxMatrixElement.h>
#include <scenecore/SoModelMatrixElement.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoViewingMatrixElement.h>

class TranslateNode : public SoNode {
public:
    static void initClass() {
        // Several suites in one program may run this, so a second call returns before it can
        // register the type again.
        if (!classTypeId.isBad()) return;
        // There is no creation function because the class has no default constructor: a
        // translation must be given.
        classTypeId = createNodeType(SoNode::getClassTypeId(), "TestTranslate", nullptr);
        SoCallbackAction::enableElement(SoModelMatrixElement::getClassTypeId(),
                                        SoModelMatrixElement::getClassStackIndex());
        SoGetBoundingBoxAction::enableElement(SoBBoxModelMatrixElement::getClassTypeId(),
                                              SoBBoxModelMatrixElement::getClassStackIndex());
        SoGetBoundingBoxAction::enableElement(SoLocalBBoxMatrixElement::getClassTypeId(),
                                              SoLocalBBoxMatrixElement::getClassStackIndex());
    }
    static SoType getClassTypeId() { return classTypeId; }
    SoType getTypeId() const override { return classTypeId; }

    explicit TranslateNode(const SbVec3f& t) : translation(t) {}

    void doAction(SoAction* action) override {
        SoModelMatrixElement::translateBy(action->getState(), this, translation);
    }
    void callback(SoCallbackAction* action) override { doAction(action); }
    void getBoundingBox(SoGetBoundingBoxAction* action) override { doAction(action); }
    // This action keeps its matrices itself, not in the state. The translation goes on the left of
    // the matrix and its negative on the right of the inverse, so the two stay inverse to each
    // other: (1, 2, 3) is undone by (-1, -2, -3).
    void getMatrix(SoGetMatrixAction* action) override {
        SbMatrix m;
        m.setTranslate(translation);
        action->getMatrix().multLeft(m);
        m.setTranslate(-translation);
        action->getInverse().multRight(m);
    }

    SbVec3f translation;

private:
    static inline SoType classTypeId = SoType::badType();
};

// A camera's part: sets the viewing matrix for the bounding-box action.
class ViewNode : public SoNode {
public:
    static void initClass() {
        if (!classTypeId.isBad()) return;
        classTypeId = createNodeType(SoNode::getClassTypeId(), "TestView", nullptr);
        SoGetBoundingBoxAction::enableElement(SoViewingMatrixElement::getClassTypeId(),
                                              SoViewingMatrixElement::getClassStackIndex());
    }
    SoType getTypeId() const override { return classTypeId; }

    explicit ViewNode(const SbMatrix& m) : viewing(m) {}
    void getBoundingBox(SoGetBoundingBoxAction* action) override {
        SoViewingMatrixElement::set(action->getState(), this, viewing);
    }

    SbMatrix viewing;

private:
    static inline SoType classTypeId = SoType::badType();
};

class BoxNode : public SoNode {
public:
    static void initClass() {
        if (!classTypeId.isBad()) return;
        classTypeId = createNodeType(SoNode::getClassTypeId(), "TestBox", nullptr);
        SoGetBoundingBoxAction::enableElement(SoLocalBBoxMatrixElement::getClassTypeId(),
                                              SoLocalBBoxMatrixElement::getClassStackIndex());
    }
    SoType getTypeId() const override { return classTypeId; }

    BoxNode(const SbVec3f& min, const SbVec3f& max) : box(min, max) {}
    void getBoundingBox(SoGetBoundingBoxAction* action) override {
        // The box is given in local space; TRUE asks the action to transform the centre from that
        // space too.
        action->extendBy(box);
        action->setCenter(box.getCenter(), TRUE);
    }

    SbBox3f box;

private:
    static inline SoType classTypeId = SoType::badType();
};

class TraversalTest : public ToolkitTest {
protected:
    static void SetUpTestSuite() {
        // This static function hides the base fixture's, so it must call it itself; the database
        // has to be up before types are created.
        ToolkitTest::SetUpTestSuite();
        TranslateNode::initClass();
        ViewNode::initClass();
        BoxNode::initClass();
    }
};
