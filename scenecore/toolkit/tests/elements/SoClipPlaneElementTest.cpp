/*
 * Checks that clip planes pile up as a state goes deeper and that a pop takes away just the planes
 * added at the depth it leaves. One state is driven by hand through adds, pushes and pops. The
 * model matrix is set before the first add, because the plane's world-space form depends on it.
 */
#include "ToolkitTestSupport.h"

#include <scenecore/SoClipPlaneElement.h>
#include <scenecore/SoModelMatrixElement.h>
#include <scenecore/SoState.h>

#include <memory>

namespace {

class SoClipPlaneElementTest : public ToolkitTest {};

}  // namespace

TEST_F(SoClipPlaneElementTest, PlanesLiveAsLongAsTheirDepth) {
    SoTypeList types;
    types.append(SoClipPlaneElement::getClassTypeId());
    types.append(SoModelMatrixElement::getClassTypeId());
    auto state = std::make_unique<SoState>(nullptr, types);
    SoState* s = state.get();
    TestNode* node = new TestNode;
    node->ref();

    SoModelMatrixElement::translateBy(s, node, SbVec3f(0, 0, 2));
    SoClipPlaneElement::add(s, node, SbPlane(SbVec3f(0, 0, 1), 1.0f));  // depth 1
    s->push();
    SoClipPlaneElement::add(s, node, SbPlane(SbVec3f(1, 0, 0), 0.0f));  // depth 2
    const SoClipPlaneElement* planes = SoClipPlaneElement::getInstance(s);
    ASSERT_EQ(planes->getNum(), 2);
    // In world space the first plane moved with the model matrix.
    EXPECT_EQ(planes->get(0, FALSE).getDistanceFromOrigin(), 1.0f);
    // The plane z = 1 is moved by 2 along z, so it lies at 1 + 2 = 3.
    EXPECT_EQ(planes->get(0, TRUE).getDistanceFromOrigin(), 3.0f);
    s->pop();
    EXPECT_EQ(SoClipPlaneElement::getInstance(s)->getNum(), 1);
    s->push();
    // Two pushes with no add between them: depth 3 must still see the plane from depth 1.
    s->push();
    EXPECT_EQ(SoClipPlaneElement::getInstance(s)->getNum(), 1);
    SoClipPlaneElement::add(s, node, SbPlane(SbVec3f(0, 1, 0), 0.0f));
    EXPECT_EQ(SoClipPlaneElement::getInstance(s)->getNum(), 2);
    s->pop();
    s->pop();
    state.reset();  // the state frees the records it still holds
    node->unref();
}
