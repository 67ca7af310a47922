// Transform nodes: the matrices they apply (agreeing between traversal and
// the matrix action), units, resets, and setting a transform from a matrix.

#include "NodeTestSupport.h"

#include <scenecore/SoFieldSensor.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoInfo.h>
#include <scenecore/SoTransform.h>

#include <cmath>
#include <string>

namespace {

class SoTransformTest : public NodeTest {
protected:
    // The model matrix the callback action holds at the Info node.
    static SbMatrix modelAtInfo(SoNode* root) {
        SbMatrix model;
        SoCallbackAction action;
        // The lambda captures nothing so that it can be passed as a plain function pointer, and
        // the matrix therefore travels through the data pointer. With several Info nodes the last
        // one visited would win.
        action.addPreCallback(
            SoInfo::getClassTypeId(),
            [](void* data, SoCallbackAction* a, const SoNode*) {
                *static_cast<SbMatrix*>(data) = a->getModelMatrix();
                return SoCallbackAction::RESPONSE_CONTINUE;
            },
            &model);
        action.apply(root);
        return model;
    }
    // The matrix action along root → child `index`.
    static void matrixTo(SoSeparator* root, int index, SbMatrix& matrix, SbMatrix& inverse) {
        SoPath* path = new SoPath(root);
        // The path is held across the apply and dropped at the end. The matrices are copied out
        // before that, so the results do not depend on the path or the action.
        path->ref();
        path->append(index);
        SoGetMatrixAction action(SbViewportRegion(1, 1));
        action.apply(path);
        matrix = action.getMatrix();
        inverse = action.getInverse();
        path->unref();
    }
};

}  // namespace

TEST_F(SoTransformTest, UnitsAndATransformReachTheMatrixAndSurviveAFile) {
    const std::string text =
        "#Ostrel V2.1 ascii\n"
        "Separator { Units { units CENTIMETERS } Transform { translation 1 2 3 } Info {} }";
    SoSeparator* root = readScene(text);
    ASSERT_NE(root, nullptr);
    SbMatrix matrix, inverse;
    matrixTo(root, 2, matrix, inverse);
    // Points are row vectors, so the translation stands in the last row. The Units node comes
    // first and also scales the translation after it: 1 2 3 centimetres become 0.01 0.02 0.03.
    SbMatrix expected(0.01f, 0, 0, 0, 0, 0.01f, 0, 0, 0, 0, 0.01f, 0, 0.01f, 0.02f, 0.03f, 1);
    EXPECT_TRUE(matrix.equals(expected, 1e-6f));
    EXPECT_TRUE((matrix * inverse).equals(SbMatrix::identity(), 1e-5f));
    EXPECT_TRUE(modelAtInfo(root).equals(expected, 1e-6f));

    // Written and read back, the same graph writes the same text.
    std::string written = writeScene(root);
    SoSeparator* back = readScene(written);
    ASSERT_NE(back, nullptr);
    // The comparison is between two written texts, so it does not depend on the layout of the
    // source string, only on the writer and reader agreeing.
    EXPECT_EQ(writeScene(back), written);
    ASSERT_EQ(back->getNumChildren(), 3);
    EXPECT_EQ(back->getChild(0)->getTypeId().getName(), SbName("Units"));
    EXPECT_TRUE(modelAtInfo(back).equals(expected, 1e-6f));
    back->unref();
    root->unref();
}

TEST_F(SoTransformTest, TraversalAndTheMatrixActionAgree) {
    struct Case {
        const char* name;
        const char* node;
        SbVec3f point;
        SbVec3f image;
    };
    // A metre has about 39.37 inches, so s is the length of one inch in metres, about 0.0254.
    const float s = 1.0f / 39.370079f;
    // Two cases traced: for the rotation about a centre, the origin less (0, 0, 1) is (0, 0, -1),
    // a quarter turn about y makes it (-1, 0, 0), and adding the centre gives (-1, 0, 1). With
    // every field, (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 2, 0) and then moved to (0, 2,
    // 5), so the order is scale, rotate, translate. Inches twice still gives s and not s * s,
    // because a Units node replaces the units before it and does not compound with them.
    const Case cases[] = {
        {"rotation about a centre", "Transform { rotation 0 1 0 1.5707963 center 0 0 1 }",
         SbVec3f(0, 0, 0), SbVec3f(-1, 0, 1)},
        {"scale about a centre", "Transform { scaleFactor 2 2 2 center 1 0 0 }", SbVec3f(0, 0, 0),
         SbVec3f(-1, 0, 0)},
        {"every field",
         "Transform { translation 0 0 5 rotation 0 0 1 1.5707963 scaleFactor 2 1 1 }",
         SbVec3f(1, 0, 0), SbVec3f(0, 2, 5)},
        {"rotation about z", "RotationXYZ { axis Z angle 1.5707963 }", SbVec3f(1, 0, 0),
         SbVec3f(0, 1, 0)},
        {"rotation without an angle", "RotationXYZ { axis Z }", SbVec3f(1, 0, 0), SbVec3f(1, 0, 0)},
        {"scale", "Scale { scaleFactor 1 2 3 }", SbVec3f(1, 1, 1), SbVec3f(1, 2, 3)},
        {"translation", "Translation { translation 1 2 3 }", SbVec3f(0, 0, 0), SbVec3f(1, 2, 3)},
        {"matrix", "MatrixTransform { matrix 2 0 0 0 0 2 0 0 0 0 2 0 1 0 0 1 }", SbVec3f(1, 1, 1),
         SbVec3f(3, 2, 2)},
        {"inches under metres", "Units { units INCHES }", SbVec3f(1, 1, 1), SbVec3f(s, s, s)},
        {"inches twice", "Units { units INCHES } Units { units INCHES }", SbVec3f(1, 1, 1),
         SbVec3f(s, s, s)},
        {"reset", "Translation { translation 1 2 3 } ResetTransform {}", SbVec3f(1, 1, 1),
         SbVec3f(1, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoSeparator* root =
            readScene(std::string("#Ostrel V2.1 ascii\nSeparator { ") + c.node + " Info {} }");
        ASSERT_NE(root, nullptr);
        SbMatrix matrix, inverse;
        // Info is the last child, but some cases hold two nodes before it, so its index is 1 or 2
        // and is worked out from the child count.
        matrixTo(root, root->getNumChildren() - 1, matrix, inverse);
        SbVec3f image, back;
        matrix.multVecMatrix(c.point, image);
        EXPECT_TRUE(NearVec(image, c.image, 1e-5f));
        inverse.multVecMatrix(image, back);
        EXPECT_TRUE(NearVec(back, c.point, 1e-5f));
        // The callback action reaches the same Info node by ordinary traversal, so it must send
        // the point to the same place as the matrix action did.
        modelAtInfo(root).multVecMatrix(c.point, image);
        EXPECT_TRUE(NearVec(image, c.image, 1e-5f));
        root->unref();
    }
}

TEST_F(SoTransformTest, ResettingTheBoxLeavesOutWhatCameBefore) {
    SoSeparator* root = readScene(
        "#Ostrel V2.1 ascii\n"
        "Separator { Translation { translation 10 0 0 } Cube {} "
        "ResetTransform { whatToReset BBOX } Cube {} }");
    ASSERT_NE(root, nullptr);
    SoGetBoundingBoxAction action(SbViewportRegion(100, 100));
    action.apply(root);
    // Only the second cube, still translated (the transform was kept).
    EXPECT_TRUE(NearVec(action.getBoundingBox().getMin(), SbVec3f(9, -1, -1)));
    // The default cube reaches 1 to each side of its centre, so at x = 10 it spans 9 to 11. Had
    // the reset taken the transform as well, the second cube would span -1 to 1.
    EXPECT_TRUE(NearVec(action.getBoundingBox().getMax(), SbVec3f(11, 1, 1)));
    root->unref();
}

TEST_F(SoTransformTest, SetMatrixTakesTheFactorsOrRefusesASingularMatrix) {
    auto* node = new SoTransform;
    node->ref();
    // The centre is away from the origin, yet it must not leak into the result: with no rotation
    // or scale it cancels out, and the translation below comes out as plain (2, 0, 0).
    node->center.setValue(1, 1, 1);
    int notified = 0;
    SoFieldSensor rotationSensor([](void* data, SoSensor*) { ++*static_cast<int*>(data); },
                                 &notified);
    // With priority 0 the sensor fires as soon as the field changes, so the count can be read
    // without processing any queue.
    rotationSensor.setPriority(0);
    rotationSensor.attach(&node->rotation);

    // A translation: only the translation changes.
    SbMatrix move;
    move.setTranslate(SbVec3f(2, 0, 0));
    node->setMatrix(move);
    EXPECT_TRUE(NearVec(node->translation.getValue(), SbVec3f(2, 0, 0)));
    EXPECT_TRUE(node->rotation.isDefault());
    EXPECT_TRUE(node->scaleFactor.isDefault());
    // The count shows that setMatrix did not touch the rotation field, which is more than its
    // value staying the same.
    EXPECT_EQ(notified, 0);

    // A 3 x 3 part of zeros cannot be factored: a message, nothing changed.
    ErrorCapture errors;
    // The last row holds a translation of 5 5 5, unlike the (2, 0, 0) already in the node, so
    // taking over just that part of the refused matrix would show in the check below.
    SbMatrix zero(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 5, 5, 1);
    node->setMatrix(zero);
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_NE(errors.messages[0].find("Can't factor given matrix"), std::string::npos);
    EXPECT_NE(errors.messages[0].find("SoTransform::setMatrix"), std::string::npos);
    EXPECT_TRUE(NearVec(node->translation.getValue(), SbVec3f(2, 0, 0)));
    // The sensor is detached while the field it watches still exists, since the unref below
    // releases the node that holds it.
    rotationSensor.detach();
    node->unref();
}

TEST_F(SoTransformTest, EditingKeepsOrCombinesTheMatrix) {
    auto* node = new SoTransform;
    node->ref();
    node->translation.setValue(1, 2, 3);
    node->rotation.setValue(SbRotation(SbVec3f(0, 0, 1), 0.7f));
    node->scaleFactor.setValue(2, 3, 4);
    node->scaleOrientation.setValue(SbRotation(SbVec3f(1, 0, 0), 0.3f));
    SbMatrix before, inverse;
    node->getTranslationSpaceMatrix(before, inverse);

    // A new centre, the same matrix.
    node->recenter(SbVec3f(5, -1, 2));
    EXPECT_TRUE(NearVec(node->center.getValue(), SbVec3f(5, -1, 2)));
    SbMatrix after;
    node->getTranslationSpaceMatrix(after, inverse);
    EXPECT_TRUE(after.equals(before, 1e-4f));
    EXPECT_TRUE((after * inverse).equals(SbMatrix::identity(), 1e-4f));

    // multRight by a translation moves the result after the node's matrix.
    SbMatrix shift;
    shift.setTranslate(SbVec3f(0, 0, 10));
    node->multRight(shift);
    node->getTranslationSpaceMatrix(after, inverse);
    // With row vectors the left factor applies first, so before * shift moves the finished result
    // by 10 along z. The opposite order would turn and scale the shift as well.
    EXPECT_TRUE(after.equals(before * shift, 1e-3f));

    // Aiming: stands at the first point, its -z towards the second.
    node->pointAt(SbVec3f(1, 1, 1), SbVec3f(1, 5, 1));
    SbVec3f forward;
    node->rotation.getValue().multVec(SbVec3f(0, 0, -1), forward);
    EXPECT_TRUE(NearVec(forward, SbVec3f(0, 1, 0)));
    EXPECT_TRUE(NearVec(node->translation.getValue(), SbVec3f(1, 1, 1)));
    EXPECT_TRUE(NearVec(node->scaleFactor.getValue(), SbVec3f(1, 1, 1)));
    node->unref();
}
