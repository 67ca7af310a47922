// Shape hints: what each action takes from them.

#include "NodeTestSupport.h"

#include <scenecore/SoCreaseAngleElement.h>
#include <scenecore/SoShapeHintsElement.h>

#include <string>

namespace {

// Compares the shape hints that different actions have in their state after the same nodes. A
// probe node added behind the hints copies the state elements while the action runs, and the tests
// compare the copies afterwards. The action type is a template parameter, so one helper serves
// them all.
class SoShapeHintsTest : public NodeTest {
protected:
    // The starting values differ from the results expected below, so a probe that did not run
    // shows up as a failure.
    struct Seen {
        SoShapeHintsElement::VertexOrdering ordering = SoShapeHintsElement::ORDERING_AS_IS;
        SoShapeHintsElement::ShapeType shape = SoShapeHintsElement::SHAPE_TYPE_AS_IS;
        SoShapeHintsElement::FaceType face = SoShapeHintsElement::FACE_TYPE_AS_IS;
        float crease = -1;
    };
    // The hints a bounding-box or callback action holds after the nodes.
    template <class Action>
    static Seen seenBy(const std::string& nodes) {
        Seen seen;
        SoSeparator* root = readScene("#Ostrel V2.1 ascii\nSeparator { " + nodes + " }");
        EXPECT_NE(root, nullptr);
        // ASSERT macros need a function returning void, so a failed read is reported above and
        // left by hand here.
        if (root == nullptr) return seen;
        root->addChild(new StateNode([&](SoState* s) {
            SoShapeHintsElement::get(s, seen.ordering, seen.shape, seen.face);
            seen.crease = SoCreaseAngleElement::get(s);
        }));
        Action action(SbViewportRegion(100, 100));
        action.apply(root);
        root->unref();
        return seen;
    }
};

// The callback action takes no viewport.
struct CallbackAction : SoCallbackAction {
    explicit CallbackAction(const SbViewportRegion&) {}
};

}  // namespace

TEST_F(SoShapeHintsTest, BoxesTakeOnlyTheCreaseAngle) {
    const char* hints =
        "ShapeHints { vertexOrdering CLOCKWISE shapeType SOLID faceType UNKNOWN_FACE_TYPE "
        "creaseAngle 0.5 }";
    Seen box = seenBy<SoGetBoundingBoxAction>(hints);
    EXPECT_FLOAT_EQ(box.crease, 0.5f);
    // The file said CLOCKWISE and SOLID; the unknown values show that the bounding-box action
    // passed over both.
    EXPECT_EQ(box.ordering, SoShapeHintsElement::UNKNOWN_ORDERING);
    EXPECT_EQ(box.shape, SoShapeHintsElement::UNKNOWN_SHAPE_TYPE);

    Seen callback = seenBy<CallbackAction>(hints);
    EXPECT_FLOAT_EQ(callback.crease, 0.5f);
    EXPECT_EQ(callback.ordering, SoShapeHintsElement::CLOCKWISE);
    EXPECT_EQ(callback.shape, SoShapeHintsElement::SOLID);
    EXPECT_EQ(callback.face, SoShapeHintsElement::UNKNOWN_FACE_TYPE);

    // An ignored hint keeps the one in force.
    Seen kept = seenBy<CallbackAction>(
        "ShapeHints { vertexOrdering CLOCKWISE } ShapeHints { vertexOrdering COUNTERCLOCKWISE ~ }");
    // The ~ marks the second ordering as ignored; without it COUNTERCLOCKWISE would have replaced
    // the first.
    EXPECT_EQ(kept.ordering, SoShapeHintsElement::CLOCKWISE);
}
