// Materials and colours: which components a node sets, overrides, packed
// colours on their way to OpenGL, and single colours sent where the node
// stands.

#include "NodeTestSupport.h"

#include <scenecore/SoInfo.h>
#include <scenecore/SoLazyElement.h>
#include <scenecore/SoMaterial.h>

#include <string>

namespace {

class SoMaterialTest : public NodeTest {
protected:
    struct Seen {
        SbColor ambient, diffuse, specular, emission;
        // Both values run from 0 to 1, so -1 shows that the callback never ran.
        float shininess = -1, transparency = -1;
    };
    // The material the callback action holds at the scene's Info node.
    static Seen materialAtInfo(SoNode* root) {
        Seen seen;
        SoCallbackAction action;
        action.addPreCallback(
            SoInfo::getClassTypeId(),
            [](void* data, SoCallbackAction* a, const SoNode*) {
                auto* s = static_cast<Seen*>(data);
                a->getMaterial(s->ambient, s->diffuse, s->specular, s->emission, s->shininess,
                               s->transparency);
                return SoCallbackAction::RESPONSE_CONTINUE;
            },
            &seen);
        action.apply(root);
        return seen;
    }
    static Seen materialAtInfo(const std::string& nodes) {
        // Info goes last so that all the given nodes have taken effect by then.
        SoSeparator* root = readScene("#Ostrel V2.1 ascii\nSeparator { " + nodes + " Info {} }");
        EXPECT_NE(root, nullptr);
        if (root == nullptr) return Seen();
        Seen seen = materialAtInfo(root);
        root->unref();
        return seen;
    }
};

}  // namespace

TEST_F(SoMaterialTest, AMaterialSetsEveryComponentItHasAndOverridesHoldBelow) {
    // A default material resets what was set above it; an ignored or empty
    // field lets the value above through.
    Seen seen = materialAtInfo(
        "Material { ambientColor 1 1 1 diffuseColor 0 0 1 shininess 0.9 } Material {}");
    // The second Material names no field, yet its defaults are sent: ambient falls from 1 to 0.2,
    // and shininess from 0.9 to 0.2.
    EXPECT_EQ(seen.ambient, SbColor(0.2f, 0.2f, 0.2f));
    EXPECT_EQ(seen.diffuse, SbColor(0.8f, 0.8f, 0.8f));
    EXPECT_FLOAT_EQ(seen.shininess, 0.2f);

    seen = materialAtInfo(
        "Material { ambientColor 1 1 1 diffuseColor 0 0 1 } "
        "Material { ambientColor 0 1 0 ~ diffuseColor [] }");
    // The ~ marks the ambient field as ignored, so its green is not used, and the empty diffuse
    // list has nothing to set. Both values of the first Material remain.
    EXPECT_EQ(seen.ambient, SbColor(1, 1, 1));
    EXPECT_EQ(seen.diffuse, SbColor(0, 0, 1));

    // An override material holds its diffuse colour and transparency
    // against later materials and base colours; a component it leaves
    // empty still changes.
    auto* overrideScene = readScene(
        "#Ostrel V2.1 ascii\nSeparator { "
        "Material { diffuseColor 1 0 0 transparency 0.5 specularColor [] } "
        "Material { diffuseColor 0 1 0 transparency 0 specularColor 1 1 1 } "
        "BaseColor { rgb 0 0 1 } Info {} }");
    ASSERT_NE(overrideScene, nullptr);
    // The override flag is set in code before the traversal. Child 0 is the first Material, the
    // one expected to win.
    static_cast<SoMaterial*>(overrideScene->getChild(0))->setOverride(TRUE);
    Seen held = materialAtInfo(overrideScene);
    EXPECT_EQ(held.diffuse, SbColor(1, 0, 0));
    EXPECT_FLOAT_EQ(held.transparency, 0.5f);
    EXPECT_EQ(held.specular, SbColor(1, 1, 1));
    overrideScene->unref();
}

TEST_F(SoMaterialTest, PackedColoursReachOpenGLInMemoryOrder) {
    SoSeparator* root = readScene(
        "#Ostrel V2.1 ascii\n"
        "Separator { LightModel { model BASE_COLOR } PackedColor { orderedRGBA 0x00ff0080 } "
        "Cube {} }");
    ASSERT_NE(root, nullptr);
    SbColor diffuse;
    float transparency = -1;
    int stipple = -1;
    // The probe goes in at index 2, between the PackedColor and the Cube, so it reads the state
    // that the cube is drawn with.
    root->insertChild(new FnNode([&](SoGLRenderAction* a) {
                          diffuse = SoLazyElement::getDiffuse(a->getState(), 0);
                          transparency = SoLazyElement::getTransparency(a->getState(), 0);
                          stipple = SoLazyElement::getInstance(a->getState())->getStippleNum();
                      }),
                      2);
    std::vector<std::string> lines = renderRecorded(root);
    // The digits of 0x00ff0080 read as red 00, green ff, blue 00, alpha 80. OpenGL must get the
    // bytes in that order whatever the byte order of the machine, so the word cannot be passed on
    // as it lies in memory on a little-endian one.
    EXPECT_FALSE(linesWith(lines, "glColor4ubv(00 ff 00 80)").empty());
    EXPECT_EQ(diffuse, SbColor(0, 1, 0));
    // Transparency is the opposite of alpha: 0x80 is 128, so 1 - 128/255 is about 0.498.
    EXPECT_FLOAT_EQ(transparency, 1.0f - 128.0f / 255.0f);
    EXPECT_EQ(stipple, 31);

    // Lit, the same word goes to the material as four fractions.
    root->removeChild(0);
    lines = renderRecorded(root);
    EXPECT_FALSE(
        linesWith(lines, "glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, 0 1 0 0.50196").empty());
    root->unref();

    // A material packs red and half transparency as the colour class does.
    SoSeparator* material = readScene(
        "#Ostrel V2.1 ascii\n"
        "Separator { Material { diffuseColor 1 0 0 transparency 0.5 } Cube {} }");
    ASSERT_NE(material, nullptr);
    uint32_t packed = 0;
    material->insertChild(new FnNode([&](SoGLRenderAction* a) {
                              packed = SoLazyElement::getPackedColors(a->getState())[0];
                          }),
                          1);
    renderRecorded(material);
    // Here red is in the lowest byte and alpha in the highest, the reverse of orderedRGBA. Half
    // transparency leaves an alpha of 127.5, which is cut to 127, or 0x7f.
    EXPECT_EQ(packed, 0x7f0000ffu);
    EXPECT_EQ(packed, SbColor(1, 0, 0).getPackedValue(0.5f));
    material->unref();
}

TEST_F(SoMaterialTest, ASingleColourIsSentWhereTheNodeStands) {
    struct Case {
        const char* name;
        const char* node;
        bool sent;
    };
    // The scene has no shape, so a diffuse colour can only have been sent by the node itself. With
    // several colours the choice depends on the binding of a later shape, so nothing is sent yet.
    const Case cases[] = {
        {"one diffuse colour", "Material { diffuseColor 1 0 0 }", true},
        {"several", "Material { diffuseColor [1 0 0, 0 1 0] }", false},
        {"one base colour", "BaseColor { rgb 0 0 1 }", true},
        {"one packed colour", "PackedColor { orderedRGBA 0x0000ffff }", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoSeparator* root =
            readScene(std::string("#Ostrel V2.1 ascii\nSeparator { ") + c.node + " }");
        ASSERT_NE(root, nullptr);
        std::vector<std::string> lines = renderRecorded(root);
        EXPECT_EQ(!linesWith(lines, "glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE").empty(), c.sent);
        root->unref();
    }
}
