/*
 * Checks that the style summary follows writes made through other elements, that override flags
 * combine and survive a push, and that shape hints merge with the values below them. Each test
 * starts from a fresh state with five element stacks, writes through the static setters and reads
 * back from the same state. The summary is fetched again for each check, because a write after a
 * push can put another instance on top of the stack.
 */
#include "ToolkitTestSupport.h"

#include <scenecore/SoComplexityTypeElement.h>
#include <scenecore/SoDrawStyleElement.h>
#include <scenecore/SoOverrideElement.h>
#include <scenecore/SoShapeHintsElement.h>
#include <scenecore/SoShapeStyleElement.h>
#include <scenecore/SoState.h>

#include <memory>

namespace {

class SoShapeStyleElementTest : public ToolkitTest {
protected:
    void SetUp() override {
        SoTypeList types;
        for (SoType t :
             {SoShapeStyleElement::getClassTypeId(), SoOverrideElement::getClassTypeId(),
              SoDrawStyleElement::getClassTypeId(), SoComplexityTypeElement::getClassTypeId(),
              SoShapeHintsElement::getClassTypeId()})
            types.append(t);
        state = std::make_unique<SoState>(nullptr, types);
    }
    const SoShapeStyleElement* style() { return SoShapeStyleElement::get(state.get()); }

    std::unique_ptr<SoState> state;
};

}  // namespace

TEST_F(SoShapeStyleElementTest, SummarisesTheElementsShapesConsult) {
    SoState* s = state.get();
    // 0xBE is binary 1011 1110, so bits 0 and 6 start clear while normals are already needed.
    EXPECT_EQ(style()->getRenderCaseMask(), 0xBEu);
    EXPECT_TRUE(style()->needNormals());

    SoDrawStyleElement::set(s, SoDrawStyleElement::INVISIBLE);
    SoComplexityTypeElement::set(s, SoComplexityTypeElement::BOUNDING_BOX);
    SoShapeStyleElement::setTransparencyType(s, 4);
    // Three writes through three different classes must all reach the one summary: together they
    // give the three low bits, 0x7.
    EXPECT_EQ(style()->mightNotRender(), 0x7u);
    EXPECT_FALSE(SoShapeStyleElement::isScreenDoor(s));

    SoShapeStyleElement::setTextureEnabled(s, TRUE);
    SoShapeStyleElement::setTextureFunction(s, TRUE);
    // Masking with 0x81 keeps only bits 7 and 0. With a texture function set, bit 7 stands alone
    // and no coordinates are needed; without one the two bits swap, 0x80 to 0x1, and coordinates
    // are needed.
    EXPECT_EQ(style()->getRenderCaseMask() & 0x81u, 0x80u);
    EXPECT_FALSE(style()->needTexCoords());
    SoShapeStyleElement::setTextureFunction(s, FALSE);
    EXPECT_EQ(style()->getRenderCaseMask() & 0x81u, 0x1u);
    EXPECT_TRUE(style()->needTexCoords());
}

TEST_F(SoShapeStyleElementTest, EitherMaterialOverrideKeepsTheOverrideBit) {
    SoState* s = state.get();
    SoOverrideElement::setMaterialBindingOverride(s, nullptr, TRUE);
    SoOverrideElement::setDiffuseColorOverride(s, nullptr, TRUE);
    // Both overrides share one summary bit. Copying the latest argument into it would clear the
    // bit here, although the material binding override is still on.
    SoOverrideElement::setDiffuseColorOverride(s, nullptr, FALSE);
    EXPECT_TRUE(style()->getRenderCaseMask() & SoShapeStyleElement::OVERRIDE_BIT);
    EXPECT_TRUE(SoOverrideElement::getMaterialBindingOverride(s));
    EXPECT_FALSE(SoOverrideElement::getTransparencyOverride(s));
    SoOverrideElement::setMaterialBindingOverride(s, nullptr, FALSE);
    EXPECT_FALSE(style()->getRenderCaseMask() & SoShapeStyleElement::OVERRIDE_BIT);

    // Pushed copies keep the flags.
    SoOverrideElement::setDrawStyleOverride(s, nullptr, TRUE);
    state->push();
    // The first write after the push makes the copy, which must start with the draw style flag
    // from below; the pop then drops the shininess flag with it.
    SoOverrideElement::setShininessOverride(s, nullptr, TRUE);
    EXPECT_TRUE(SoOverrideElement::getDrawStyleOverride(s));
    state->pop();
    EXPECT_FALSE(SoOverrideElement::getShininessOverride(s));
}

TEST_F(SoShapeStyleElementTest, ShapeHintsLeaveAsIsValuesAlone) {
    using H = SoShapeHintsElement;
    // The first three values are written, the last three are expected back.
    struct Case {
        const char* name;
        H::VertexOrdering ordering;
        H::ShapeType shape;
        H::FaceType face;
        H::VertexOrdering wantOrdering;
        H::ShapeType wantShape;
        H::FaceType wantFace;
    };
    const Case cases[] = {
        {"all as is", H::ORDERING_AS_IS, H::SHAPE_TYPE_AS_IS, H::FACE_TYPE_AS_IS, H::CLOCKWISE,
         H::SOLID, H::CONVEX},
        {"ordering only", H::COUNTERCLOCKWISE, H::SHAPE_TYPE_AS_IS, H::FACE_TYPE_AS_IS,
         H::COUNTERCLOCKWISE, H::SOLID, H::CONVEX},
        {"all three", H::UNKNOWN_ORDERING, H::UNKNOWN_SHAPE_TYPE, H::UNKNOWN_FACE_TYPE,
         H::UNKNOWN_ORDERING, H::UNKNOWN_SHAPE_TYPE, H::UNKNOWN_FACE_TYPE},
    };
    // The baseline that every AS_IS value must let through. The UNKNOWN values are ordinary values
    // and replace it.
    H::set(state.get(), H::CLOCKWISE, H::SOLID, H::CONVEX);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A depth of its own for each case, so that no case sees the hints of the one before.
        state->push();
        H::set(state.get(), c.ordering, c.shape, c.face);
        H::VertexOrdering ordering;
        H::ShapeType shape;
        H::FaceType face;
        H::get(state.get(), ordering, shape, face);
        EXPECT_EQ(ordering, c.wantOrdering);
        EXPECT_EQ(shape, c.wantShape);
        EXPECT_EQ(face, c.wantFace);
        state->pop();
    }
}
