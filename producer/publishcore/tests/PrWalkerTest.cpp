/*
 * Reads small worlds into a scene and runs the walkers over them: one lists URLs, one shares equal
 * textures and drops unused texture data, and one swaps authoring nodes for their publishable
 * form. Each walker gets the file context along with the root, because the PROTO definitions are
 * held there and not in the node tree. The tests find nodes again by their DEF names and compare
 * pointers, which tells one shared node from two equal ones. One test goes through the engine
 * instead and searches the written text for patched URLs.
 */
#include "PublishTestSupport.h"

#include <publishcore/PrMsgManager.h>
#include <publishcore/PrPackageManager.h>
#include <publishcore/PrProducerEngine.h>
#include <publishcore/PrPublishReplaceWalker.h>
#include <publishcore/PrTextureShareWalker.h>
#include <publishcore/PrUrlCollectWalker.h>
#include <publishcore/PrVrmlDocument.h>

#include <scenecore/SoNodeList.h>
#include <scenecore/ZvAppearance.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvFileReader.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvIndexedFaceSet.h>
#include <scenecore/ZvShape.h>
#include <scenecore/ZvTransform.h>

#include <algorithm>
#include <list>
#include <string>

class PrWalkerTest : public PublishTest {
protected:
    // The world's top nodes under one group, with its PROTOs in `context`.
    ZvGroup* read(const std::string& body) {
        const std::string path = world("walk.wrl", body);
        ZvFileReader reader;
        EXPECT_EQ(reader.read(&context, path.c_str(), 31), 1);
        // The parser's errors are reported one by one, so a slip in a test's world shows up with
        // its own text and not as a puzzling failure later on.
        SbStringList errors = reader.getErrors();
        for (int i = 0; i < errors.getLength(); ++i) ADD_FAILURE() << errors[i]->getString();
        SoNodeList nodes;
        reader.getNodes(nodes);
        auto* group = new ZvGroup;
        // This reference passes to the caller, who has to end with unref. It also keeps the group
        // alive while the walkers take references and release them.
        group->ref();
        for (int i = 0; i < nodes.getLength(); ++i) group->addChild(static_cast<ZvNode*>(nodes[i]));
        return group;
    }
    static ZvNode* named(const char* name) { return static_cast<ZvNode*>(SoNode::getByName(name)); }
    static ZvAppearance* appearanceOf(const char* shape) {
        // Neither cast is checked, so the name has to belong to a Shape whose appearance is set.
        return static_cast<ZvAppearance*>(
            static_cast<ZvShape*>(named(shape))->appearance.getValue());
    }

    // A member and not a local of read, because the walkers need its PROTO definitions after read
    // has returned.
    ZvFileContext context;
};

TEST_F(PrWalkerTest, UrlsAreCollectedOnceFromNodesProtosAndExternProtos) {
    ZvGroup* group = read(
        "EXTERNPROTO Ext [ exposedField MFString extUrl ] [ \"ext.wrl#Ext\", \"other.wrl\" ]\n"
        "PROTO Body [ exposedField MFString pictureUrl \"iface.gif\" ] {\n"
        "  Shape { appearance Appearance { texture ImageTexture { url \"body.gif\" } } }\n"
        "}\n"
        "Shape { appearance Appearance {\n"
        "  texture DEF T ImageTexture { url [ \"a.gif\", \"\", \"b.gif\" ] } } }\n"
        "Shape { appearance Appearance { texture USE T } }\n"
        "Anchor { url \"page.html\" children Inline { url \"in.wrl\" } }\n");
    std::list<std::string> references;
    PrUrlCollectWalker walker(references);
    walker.walk(group, &context);
    // The PROTO gives two URLs, one from its body and one from the default of its field. The empty
    // string is skipped, and T, used by two shapes, is listed once.
    std::list<std::string> expected = {"ext.wrl#Ext", "other.wrl", "body.gif",  "iface.gif",
                                       "a.gif",       "b.gif",     "page.html", "in.wrl"};
    // The order of the walk is not part of the check, so both lists are sorted. A URL listed twice
    // would still show as an extra entry.
    references.sort();
    expected.sort();
    EXPECT_EQ(references, expected);
    group->unref();
}

TEST_F(PrWalkerTest, EqualTexturesAreSharedUnlessRouted) {
    ZvGroup* group = read(
        "DEF S1 Shape { appearance Appearance { texture ImageTexture { url \"a.gif\" } }\n"
        "  geometry Box {} }\n"
        "DEF S2 Shape { appearance Appearance { texture ImageTexture { url \"a.gif\" } }\n"
        "  geometry Box {} }\n"
        "DEF S3 Shape { appearance Appearance { texture DEF T3 ImageTexture { url \"a.gif\" } }\n"
        "  geometry Box {} }\n"
        "DEF S4 Shape { appearance Appearance {\n"
        "  texture ImageTexture { url \"a.gif\" repeatS FALSE } } geometry Box {} }\n"
        "DEF S5 Shape { appearance Appearance { texture PixelTexture { image 1 1 1 255 } }\n"
        "  geometry Box {} }\n"
        "DEF S6 Shape { appearance Appearance { texture PixelTexture { image 1 1 1 255 } }\n"
        "  geometry Box {} }\n"
        "DEF S7 Shape { appearance Appearance { texture ImageTexture { url \"a.gif\" } } }\n"
        "Shape { appearance Appearance { texture DEF T4 ImageTexture { url \"x.gif\" } } }\n"
        "ROUTE T4.url_changed TO T3.set_url\n");
    // appearanceOf is static, so the lambda can call it without capturing anything.
    auto texture = [](const char* shape) { return appearanceOf(shape)->texture.getValue(); };
    // These pointers are noted before the pass, to show afterwards that both textures were left in
    // place.
    SoNode* third = texture("S3");
    SoNode* withoutGeometry = texture("S7");
    PrTextureShareWalker walker;
    walker.optimize(group, &context);
    EXPECT_EQ(texture("S1"), texture("S2"));
    // T3 has the same url as the others but is the target of a ROUTE, so its url can change while
    // the world runs. If it were shared, S1 and S2 would change with it.
    EXPECT_EQ(texture("S3"), third);
    // A difference in repeatS alone is enough to keep a texture apart.
    EXPECT_NE(texture("S4"), texture("S1"));
    EXPECT_EQ(texture("S5"), texture("S6"));
    EXPECT_NE(texture("S5"), texture("S1"));
    // This texture equals the one in S1, but the shape has no geometry and is left as it was.
    EXPECT_EQ(texture("S7"), withoutGeometry);
    group->unref();
}

TEST_F(PrWalkerTest, UnusedTextureDataIsDropped) {
    ZvGroup* group = read(
        "DEF T Shape { appearance Appearance { texture ImageTexture { url \"a.gif\" } }\n"
        "  geometry DEF F1 IndexedFaceSet { coord Coordinate { point [0 0 0, 1 0 0, 0 1 0] }\n"
        "    coordIndex [0 1 2 -1] texCoordIndex [0 1 2 -1] } }\n"
        "DEF D Shape { appearance Appearance { texture ImageTexture { url \"a.gif\" } }\n"
        "  geometry DEF F2 IndexedFaceSet { coord Coordinate { point [0 0 0, 1 0 0, 0 1 0] }\n"
        "    coordIndex [0 1 2 -1] texCoordIndex [2 1 0 -1] } }\n"
        "DEF U Shape { appearance Appearance { textureTransform TextureTransform {} }\n"
        "  geometry DEF F3 IndexedFaceSet { coord Coordinate { point [0 0 0, 1 0 0, 0 1 0] }\n"
        "    coordIndex [0 1 2 -1] texCoord TextureCoordinate { point [0 0, 1 0, 0 1] }\n"
        "    texCoordIndex [0 1 2 -1] } }\n"
        "DEF R Shape { appearance Appearance { textureTransform DEF TT TextureTransform {} }\n"
        "  geometry Box {} }\n"
        "Shape { appearance Appearance { textureTransform DEF TT2 TextureTransform {} } }\n"
        "ROUTE TT2.translation_changed TO TT.set_translation\n");
    PrTextureShareWalker walker;
    walker.optimize(group, &context);
    auto faces = [](const char* name) { return static_cast<ZvIndexedFaceSet*>(named(name)); };
    // The texture indexes in F1 repeat its coordIndex and go. Those in F2 run the other way, 2 1
    // 0, so they carry information and all four entries stay.
    EXPECT_EQ(faces("F1")->texCoordIndex.getNum(), 0);
    // Emptying the values is not enough; the field must also count as unset.
    EXPECT_TRUE(faces("F1")->texCoordIndex.isDefault());
    EXPECT_EQ(faces("F2")->texCoordIndex.getNum(), 4);
    // U has no texture, so its transform, texture coordinates and indexes have nothing to act on
    // and are removed together.
    EXPECT_EQ(appearanceOf("U")->textureTransform.getValue(), nullptr);
    EXPECT_EQ(faces("F3")->texCoord.getValue(), nullptr);
    EXPECT_EQ(faces("F3")->texCoordIndex.getNum(), 0);
    // R has no texture either, but a ROUTE ends at its transform. Removing TT would leave that
    // ROUTE without its target.
    EXPECT_EQ(appearanceOf("R")->textureTransform.getValue(), named("TT"));
    group->unref();
}

TEST_F(PrWalkerTest, CollectPatchesUrlsInProtoBodiesAndExternProtos) {
    dir.write("p/img/a.gif", gifBytes());
    dir.write("p/lib/ext.wrl", "#VRML V2.0 utf8\nPROTO Ext [] { Group {} }\n");
    const std::string input =
        world("p/w.wrl",
              "EXTERNPROTO Ext [] \"lib/ext.wrl#Ext\"\n"
              "PROTO Body [ exposedField MFString pictureUrl \"img/a.gif\" ] {\n"
              "  Shape { appearance Appearance { texture ImageTexture { url \"img/a.gif\" } } }\n"
              "}\n"
              "Body {}\n"
              "Ext {}\n");
    PrPackageManager package(dir.file("stage"));
    package.SetGzip(false);
    package.addMapping(dir.file("p/img/"), "pics/");
    package.addMapping(dir.file("p/lib/"), "code/");
    package.AddDoc(input, true);
    PrMsgManager messages;
    PrProducerEngine engine(package, messages);
    ASSERT_TRUE(engine.Discover()) << messages.GetMsgString();
    // The world, the image and the external file. The image is named twice and counted once, and
    // the "#Ext" fragment does not make another document.
    EXPECT_EQ(package.GetDocCount(), 3);
    package.setAllOutputNames();
    ASSERT_TRUE(engine.Collect()) << messages.GetMsgString();
    // Gzip is off and the input was plain text, so the output can be searched as text.
    const std::string text = dir.read("stage/w.wrl");
    // The path is patched and the fragment put back behind it, since it names the PROTO inside the
    // file.
    EXPECT_NE(text.find("\"code/ext.wrl#Ext\""), std::string::npos) << text;
    // The search strings hold a tab because the writer puts one between field name and value.
    EXPECT_NE(text.find("pictureUrl\t\"pics/a.gif\""), std::string::npos) << text;
    // The lower-case "url" does not match inside "pictureUrl", so this checks the texture in the
    // body and not the field above.
    EXPECT_NE(text.find("url\t\"pics/a.gif\""), std::string::npos) << text;
    EXPECT_EQ(text.find("img/a.gif"), std::string::npos) << text;
}

TEST_F(PrWalkerTest, AuthoringNodesGiveWayToTheirPublishableForm) {
    ZvGroup* group = read(
        "PROTO Authoring [ field SFNode NimbraPublisherReplacement NULL ] { Group {} }\n"
        "PROTO Plain [ ] { Group {} }\n"
        "DEF Outer Group { children [\n"
        "  DEF A Authoring { NimbraPublisherReplacement Transform {} }\n"
        "  Authoring {}\n"
        "  DEF P Plain {}\n"
        "  USE A\n"
        "] }\n");
    PrPublishReplaceWalker walker;
    // The root comes back as the same node because a plain group needs no replacement.
    EXPECT_EQ(walker.replace(group, &context), group);
    auto* outer = static_cast<ZvGroup*>(named("Outer"));
    // The one without a publishable form is gone, not left as NULL.
    ASSERT_EQ(outer->getNumChildren(), 3);
    ZvNode* first = outer->getChild(0);
    ASSERT_TRUE(first->isOfType(ZvTransform::getClassTypeId()));
    // The replacement takes over the DEF name of the node it stands in for.
    EXPECT_EQ(std::string(first->getName().getString()), "A");
    EXPECT_EQ(outer->getChild(1), named("P"));
    // One replacement however often the node is used.
    EXPECT_EQ(outer->getChild(2), first);
    group->unref();
}
