/*
 * Exercises shape assets and their create commands on a test document. Most tests get an asset
 * from created(), which runs a command, then change it and read the outcome back through the
 * property table or okToSet. Textures are small PNG files that image() writes to the scratch
 * folder, and expected error messages are announced to the harness before the calls that post
 * them. Old file versions are imitated by saving one scene and reading it under different version
 * numbers.
 */
#include <basics/QbTaskRegistrar.h>
#include <imageload/YpImage.h>
#include <managers/KxErrorMgr.h>
#include <platformui/Controls.h>
#include <platformui_testing/Harness.h>
#include <scenecore/SoMFString.h>
#include <scenecore/SoSFVec2f.h>
#include <scenecore/ZvBox.h>
#include <scenecore/ZvCone.h>
#include <scenecore/ZvCylinder.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvSphere.h>
#include <shape/KxShapeAsset.h>
#include <shape/KxShapePropPage.h>
#include <uikit/uikit.h>

#include <memory>
#include <string>
#include <vector>

#include <cmdtestsupport/KxCmdTestDoc.h>
#include "AssetRoundTrip.h"

void FuncRegisterKxShapeAssetDll();

namespace {

class KxShapeAssetTest : public KxCmdTestDoc {
protected:
    void SetUp() override {
        KxCmdTestDoc::SetUp();
        KxResourceMgr::reset();
        KxResourceMgr::startup();
        FuncRegisterKxShapeAssetDll();
        KxErrorMgr::startup();
    }
    void TearDown() override {
        // Error handling stops first and the resources go last, so they outlast both the error
        // manager and the document.
        KxErrorMgr::shutdown();
        KxCmdTestDoc::TearDown();
        KxResourceMgr::reset();
    }

    template <class Cmd>
    KxShapeAsset* created(Cmd* cmd) {
        // This is a non-fatal check because a fatal one needs a function returning void. A failed
        // run is recorded and the test goes on, possibly with a null asset. The command is still
        // read after run, and some tests keep using it for undo and redo.
        EXPECT_EQ(run(cmd), QbCmd::Executed);
        return dynamic_cast<KxShapeAsset*>(cmd->getAsset());
    }
    KxShapeAsset* box() { return created(new KxCreateBoxAssetCommand(QbString("Box"), nullptr)); }

    // A 4 x 4 PNG of the colour format in the scratch folder.
    std::string image(const char* name, int32_t colorFormat) {
        const std::string path = scratch.file(name);
        // 4 * 4 pixels of 4 bytes is 64 bytes, enough for the widest format used; RGB needs 48 of
        // them and luminance 16.
        std::vector<unsigned char> pixels(4 * 4 * 4, 120);
        YpImage picture(YpRenderBottomUp, pixels.data(), 4, 4, colorFormat, 1);
        EXPECT_EQ(picture.writeImage(path), YpSuccess);
        return path;
    }

    static SbVec2f texCenter(KxShapeAsset* asset) {
        SbVec2f value;
        asset->getPropertyTable().getValue(QbString("texCenter"), value);
        return value;
    }

    plat::ui::testing::Harness harness;
};

TEST_F(KxShapeAssetTest, LibraryValues) {
    QbTaskRegistrar tasks;
    for (const char* task :
         {"FuncRegisterKxShapeAssetDll", "FuncKxShapeAssetForceInitOfTypeID",
          "FuncKxConeAssetForceInitOfTypeID", "FuncKxCylinderAssetForceInitOfTypeID",
          "FuncKxSphereAssetForceInitOfTypeID", "FuncKxBoxAssetForceInitOfTypeID"})
        EXPECT_TRUE(tasks.isMember(QbString(task))) << task;
    EXPECT_EQ(KxShapeAsset::getClassTypeId().getName(), QbString("ShapeAsset"));
    EXPECT_TRUE(KxShapeAsset::getClassTypeId().isDerivedFrom(KxURLAsset::getClassTypeId()));
    EXPECT_TRUE(KxBoxAsset::getClassTypeId().isDerivedFrom(KxShapeAsset::getClassTypeId()));
    EXPECT_EQ(KxConeAsset::getClassTypeId().getName(), QbString("ConeAsset"));

    struct Case {
        KxShapeAsset* asset;
        unsigned int title;
        const char* name;
    };
    const Case cases[] = {{new KxShapeAsset(&meta), 1, "Shape"},
                          {new KxConeAsset(&meta), 15, "Cone"},
                          {new KxCylinderAsset(&meta), 17, "Cylinder"},
                          {new KxSphereAsset(&meta), 16, "Sphere"},
                          {new KxBoxAsset(&meta), 18, "Box"}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.asset->getTitleId(), c.title);
        EXPECT_EQ(c.asset->getDefaultName(), QbString(c.name));
        EXPECT_EQ(c.asset->getDllName(), QbString("shape"));
        EXPECT_NE(c.asset->getProtoDef(), nullptr);
        // The constructor turns feedback off only after finding the PROTO definition, so this also
        // shows that the definition was there.
        EXPECT_FALSE(c.asset->hasPlanarFeedback());
        // These assets were made without a command, so the test has to destroy and delete them
        // itself.
        c.asset->destroy();
        delete c.asset;
    }

    // Type names match upwards only: the cone command answers to its own name, the plain shape
    // command and the general create command, but not to a sibling, and the plain command does not
    // answer to the cone's name.
    KxCreateConeAssetCommand cone(QbString("Cone"), nullptr);
    for (const char* name :
         {"KxCreateConeAssetCommand", "KxCreateShapeAssetCommand", "KxCreateAssetCommand"})
        EXPECT_TRUE(cone.isOfType(QbString(name))) << name;
    EXPECT_FALSE(cone.isOfType(QbString("KxCreateBoxAssetCommand")));
    KxCreateShapeAssetCommand plain(QbString("Shape"), nullptr);
    EXPECT_FALSE(plain.isOfType(QbString("KxCreateConeAssetCommand")));
}

TEST_F(KxShapeAssetTest, EachPrimitiveCommandBuildsItsSolidAndTextureCentre) {
    auto geometryOf = [](KxShapeAsset* asset) {
        // Starting from null means that a field which cannot be read fails the casts that follow.
        SoNode* node = nullptr;
        asset->getPropertyTable().getValue(QbString("geometry"), node);
        return node;
    };
    auto centreOf = [](KxShapeAsset* asset) {
        SbVec3f point;
        asset->getPropertyTable().getValue(QbString("texCenterCoord"), point);
        return point;
    };

    KxShapeAsset* boxAsset = box();
    ASSERT_NE(boxAsset, nullptr);
    // created() returns the common base type, so the primitive class itself has to be checked
    // separately.
    EXPECT_NE(dynamic_cast<KxBoxAsset*>(boxAsset), nullptr);
    auto* boxNode = dynamic_cast<ZvBox*>(geometryOf(boxAsset));
    ASSERT_NE(boxNode, nullptr);
    EXPECT_EQ(boxNode->size.getValue(), SbVec3f(1, 1, 1));
    EXPECT_EQ(centreOf(boxAsset), SbVec3f(0, 0, 0.5f));

    KxShapeAsset* coneAsset = created(new KxCreateConeAssetCommand(QbString("Cone"), nullptr));
    auto* cone = dynamic_cast<ZvCone*>(geometryOf(coneAsset));
    ASSERT_NE(cone, nullptr);
    EXPECT_EQ(cone->height.getValue(), 1.0f);
    EXPECT_EQ(cone->bottomRadius.getValue(), 0.5f);
    // The cone differs from the other solids because its side is slanted: half way up, a base
    // radius of 0.5 has shrunk to 0.25.
    EXPECT_EQ(centreOf(coneAsset), SbVec3f(0, 0, 0.25f));

    KxShapeAsset* cylinderAsset =
        created(new KxCreateCylinderAssetCommand(QbString("Cylinder"), nullptr));
    auto* cylinder = dynamic_cast<ZvCylinder*>(geometryOf(cylinderAsset));
    ASSERT_NE(cylinder, nullptr);
    EXPECT_EQ(cylinder->height.getValue(), 1.0f);
    EXPECT_EQ(cylinder->radius.getValue(), 0.5f);
    EXPECT_EQ(centreOf(cylinderAsset), SbVec3f(0, 0, 0.5f));

    auto* sphereCmd = new KxCreateSphereAssetCommand(QbString("Sphere"), nullptr);
    KxShapeAsset* sphereAsset = created(sphereCmd);
    auto* sphere = dynamic_cast<ZvSphere*>(geometryOf(sphereAsset));
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(sphere->radius.getValue(), 0.5f);
    EXPECT_EQ(centreOf(sphereAsset), SbVec3f(0, 0, 0.5f));

    // The plain command holds what it was given; a copy shares the node.
    auto* plain = new KxCreateShapeAssetCommand(QbString("Shape"), nullptr);
    EXPECT_EQ(plain->getGeometry(), nullptr);
    auto* given = new ZvSphere;
    plain->setGeometry(given);
    std::unique_ptr<QbCmd> copy(plain->clone());
    EXPECT_EQ(static_cast<KxCreateShapeAssetCommand*>(copy.get())->getGeometry(), given);
    // Destroying the copy gives back only the copy's reference; the node has to survive, because
    // the original command is about to run with it.
    copy.reset();
    KxShapeAsset* shapeAsset = created(plain);
    EXPECT_EQ(geometryOf(shapeAsset), given);
    // The plain command supplies no point, so nothing was written to the field.
    EXPECT_EQ(centreOf(shapeAsset), SbVec3f(0, 0, 0.5f));  // the PROTO's own

    // Redo puts the same asset and node back.
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    // Undo takes the asset out of the document's lookup but leaves the object alive, which is why
    // its id can still be asked for and redo can bring back the same pointer.
    EXPECT_EQ(assets.findAsset(shapeAsset->getId()), nullptr);
    ASSERT_EQ(redo(), QbCmd::Executed);
    EXPECT_EQ(plain->getAsset(), shapeAsset);
    EXPECT_EQ(geometryOf(shapeAsset), given);
}

TEST_F(KxShapeAssetTest, TextureComponentsDecideWhatMayBeSet) {
    KxShapeAsset* asset = box();
    ASSERT_NE(asset, nullptr);
    using A = KxAsset::Attributes;
    const A textureAttributes[] = {A(9), A(10), A(11), A(24)};
    // With no texture both colour and transparency are open, along with the attributes that are
    // permitted whatever the texture.
    for (int a : {4, 0, 1, 2, 3, 5, 6, 7, 8, 14, 16})
        EXPECT_EQ(asset->okToSet(A(a)), 1) << "untextured " << a;
    for (A a : textureAttributes) EXPECT_EQ(asset->okToSet(a), 0) << "untextured " << a;
    // Attribute 12 belongs to none of the groups the asset grants.
    EXPECT_EQ(asset->okToSet(A(12)), 0);

    struct Case {
        const char* file;
        int32_t colorFormat;
        unsigned long components;
        int color, transparency;
    };
    // The three textures follow each other on one asset, so the order tests clearing as well as
    // setting: RGBA closes colour and transparency, RGB reopens transparency, and luminance
    // reopens colour.
    const Case cases[] = {{"rgba.png", YpRGBA, 4, 0, 0},
                          {"rgb.png", YpRGB, 3, 0, 1},
                          {"grey.png", YpLuminance, 1, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_EQ(asset->setUrl(QbString(image(c.file, c.colorFormat).c_str()), nullptr), 1);
        EXPECT_EQ(asset->getNumTextureComponents(), c.components);
        EXPECT_EQ(asset->hasTexture(), 1);
        EXPECT_EQ(asset->okToSet(KxAsset::ATTR_COLOR), c.color);
        EXPECT_EQ(asset->okToSet(KxAsset::ATTR_TRANSPARENCY), c.transparency);
        for (A a : textureAttributes) EXPECT_EQ(asset->okToSet(a), 1) << a;
        EXPECT_EQ(asset->okToSet(KxAsset::ATTR_POSITION), 1);
    }

    // A missing file posts 47 with its path, one whose pixels cannot be
    // read (a PNG cut after its header) 5; the RGBA texture set last stays.
    const std::string rgba = image("kept.png", YpRGBA);
    ASSERT_EQ(asset->setUrl(QbString(rgba.c_str()), nullptr), 1);
    const std::string missing = scratch.file("missing.png");
    const std::string whole = scratch.read("kept.png");
    // Without enough length the cut would be no cut at all. The PNG signature and header chunk
    // take 8 + 25 = 33 bytes, so 60 keep the header whole and break off after it. That makes the
    // file one that opens but does not decode, hence 5 and not 47.
    ASSERT_GT(whole.size(), 60u);
    const std::string cut = scratch.write("cut.png", whole.substr(0, 60));
    // The messages are announced in the order of the two calls below.
    harness.prompts().expect({"shape", 47});
    harness.prompts().expect({"shape", 5});
    EXPECT_EQ(asset->setUrl(QbString(missing.c_str()), nullptr), 0);
    EXPECT_EQ(asset->setUrl(QbString(cut.c_str()), nullptr), 0);
    harness.prompts().verify();
    ASSERT_EQ(harness.prompts().shown().size(), 2u);
    EXPECT_NE(harness.prompts().shown()[0].request.text.find(missing), std::string::npos);
    // A failed read returns before the count is changed, so the 4 components of the last good
    // texture and their permissions still hold.
    EXPECT_EQ(asset->getNumTextureComponents(), 4u);
    EXPECT_EQ(asset->okToSet(KxAsset::ATTR_COLOR), 0);
    SbString url;
    asset->getPropertyTable().get1Value(QbString("url"), 0, url);
    // Only the file name is looked for, since the stored URL need not be spelled like the path
    // that was passed in.
    EXPECT_NE(std::string(url.getString()).find("kept.png"), std::string::npos) << url.getString();

    // Clearing the URL takes the texture attributes away again.
    ASSERT_EQ(asset->setUrl(QbString(""), nullptr), 1);
    EXPECT_EQ(asset->hasTexture(), 0);
    for (A a : textureAttributes) EXPECT_EQ(asset->okToSet(a), 0) << a;
    EXPECT_EQ(asset->okToSet(KxAsset::ATTR_COLOR), 1);
}

TEST_F(KxShapeAssetTest, VisibilitySetsChoice) {
    KxShapeAsset* asset = box();
    ASSERT_NE(asset, nullptr);
    // The values go from hidden to shown and back, and 2 checks that any nonzero value means
    // shown.
    for (int visible : {0, 1, 0, 2}) {
        asset->setVisibility(visible);
        // 7 is neither of the two valid results, so a read that stores nothing cannot pass.
        int choice = 7;
        asset->getPropertyTable().getValue(QbString("choice"), choice);
        EXPECT_EQ(choice, visible != 0 ? 0 : -1) << visible;
    }
}

// Files before version 22 kept "texCenter" negated: reading one turns it
// once (the base's instance replacement inside the read must not turn it
// again), and reading reads the texture anew.
TEST_F(KxShapeAssetTest, OldFilesHaveTheirTextureCentreTurnedOnce) {
    KxShapeAsset* asset = box();
    ASSERT_NE(asset, nullptr);
    // The two components differ in size and sign, so turning only one of them, or swapping them,
    // would be noticed.
    asset->getPropertyTable().setValue(QbString("texCenter"), SbVec2f(0.1f, -0.2f));
    ASSERT_EQ(asset->setUrl(QbString(image("saved.png", YpRGBA).c_str()), nullptr), 1);

    AssetRoundTrip saved;
    saved.save(asset, &meta);
    // The same saved scene is read just below, at and just above the version where the stored sign
    // changed.
    for (int version : {21, 22, 23}) {
        SCOPED_TRACE(version);
        auto* again = dynamic_cast<KxBoxAsset*>(saved.read(version));
        ASSERT_NE(again, nullptr) << saved.scene;
        // For version 21 the stored (0.1, -0.2) has to come back as (-0.1, 0.2). A second turn
        // inside the read would give the stored value again and fail here.
        const SbVec2f expected = version < 22 ? SbVec2f(-0.1f, 0.2f) : SbVec2f(0.1f, -0.2f);
        EXPECT_TRUE(texCenter(again).equals(expected, 1e-6f))
            << texCenter(again)[0] << " " << texCenter(again)[1];
        // A new asset starts with a count of 0, so 4 can only come from reading the image again
        // during the load.
        EXPECT_EQ(again->getNumTextureComponents(), 4u);
        EXPECT_EQ(again->okToSet(KxAsset::ATTR_TEXTURE), 1);
        again->destroy();
        delete again;
    }

    // Replacing the instance on its own turns the new instance's value.
    auto instanceCenter = [asset] {
        // getProto is asked on each call, so after a replacement this looks at the new instance
        // and not at the one present when the lambda was made.
        SoField* field = KxElement::findFieldByName(QbString("texCenter"), asset->getProto());
        // (9, 9) matches no expected value, so a missing field shows up as a failure.
        return field != nullptr ? static_cast<SoSFVec2f*>(field)->getValue() : SbVec2f(9, 9);
    };
    ZvProtoUse* before = asset->getProto();
    // No read is in progress here, so replaceProto itself has to turn the value.
    asset->replaceProto(asset->getScaleTransform(), 21);
    // The old instance is kept referenced during the swap, so the new one cannot reuse its address
    // and comparing pointers is meaningful.
    EXPECT_NE(asset->getProto(), before);
    EXPECT_TRUE(instanceCenter().equals(SbVec2f(-0.1f, 0.2f), 1e-6f));
    // At version 22 the value is carried over as it is, so the result of the first replacement
    // stays.
    asset->replaceProto(asset->getScaleTransform(), 22);
    EXPECT_TRUE(instanceCenter().equals(SbVec2f(-0.1f, 0.2f), 1e-6f));
    // The capability word, cleared with the new property table, keeps the
    // texture.
    EXPECT_EQ(asset->getNumTextureComponents(), 4u);
}

TEST_F(KxShapeAssetTest, PageShowsTheAppearanceButtonOff) {
    // The toolkit has to be running before the page's window is created.
    ASSERT_TRUE(uikitStart());
    KxShapeAsset* asset = box();
    ASSERT_NE(asset, nullptr);
    auto page = std::make_unique<KxShapePropPage>(QbString("shape"));
    page->setMetaMgr(&meta);
    page->setAsset(asset);
    ASSERT_TRUE(page->Create(KxShapePropPage::templateId, nullptr));
    EXPECT_EQ(page->getAsset(), asset);
    // Creating the page for this asset leaves the appearance button disabled.
    EXPECT_FALSE(page->control<plat::ui::PushButton>(KxShapePropPage::kAppearanceButton).enabled());
    // The page is destroyed while the toolkit is still running; left to the end of the scope, it
    // would go only after uikitStop.
    page.reset();
    uikitStop();
}

}  // namespace
