// Textures: images read from files or given inline, combinations drawn
// untextured, texture objects per context, texture transforms and
// generated coordinates.

#include "NodeTestSupport.h"

#include <imageload/YpImage.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoInfo.h>
#include <scenecore/SoTexture2.h>
#include <scenecore/SoTextureCoordinateElement.h>
#include <scenecore/SoTextureMatrixElement.h>
#include <testsupport/ScratchDir.h>

#include <string>

namespace {

class SoTexture2Test : public NodeTest {
protected:
    // Whether texturing is on for the shape after the nodes, and the lines.
    static bool textured(const std::string& nodes, std::vector<std::string>* lines = nullptr) {
        // No ref is taken here, yet the function ends with an unref, so readScene hands over a
        // reference that each caller must give back.
        SoSeparator* root = readScene("#Ostrel V2.1 ascii\nSeparator { " + nodes + " }");
        EXPECT_NE(root, nullptr);
        if (root == nullptr) return false;
        bool on = false;
        // The probe is the last child of the same separator, so it runs once the nodes have set
        // their state and before the separator restores it. It writes to a local by reference,
        // which works because the scene is rendered and released before this function returns.
        root->addChild(new FnNode([&](SoGLRenderAction*) { on = gl::IsEnabled(GL_TEXTURE_2D); }));
        std::vector<std::string> recorded = renderRecorded(root);
        if (lines != nullptr) *lines = recorded;
        root->unref();
        return on;
    }
};

// A 2 x 2 image of n components, all white.
std::string image(int n) {
    // A pixel is one hexadecimal number with two digits per component, so three components give
    // 0xffffff. Values of n other than 1, 2 and 3 fall through to the four-component form.
    std::string pixel = n == 1 ? "0xff" : n == 2 ? "0xffff" : n == 3 ? "0xffffff" : "0xffffffff";
    return "image 2 2 " + std::to_string(n) + " " + pixel + " " + pixel + " " + pixel + " " + pixel;
}

}  // namespace

TEST_F(SoTexture2Test, CombinationsOpenGLCannotApplyAreDrawnUntextured) {
    struct Case {
        const char* name;
        std::string nodes;
        bool on;
    };
    // The components and the model decide together: two components pass when modulated but not as
    // a decal, while three pass as a decal but not when blended. Cases that name no model use the
    // node's default. The quality 0 case has a usable four-component image, so only the Complexity
    // node in front of it can turn texturing off.
    const Case cases[] = {
        {"two components, modulated", "Texture2 { " + image(2) + " }", true},
        {"two components, decal", "Texture2 { " + image(2) + " model DECAL }", false},
        {"three components, decal", "Texture2 { " + image(3) + " model DECAL }", true},
        {"three components, blend", "Texture2 { " + image(3) + " model BLEND }", false},
        {"one component, blend", "Texture2 { " + image(1) + " model BLEND }", true},
        {"quality 0", "Complexity { textureQuality 0 } Texture2 { " + image(4) + " }", false},
        {"no image", "Texture2 {}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines;
        EXPECT_EQ(textured(c.nodes, &lines), c.on);
        // An untextured case must not load its image either, so the recorded upload has to agree
        // with the enable flag.
        EXPECT_EQ(!linesWith(lines, "glTexImage2D").empty(), c.on);
    }
}

TEST_F(SoTexture2Test, AMissingFileIsReportedAndTheSceneStillReads) {
    ErrorCapture errors;
    SoSeparator* root = readScene(
        "#Ostrel V2.1 ascii\nSeparator { Texture2 { filename \"no-such-image.png\" } Cube {} }");
    ASSERT_NE(root, nullptr);
    // The count is asserted, not just expected, because the next check indexes the first message.
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_NE(errors.messages[0].find("Could not read texture file no-such-image.png"),
              std::string::npos)
        << errors.messages[0];
    EXPECT_FALSE(textured("Texture2 { filename \"no-such-image.png\" }"));
    root->unref();
}

TEST_F(SoTexture2Test, AFileIsReadIntoTheImageAndOnlyItsNameIsWritten) {
    testsupport::ScratchDir dir("texture");
    const std::string path = dir.file("red.png");
    unsigned char pixels[3 * 3 * 3];
    // The nine pixels are all pure red, so the later check of byte 0 holds whichever row the file
    // or the field puts first.
    for (int i = 0; i < 9; ++i) {
        pixels[i * 3] = 255;
        pixels[i * 3 + 1] = 0;
        pixels[i * 3 + 2] = 0;
    }
    YpImage source(YpRenderBottomUp, pixels, 3, 3, YpRGB, 1);
    ASSERT_EQ(source.writeImage(path), YpSuccess);

    ErrorCapture errors;
    SoSeparator* root =
        readScene("#Ostrel V2.1 ascii\nSeparator { Texture2 { filename \"" + path + "\" } }");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(errors.messages.empty());
    // The field is inspected without any rendering in between, so reading the scene must already
    // have filled the image from the file.
    auto* texture = findNode<SoTexture2>(root);
    SbVec2s size;
    int components = 0;
    const unsigned char* bytes = texture->image.getValue(size, components);
    EXPECT_EQ(size, SbVec2s(3, 3));
    EXPECT_EQ(components, 3);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes[0], 255);
    std::string written = writeScene(root);
    EXPECT_NE(written.find("red.png"), std::string::npos);
    // The search covers the whole written text, including the path, so neither the scratch
    // directory nor the file name may contain the word "image".
    EXPECT_EQ(written.find("image"), std::string::npos) << written;

    // An image given in its place clears the name.
    const unsigned char grey[4] = {128, 128, 128, 128};
    // Setting the image has to reset filename to its default. If the name stayed, the writer would
    // go on writing red.png in place of the new pixels.
    texture->image.setValue(SbVec2s(2, 2), 1, grey);
    EXPECT_TRUE(texture->filename.isDefault());
    written = writeScene(root);
    EXPECT_EQ(written.find("red.png"), std::string::npos);
    EXPECT_NE(written.find("image"), std::string::npos) << written;

    // A new name reads the new file at once; a bad one leaves no image.
    texture->filename.setValue(path.c_str());
    texture->image.getValue(size, components);
    EXPECT_EQ(size, SbVec2s(3, 3));
    texture->filename.setValue(dir.file("gone.png").c_str());
    texture->image.getValue(size, components);
    // The size must fall back from 3 x 3 to 0 x 0, which shows that the pixels of the previous
    // file are not kept when the new one cannot be read.
    EXPECT_EQ(size, SbVec2s(0, 0));
    root->unref();
}

TEST_F(SoTexture2Test, EachContextGetsItsOwnTextureObject) {
    // Caching is off so that the second apply traverses the texture node again. With a render
    // cache, the calls counted below could be replayed from a display list instead of being issued
    // by the node.
    SoSeparator* root = readScene("#Ostrel V2.1 ascii\nSeparator { renderCaching OFF Texture2 { " +
                                  image(3) + " } }");
    ASSERT_NE(root, nullptr);
    Recording recording;
    SoGLRenderAction action(SbViewportRegion(100, 100));
    // The contexts have to be ones no earlier test has used, since a texture object left from
    // before would make the first upload disappear.
    const unsigned long first = uniqueContext();
    action.setCacheContext(first);
    action.apply(root);
    EXPECT_EQ(recording.count("glTexImage2D"), 1u);
    // Taking the recorded calls empties the recording, so each count below covers one apply only.
    recording.take();
    // Again in the same context: only bound.
    action.apply(root);
    EXPECT_EQ(recording.count("glTexImage2D"), 0u);
    EXPECT_EQ(recording.count("glBindTexture"), 1u);
    recording.take();
    // Another context: loaded again into a new object.
    action.setCacheContext(uniqueContext());
    action.apply(root);
    EXPECT_EQ(recording.count("glTexImage2D"), 1u);
    root->unref();
}

TEST_F(SoTexture2Test, TextureTransformsAgreeBetweenTraversalAndTheMatrixAction) {
    struct Case {
        const char* name;
        const char* fields;
        SbVec3f point;
        SbVec3f image;
    };
    // The points are texture coordinates and the images are where the transform should send them.
    // For the rotation, (1, 0.5) less the centre is (0.5, 0), a quarter turn makes that (0, 0.5),
    // and adding the centre back gives (0.5, 1).
    const Case cases[] = {
        {"defaults touch nothing", "", SbVec3f(0.25f, 0.5f, 0), SbVec3f(0.25f, 0.5f, 0)},
        {"translation", "translation 0.5 0", SbVec3f(0, 0, 0), SbVec3f(0.5f, 0, 0)},
        {"rotation about a centre", "rotation 1.5707963 center 0.5 0.5", SbVec3f(1, 0.5f, 0),
         SbVec3f(0.5f, 1, 0)},
        {"scale", "scaleFactor 2 3", SbVec3f(1, 1, 0), SbVec3f(2, 3, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoSeparator* root = readScene(std::string("#Ostrel V2.1 ascii\nSeparator { "
                                                  "Texture2Transform { ") +
                                      c.fields + " } Info {} }");
        ASSERT_NE(root, nullptr);
        SbMatrix traversed;
        // The probe goes in at index 1, between the transform and the Info node, which moves Info
        // to index 2.
        root->insertChild(
            new StateNode([&](SoState* s) { traversed = SoTextureMatrixElement::get(s); }), 1);
        SoCallbackAction callback;
        callback.apply(root);
        SbVec3f image;
        traversed.multVecMatrix(c.point, image);
        EXPECT_TRUE(NearVec(image, c.image, 1e-5f));

        SoPath* path = new SoPath(root);
        path->ref();
        // Index 2 is the Info node after the insertion above. The transform at index 0 comes
        // before it, so the matrix action gathers it on the way although it is not on the path
        // itself.
        path->append(2);
        SoGetMatrixAction matrix(SbViewportRegion(1, 1));
        matrix.apply(path);
        matrix.getTextureMatrix().multVecMatrix(c.point, image);
        EXPECT_TRUE(NearVec(image, c.image, 1e-5f));
        SbVec3f back;
        // The inverse is applied to the image just computed, so the round trip must end at the
        // starting point.
        matrix.getTextureInverse().multVecMatrix(image, back);
        EXPECT_TRUE(NearVec(back, c.point, 1e-5f));
        path->unref();
        root->unref();
    }
}

TEST_F(SoTexture2Test, PlaneCoordinatesProjectOntoTheirDirections) {
    SoSeparator* root =
        readScene("#Ostrel V2.1 ascii\nSeparator { TextureCoordinatePlane { directionT 0 0 2 } }");
    ASSERT_NE(root, nullptr);
    SbVec4f coords;
    root->addChild(new StateNode([&](SoState* s) {
        coords =
            SoTextureCoordinateElement::getInstance(s)->get(SbVec3f(2, 3, 4), SbVec3f(0, 0, 1));
    }));
    SoCallbackAction action;
    action.apply(root);
    // S uses the default direction 1 0 0 and T the given 0 0 2. For the point (2, 3, 4), s is 2 *
    // 1 = 2 and t is 4 * 2 = 8, so the length of a direction scales its coordinate. The normal
    // plays no part.
    EXPECT_EQ(coords, SbVec4f(2, 8, 0, 1));

    // Rendered, OpenGL generates them from the same planes.
    std::vector<std::string> lines = renderRecorded(root);
    // The first three numbers of each plane are the direction and the fourth, the offset, is 0, so
    // OpenGL computes the same dot products as the element did above.
    EXPECT_EQ(linesWith(lines, "glTexGenfv(GL_S, GL_OBJECT_PLANE, 1 0 0 0)").size(), 1u);
    EXPECT_EQ(linesWith(lines, "glTexGenfv(GL_T, GL_OBJECT_PLANE, 0 0 2 0)").size(), 1u);
    root->unref();
}
