// The vertex-property cache: where each kind of data comes from, the
// bindings in force, the render case, and what the filled data took from
// the state.

#include "VertexShapeFixtures.h"

#include <scenecore/SoOverrideElement.h>
#include <scenecore/SoShapeStyleElement.h>
#include <scenecore/SoVertexProperty.h>
#include <scenecore/SoVertexPropertyCache.h>

#include <functional>

namespace {

// Fills a vertex-property cache from a property node and the traversal state, then asks it where
// each kind of data came from and which bindings and render case follow. A table supplies for each
// case a function that sets up the property, an optional one that changes the state, and one that
// checks the result. The loop at the end runs them in that order of traversal: common state, the
// case's state, then a node that fills and checks the cache.
class SoVertexPropertyCacheTest : public ShapeTest {};

using Check = std::function<void(const SoVertexPropertyCache&, const SoShapeStyleElement*)>;

TEST_F(SoVertexPropertyCacheTest, FillingFindsWhereEachKindOfDataComesFrom) {
    using Cache = SoVertexPropertyCache;
    // The property has three colours where the common state below has two, so the number of
    // colours tells which source was taken.
    const uint32_t threeColors[3] = {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u};
    struct Case {
        const char* name;
        // This runs before rendering and edits the node directly. The next member runs during
        // traversal, because elements can be set only on a live state.
        std::function<void(SoVertexProperty*)> property;
        std::function<void(SoState*)> state;
        Check check;
    } cases[] = {
        {"no vertices in the property: the state's",
         [](SoVertexProperty* vp) { vp->normal.setValue(SbVec3f(0, 0, 1)); },
         {},
         [](const Cache& c, const SoShapeStyleElement*) {
             // The count is that of the five coordinates in the state, as the property sets no
             // vertex.
             EXPECT_EQ(c.getNumVertices(), 5);
             EXPECT_TRUE(c.getNeedFromState() & Cache::COORD_BIT);
             EXPECT_FALSE(c.getNeedFromState() & Cache::NORMAL_BITS);
         }},
        {"overall: one colour, nothing from the state",
         [&](SoVertexProperty* vp) { vp->orderedRGBA.setValues(0, 3, threeColors); },
         {},
         [](const Cache& c, const SoShapeStyleElement* sse) {
             // The property's material binding is left at its default, overall, so one of the
             // three colours counts.
             EXPECT_EQ(c.getNumColors(), 1);
             EXPECT_TRUE(c.colorIsInVtxProp());
             EXPECT_FALSE(c.getNeedFromState() & Cache::COLOR_BITS);
             // Bits 0x18 of the render case hold the material letter: 0x00 overall, 0x08 per part,
             // 0x10 per face, 0x18 per vertex. Bits 0x06 hold the normal letter in the same order,
             // and 0x01 stands for texture coordinates.
             EXPECT_EQ(c.getRenderCase(sse) & 0x18, 0);
             // An override set later must bring the shape back to fill again.
             EXPECT_TRUE(c.getNeedFromState() & Cache::OVERRIDE_BIT);
         }},
        {"per part indexed: material case P",
         [&](SoVertexProperty* vp) {
             vp->orderedRGBA.setValues(0, 3, threeColors);
             vp->materialBinding = SoVertexProperty::PER_PART_INDEXED;
         },
         {},
         [](const Cache& c, const SoShapeStyleElement* sse) {
             // Indexed and plain part bindings share one render case; the index changes where a
             // colour is found, not when it is sent.
             EXPECT_EQ(c.getRenderCase(sse) & 0x18, 0x08);
             EXPECT_EQ(c.getNumColors(), 3);
         }},
        {"per face: material case F",
         [&](SoVertexProperty* vp) {
             vp->orderedRGBA.setValues(0, 3, threeColors);
             vp->materialBinding = SoVertexProperty::PER_FACE;
         },
         {},
         [](const Cache& c, const SoShapeStyleElement* sse) {
             EXPECT_EQ(c.getRenderCase(sse) & 0x18, 0x10);
         }},
        {"no normals: generated, per vertex",
         [](SoVertexProperty*) {},
         {},
         [](const Cache& c, const SoShapeStyleElement* sse) {
             EXPECT_TRUE(c.shouldGenerateNormals(sse));
             EXPECT_EQ(c.getNormalBinding(), SoNormalBindingElement::PER_VERTEX);
             // Both normal bits set means per vertex, which fits the binding of the generated
             // normals.
             EXPECT_EQ(c.getRenderCase(sse) & 0x06, 0x06);
             EXPECT_TRUE(c.getNeedFromState() & Cache::NORMAL_BITS);
         }},
        {"texture coordinates of the property: indexed per vertex",
         [](SoVertexProperty* vp) { vp->texCoord.setValue(SbVec2f(0, 0)); },
         {},
         [](const Cache& c, const SoShapeStyleElement*) {
             EXPECT_EQ(c.getTexCoordBinding(),
                       SoTextureCoordinateBindingElement::PER_VERTEX_INDEXED);
             EXPECT_TRUE(c.haveTexCoordsInVP());
             EXPECT_FALSE(c.getNeedFromState() & Cache::TEXCOORD_BIT);
         }},
        {"no texture coordinates: made, from the state", [](SoVertexProperty*) {},
         [](SoState* s) { SoGLTextureEnabledElement::set(s, TRUE); },
         [](const Cache& c, const SoShapeStyleElement* sse) {
             EXPECT_TRUE(c.shouldGenerateTexCoords(sse));
             // Texturing is on, yet the texture bit stays clear: with no coordinates at hand there
             // are none to send with the vertices.
             EXPECT_EQ(c.getRenderCase(sse) & 0x01, 0);
             EXPECT_TRUE(c.getNeedFromState() & Cache::TEXCOORD_BIT);
             EXPECT_FALSE(c.haveTexCoordsInVP());
         }},
        {"colours overridden: the state's",
         [&](SoVertexProperty* vp) { vp->orderedRGBA.setValues(0, 3, threeColors); },
         [](SoState* s) {
             SoOverrideElement::setDiffuseColorOverride(s, StateNode::current(), TRUE);
             SoMaterialBindingElement::set(s, SoMaterialBindingElement::PER_VERTEX);
         },
         [](const Cache& c, const SoShapeStyleElement*) {
             EXPECT_FALSE(c.colorIsInVtxProp());
             // Two is the number of colours in the state; three would mean that the property's
             // colours had been taken despite the override.
             EXPECT_EQ(c.getNumColors(), 2);
             EXPECT_TRUE(c.getNeedFromState() & Cache::COLOR_BITS);
         }},
        {"binding overridden: the element's with the property's colours",
         [&](SoVertexProperty* vp) {
             vp->orderedRGBA.setValues(0, 3, threeColors);
             vp->materialBinding = SoVertexProperty::PER_FACE;
         },
         [](SoState* s) {
             SoOverrideElement::setMaterialBindingOverride(s, StateNode::current(), TRUE);
             SoMaterialBindingElement::set(s, SoMaterialBindingElement::PER_VERTEX_INDEXED);
         },
         [](const Cache& c, const SoShapeStyleElement* sse) {
             EXPECT_TRUE(c.colorIsInVtxProp());
             EXPECT_EQ(c.getMaterialBinding(), SoMaterialBindingElement::PER_VERTEX_INDEXED);
             // Per vertex comes from the element. The property's own per-face binding would have
             // given 0x10.
             EXPECT_EQ(c.getRenderCase(sse) & 0x18, 0x18);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        VertexData data;
        data.coords = VertexData::line(5);
        data.colors = {0xFF0000FFu, 0xFF00FF00u};
        scene.add(stateOf(data));
        // Most cases leave this function empty, and calling an empty std::function throws.
        if (c.state) scene.add(new StateNode(c.state));
        SoVertexProperty* vp = new SoVertexProperty;
        // The property never becomes a child or a field value in the scene, so the test holds the
        // reference itself until rendering is over.
        vp->ref();
        c.property(vp);
        // The expectations run inside a traversal callback. If the node were never reached they
        // would be skipped silently, and this flag turns that into a failure.
        bool checked = false;
        scene.add(new FnNode([&](SoGLRenderAction* action) {
            SoVertexPropertyCache cache;
            cache.fillInCache(vp, action->getState());
            c.check(cache, SoShapeStyleElement::get(action->getState()));
            checked = true;
        }));
        scene.render();
        EXPECT_TRUE(checked);
        vp->unref();
    }
}

}  // namespace
